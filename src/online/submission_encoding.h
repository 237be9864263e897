// How a record travels to the score script: a text of "|" fields, turned
// into bits and the bits into letters of the shared alphabet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SubmissionInput {
  std::string name;  // as typed, at most 10 letters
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

// The score script's side of the same steps, shared so that both programs
// read the record alike.

// Letters of `alphabet` back into the bytes they carry: the reverse of
// EncodeFiveBitGroups(EncodeBitString(text)). Nothing when a letter is not
// in the alphabet, when the letters do not make whole bytes or when the
// leading fill bits are not zero.
std::optional<std::string> DecodeFiveBitGroups(std::string_view letters,
                                               const std::string& alphabet);

// The pieces of a record as SubmissionRecord writes them, still as text.
struct SubmissionFields {
  std::string type;
  std::string name;
  std::string score;
  std::string key;
  std::string p;
  std::string country;  // the "add=" field
  std::string padding;  // the "z=" field
};

// Splits a record into its seven pieces, which must come in the order
// SubmissionRecord writes them, each with its own label. Nothing when a
// piece is missing, mislabelled or out of place.
std::optional<SubmissionFields> SplitSubmissionRecord(std::string_view record);
