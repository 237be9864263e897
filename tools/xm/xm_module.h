// A FastTracker 2 module as the song writer builds it: patterns of cells on
// a fixed number of channels, an order list and sampled instruments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xm {

inline constexpr std::uint8_t kKeyOff = 97;
inline constexpr int kMaxNote = 96;  // B-7
inline constexpr int kMaxEnvelopePoints = 12;
inline constexpr int kMaxChannels = 32;

struct Cell {
  std::uint8_t note = 0;        // 1 is C-0, 97 releases the key, 0 is nothing
  std::uint8_t instrument = 0;  // 1-based, 0 is nothing
  std::uint8_t volume = 0;      // volume column byte: 0x10 + volume (0 to 64), 0 is nothing
  std::uint8_t effect = 0;
  std::uint8_t param = 0;

  bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct Pattern {
  std::string name;
  int rows = 64;
  std::vector<Cell> cells;  // rows x channels, row after row
};

struct EnvelopePoint {
  std::uint16_t tick;
  std::uint8_t value;  // 0 to 64
};

struct Sample {
  std::vector<std::int16_t> data;
  std::uint32_t loopStart = 0;   // in frames
  std::uint32_t loopLength = 0;  // in frames; 0 plays once
  std::uint8_t volume = 64;
  std::int8_t finetune = 0;  // 1/128 semitone
  std::int8_t relativeNote = 0;
  std::uint8_t panning = 128;
};

struct Instrument {
  std::string name;
  Sample sample;
  std::vector<EnvelopePoint> volumeEnvelope;  // empty: no envelope
  int sustainPoint = -1;
  std::uint16_t fadeout = 0;
  std::uint8_t vibratoType = 0;
  std::uint8_t vibratoSweep = 0;
  std::uint8_t vibratoDepth = 0;
  std::uint8_t vibratoRate = 0;
};

struct Module {
  std::string name;
  int channels = 8;
  int speed = 6;  // ticks per row
  int bpm = 125;
  std::vector<std::uint8_t> orders;  // pattern numbers
  std::vector<Pattern> patterns;
  std::vector<Instrument> instruments;
};

}  // namespace xm
