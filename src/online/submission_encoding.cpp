/*
 * Builds the text record of one score, packs it into letters of a 32-letter alphabet, and undoes
 * both steps. On the way out the record becomes a string of "0" and "1" characters, and every five
 * of those become one letter. The way back checks letters, fill, labels and order, and gives
 * nothing at the first mismatch. No state is kept between calls, so both sides must be handed the
 * same alphabet.
 */
#include "online/submission_encoding.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kFieldOfValue = 5;
constexpr std::size_t kRecordMultiple = 5;
constexpr std::size_t kGroupBits = 5;
constexpr std::size_t kFieldMax = 10;

}  // namespace

// A field counts only when a bar closes it: "OK|a|b|c|d|" gives "d", but without the last bar the
// fifth pass finds none and the result is empty.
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

// Five bytes are 40 bits, or eight whole letters, so a padded record needs no fill bits when it is
// encoded. A record of 41 characters gets four zeros and becomes 45, which makes 72 letters.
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

// "A" is 01000001; two zeros in front make 00010 00001, the values 2 and 1, which are "EW" in the
// default alphabet.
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

std::optional<std::string> DecodeFiveBitGroups(std::string_view letters,
                                               const std::string& alphabet) {
  std::array<int, 256> valueOf;
  valueOf.fill(-1);
  for (std::size_t v = 0; v < alphabet.size() && v < 32; ++v) {
    valueOf[static_cast<unsigned char>(alphabet[v])] = static_cast<int>(v);
  }
  // The encoder puts fewer than five "0" bits in front to make whole groups,
  // so the fill is what is left over above the whole bytes.
  const std::size_t bitCount = letters.size() * kGroupBits;
  const std::size_t fill = bitCount % 8;
  // Whole bytes need at most four fill bits. Three letters carry 15 bits, which would leave seven
  // over, so no text encodes to that length.
  if (fill >= kGroupBits) return std::nullopt;

  std::string bytes;
  bytes.reserve(bitCount / 8);
  unsigned accumulator = 0;
  std::size_t held = 0;
  std::size_t fillLeft = fill;
  for (const char c : letters) {
    const int value = valueOf[static_cast<unsigned char>(c)];
    if (value < 0) return std::nullopt;
    for (int bit = 4; bit >= 0; --bit) {
      const unsigned b = (static_cast<unsigned>(value) >> bit) & 1u;
      if (fillLeft > 0) {
        if (b != 0) return std::nullopt;
        --fillLeft;
        continue;
      }
      accumulator = (accumulator << 1) | b;
      if (++held == 8) {
        bytes += static_cast<char>(accumulator);
        accumulator = 0;
        held = 0;
      }
    }
  }
  return bytes;
}

std::optional<SubmissionFields> SplitSubmissionRecord(std::string_view record) {
  SubmissionFields fields;
  struct Piece {
    const char* label;
    std::string* value;
  };
  const Piece pieces[] = {{"type=", &fields.type},   {"name=", &fields.name},
                          {"score=", &fields.score}, {"key=", &fields.key},
                          {"p=", &fields.p},         {"add=", &fields.country},
                          {"z=", &fields.padding}};
  std::string_view rest = record;
  bool first = true;
  for (const Piece& piece : pieces) {
    if (!first) {
      if (rest.empty() || rest.front() != '|') return std::nullopt;
      rest.remove_prefix(1);
    }
    first = false;
    const std::string_view label = piece.label;
    if (rest.substr(0, label.size()) != label) return std::nullopt;
    rest.remove_prefix(label.size());
    // The last piece has no bar after it; find then gives npos, which is cut down to the end of
    // the record.
    const std::size_t end = std::min(rest.find('|'), rest.size());
    piece.value->assign(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  // Anything left here starts with a bar, so it would be an eighth piece.
  if (!rest.empty()) return std::nullopt;
  return fields;
}
