#include "online/submission_encoding.h"

namespace {

constexpr int kFieldOfValue = 5;
constexpr std::size_t kRecordMultiple = 5;
constexpr std::size_t kGroupBits = 5;
constexpr std::size_t kFieldMax = 10;

}  // namespace

std::string HandshakeValue(const std::string& answer) {
  std::string rest = answer;
  std::string field;
  for (int pass = 1; pass <= kFieldOfValue; ++pass) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string::npos) {
      field.clear();
      continue;
    }
    field = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
  }
  return field;
}

std::string SubmissionRecord(const SubmissionInput& input, char key, const std::string& p) {
  std::string record = "type=0";
  record += "|name=" + input.name.substr(0, kFieldMax);
  record += "|score=" + std::to_string(input.score);
  record += "|key=";
  record += key;
  record += "|p=" + p;
  record += "|add=" + input.country.substr(0, kFieldMax);
  record += "|z=";
  while (record.size() % kRecordMultiple != 0) record += '0';
  return record;
}

std::string EncodeBitString(const std::string& text) {
  std::string bits;
  bits.reserve(text.size() * 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    for (int bit = 7; bit >= 0; --bit) bits += (byte >> bit) & 1 ? '1' : '0';
  }
  return bits;
}

std::string EncodeFiveBitGroups(std::string bits, const std::string& alphabet) {
  while (bits.size() % kGroupBits != 0) bits.insert(bits.begin(), '0');
  std::string text;
  for (std::size_t at = 0; at < bits.size(); at += kGroupBits) {
    int value = 0;
    for (std::size_t i = 0; i < kGroupBits; ++i) value = value * 2 + (bits[at + i] != '0' ? 1 : 0);
    text += value < static_cast<int>(alphabet.size()) ? alphabet[value] : '?';
  }
  return text;
}
