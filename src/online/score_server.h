// The publisher's web server: its host (the site the menu links open, and
// the score script's home) and the values shared with the score script.
// They live here, in one place, with their defaults.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

struct ScoreServerSettings {
  // Host name, optionally with ":port". Plain HTTP.
  std::string host = "www.tolvenyx.example";
  // One character per 5-bit value 0..31; the score script decodes with it.
  std::string alphabet = "QWERTYUIOPASDFGHJKLZXCVBNM234567";
  // The "|key=" value the score script expects.
  char key = 'T';

  static ScoreServerSettings Defaults() { return {}; }
};

// Paths and queries of the score script.
constexpr const char* kHandshakePath = "/cgi/version.pl?version&prg=Tolvenyx";
constexpr const char* kSubmissionPath = "/cgi/version.pl?hs&prg=Tolvenyx&inf=";
constexpr const char* kWorldTablePath = "/cgi/version.pl?prg=Tolvenyx&show&type=0";
// The game's recording goes here in a POST, after its record was accepted,
// with the same one-time value: kRecordingPath + "?value=" + value.
constexpr const char* kRecordingPath = "/recording";

// "http://" + host + path.
std::string ServerAddress(const ScoreServerSettings& server, const std::string& path);

// A player points the game at another score server (a friend's, a club's)
// with the environment variable or the command-line option; the option wins.
constexpr const char* kScoreServerVariable = "TOLVENYX_SCORE_SERVER";
constexpr const char* kScoreServerOption = "--score-server";

// The host part of an address the player gave: "host", "host:port" or
// "[v6-address]:port", also written with "http://" in front and "/" behind.
// Nothing when it holds anything else (a path, a query, a user, blanks),
// since the host ends up in addresses handed to the browser and the mail
// program.
std::optional<std::string> ScoreServerHost(std::string_view address);

// The server settings for this run: the defaults, then the variable, then
// "--score-server ADDRESS" (or "--score-server=ADDRESS") among the
// arguments. An address that cannot be used is reported on `complaints` and
// the one before it kept. A usable option is also put into the variable,
// so that the game's own restarts keep it.
ScoreServerSettings ScoreServerFromCommandLine(int argc, const char* const* argv,
                                               std::ostream& complaints);
