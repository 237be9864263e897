// The publisher's web server: its host (the site the menu links open, and
// the score script's home) and the values shared with the score script.
// They live here, in one place, with their defaults.
#pragma once

#include <string>

struct ScoreServerSettings {
  // Host name, optionally with ":port". Plain HTTP.
  std::string host = "www.tolvenyx.example";
  // One character per 5-bit value 0..31; the score script decodes with it.
  std::string alphabet = "QWERTYUIOPASDFGHJKLZXCVBNM234567";
  // The "|key=" value the score script expects.
  char key = 'T';
};

// Paths and queries of the score script.
constexpr const char* kHandshakePath = "/cgi/version.pl?version&prg=Tolvenyx";
constexpr const char* kSubmissionPath = "/cgi/version.pl?hs&prg=Tolvenyx&inf=";
constexpr const char* kWorldTablePath = "/cgi/version.pl?prg=Tolvenyx&show&type=0";

// "http://" + host + path.
std::string ServerAddress(const ScoreServerSettings& server, const std::string& path);
