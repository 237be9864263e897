// How a record travels to the score script: a text of "|" fields, turned
// into bits and the bits into letters of the shared alphabet.
#pragma once

#include <cstdint>
#include <string>

struct SubmissionInput {
  std::string name;     // as typed, at most 10 letters
  std::int32_t score = 0;
  std::string country;  // as typed, at most 10 letters
};

// The value the score script's handshake answer hands over: the fifth
// "|"-separated field (the first is the one that starts with "OK"); empty
// when the answer has fewer fields.
std::string HandshakeValue(const std::string& answer);

// "type=0|name=..|score=..|key=..|p=..|add=..|z=" padded with "0" to a
// length that is a multiple of 5.
std::string SubmissionRecord(const SubmissionInput& input, char key, const std::string& p);

// Each byte as eight "0"/"1" characters, most significant bit first.
std::string EncodeBitString(const std::string& text);

// Groups of five bits (padded with "0" in front) as letters of `alphabet`.
std::string EncodeFiveBitGroups(std::string bits, const std::string& alphabet);
