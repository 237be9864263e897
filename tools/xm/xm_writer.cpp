/*
 * Packs a finished module into the bytes of an XM file. The header comes first, then the patterns,
 * then each instrument with its sample header and sample data. Everything is appended in file
 * order, and the sizes stated in the headers must match the bytes that follow. The module is taken
 * as valid: limits such as 12 envelope points are not checked here.
 */
#include "xm_writer.h"

#include <algorithm>
#include <string>

namespace xm {
namespace {

// Counted from the size field itself: 4 bytes for it, eight 16-bit fields and the 256-byte order
// table. A field added to WriteHeader would have to be counted here.
constexpr std::uint32_t kHeaderSize = 276;
constexpr std::uint32_t kPatternHeaderSize = 9;
constexpr std::uint32_t kInstrumentHeaderSize = 263;
constexpr std::uint32_t kSampleHeaderSize = 40;
constexpr std::uint16_t kVersion = 0x0104;
constexpr std::uint16_t kLinearFrequencies = 1;
constexpr std::uint8_t kForwardLoop = 1;
constexpr std::uint8_t kSixteenBit = 0x10;
constexpr std::uint8_t kEnvelopeOn = 1;
constexpr std::uint8_t kEnvelopeSustain = 2;
constexpr int kNameLength = 22;
constexpr int kModuleNameLength = 20;
constexpr int kOrderTableLength = 256;
constexpr int kNotesPerInstrument = 96;

// Writes numbers low byte first by shifting, whatever the byte order of the machine: 276, or
// 0x114, becomes 14 01 00 00.
class Bytes {
 public:
  void U8(std::uint8_t value) { out_.push_back(value); }
  void U16(std::uint16_t value) {
    U8(value & 0xff);
    U8(value >> 8);
  }
  void U32(std::uint32_t value) {
    U16(value & 0xffff);
    U16(value >> 16);
  }
  // Fills exactly the given length: longer text is cut and shorter text padded with zeros. Text of
  // full length has no terminator.
  void Text(const std::string& text, int length) {
    for (int i = 0; i < length; ++i) {
      U8(i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0);
    }
  }
  void Zeros(int count) { out_.insert(out_.end(), count, 0); }
  void Append(const std::vector<std::uint8_t>& more) {
    out_.insert(out_.end(), more.begin(), more.end());
  }
  std::vector<std::uint8_t>& Data() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

void WriteHeader(const Module& module, Bytes& out) {
  out.Text("Extended Module: ", 17);
  out.Text(module.name, kModuleNameLength);
  out.U8(0x1a);
  out.Text("Tolvenyx song tool", kModuleNameLength);
  out.U16(kVersion);
  out.U32(kHeaderSize);
  out.U16(static_cast<std::uint16_t>(module.orders.size()));
  out.U16(0);  // the song starts over from its first order
  out.U16(static_cast<std::uint16_t>(module.channels));
  out.U16(static_cast<std::uint16_t>(module.patterns.size()));
  out.U16(static_cast<std::uint16_t>(module.instruments.size()));
  out.U16(kLinearFrequencies);
  out.U16(static_cast<std::uint16_t>(module.speed));
  out.U16(static_cast<std::uint16_t>(module.bpm));
  for (int i = 0; i < kOrderTableLength; ++i) {
    out.U8(i < static_cast<int>(module.orders.size()) ? module.orders[i] : 0);
  }
}

// A cell is packed as a flag byte followed by only the fields it uses.
void PackCell(const Cell& cell, Bytes& out) {
  // The top bit marks a packed cell, so an empty one is the single byte 0x80. Note 49 with volume
  // byte 0x40 becomes 85 31 40.
  const std::uint8_t flags = 0x80 | (cell.note ? 1 : 0) | (cell.instrument ? 2 : 0) |
                             (cell.volume ? 4 : 0) | (cell.effect ? 8 : 0) | (cell.param ? 16 : 0);
  out.U8(flags);
  if (cell.note) out.U8(cell.note);
  if (cell.instrument) out.U8(cell.instrument);
  if (cell.volume) out.U8(cell.volume);
  if (cell.effect) out.U8(cell.effect);
  if (cell.param) out.U8(cell.param);
}

void WritePattern(const Pattern& pattern, Bytes& out) {
  // Packed into a buffer of its own first, because the header in front of the cells states their
  // size in bytes.
  Bytes packed;
  for (const Cell& cell : pattern.cells) PackCell(cell, packed);
  out.U32(kPatternHeaderSize);
  out.U8(0);
  out.U16(static_cast<std::uint16_t>(pattern.rows));
  out.U16(static_cast<std::uint16_t>(packed.Data().size()));
  out.Append(packed.Data());
}

// Writes all 12 slots, 48 bytes, however few are used, so that the fields behind stay at their
// offsets. The number of real points is written separately.
void WriteEnvelope(const std::vector<EnvelopePoint>& points, Bytes& out) {
  for (int i = 0; i < kMaxEnvelopePoints; ++i) {
    const bool used = i < static_cast<int>(points.size());
    out.U16(used ? points[i].tick : 0);
    out.U16(used ? points[i].value : 0);
  }
}

void WriteInstrument(const Instrument& instrument, Bytes& out) {
  const Sample& sample = instrument.sample;
  out.U32(kInstrumentHeaderSize);
  out.Text(instrument.name, kNameLength);
  out.U8(0);
  out.U16(1);  // one sample for every note
  out.U32(kSampleHeaderSize);
  // One sample number per note; 0 is the instrument's first and only sample.
  out.Zeros(kNotesPerInstrument);
  WriteEnvelope(instrument.volumeEnvelope, out);
  WriteEnvelope({}, out);
  out.U8(static_cast<std::uint8_t>(instrument.volumeEnvelope.size()));
  out.U8(0);
  // Without a sustain point the value is -1, which would become 255 as a byte. The 0 written
  // instead has no effect, since the sustain flag below stays off.
  out.U8(static_cast<std::uint8_t>(std::max(instrument.sustainPoint, 0)));
  out.U8(0);  // volume loop start and end
  out.U8(0);
  out.U8(0);  // panning sustain, loop start and end
  out.U8(0);
  out.U8(0);
  std::uint8_t volumeType = 0;
  if (!instrument.volumeEnvelope.empty()) volumeType |= kEnvelopeOn;
  if (!instrument.volumeEnvelope.empty() && instrument.sustainPoint >= 0) {
    volumeType |= kEnvelopeSustain;
  }
  out.U8(volumeType);
  out.U8(0);
  out.U8(instrument.vibratoType);
  out.U8(instrument.vibratoSweep);
  out.U8(instrument.vibratoDepth);
  out.U8(instrument.vibratoRate);
  out.U16(instrument.fadeout);
  // The fields so far take 241 bytes, the size field included. The 22 zeros fill the header up to
  // its stated size, where the sample header begins.
  out.Zeros(kInstrumentHeaderSize - 241);

  // Lengths and loop points count bytes, two per 16-bit frame.
  out.U32(static_cast<std::uint32_t>(sample.data.size() * 2));
  out.U32(sample.loopStart * 2);
  out.U32(sample.loopLength * 2);
  out.U8(sample.volume);
  out.U8(static_cast<std::uint8_t>(sample.finetune));
  out.U8(static_cast<std::uint8_t>(kSixteenBit | (sample.loopLength ? kForwardLoop : 0)));
  out.U8(sample.panning);
  out.U8(static_cast<std::uint8_t>(sample.relativeNote));
  out.U8(0);
  out.Text(instrument.name, kNameLength);

  // Samples are stored as differences from the one before: 100, 300, 250 become 100, 200, -50. The
  // unsigned arithmetic wraps at 16 bits, so even a jump from -20000 to 20000 is restored when the
  // reader adds with the same wrap.
  std::int16_t previous = 0;
  for (const std::int16_t value : sample.data) {
    out.U16(static_cast<std::uint16_t>(static_cast<std::uint16_t>(value) -
                                       static_cast<std::uint16_t>(previous)));
    previous = value;
  }
}

}  // namespace

std::vector<std::uint8_t> WriteXm(const Module& module) {
  Bytes out;
  WriteHeader(module, out);
  for (const Pattern& pattern : module.patterns) WritePattern(pattern, out);
  for (const Instrument& instrument : module.instruments) WriteInstrument(instrument, out);
  // Data returns a reference, so the buffer would be copied without the move.
  return std::move(out.Data());
}

}  // namespace xm
