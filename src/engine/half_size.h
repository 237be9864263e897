// The game's pictures at half their size, made when the game is built.
//
// In a window smaller than the pictures were drawn for, every picture is
// halved at load (see picture_density.h). Decoding a picture at full size to
// throw three quarters of it away is most of what loading costs, so the build
// halves every picture it ships once, with the same filter, and stores the
// results in one file beside the pictures. A picture whose bytes are found
// there is decoded from its half-size copy instead: the same pixels, for a
// quarter of the decoding. Pictures that are not (changed by a player, made
// in memory) are halved at load as before.
//
// The file: "TVXHALF1", a u32 count, then that many entries sorted by
// digest (u64 digest of the full picture's bytes, u32 their length, u32
// offset and u32 length of the half-size PNG in the file), then the PNGs.
// Every number is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// The half-size file's name among the game's files.
constexpr const char* kHalfSizeFile = "data\\half_size.bin";

// A picture file (PNG or JPEG) halved once, with the filter used at load,
// as a PNG; nothing when the bytes are no picture.
std::optional<std::vector<std::uint8_t>> HalvePictureFile(const std::vector<std::uint8_t>& bytes);

class HalfSizePictures {
 public:
  // A picture's full bytes and its half-size PNG.
  struct Entry {
    std::vector<std::uint8_t> full;
    std::vector<std::uint8_t> half;
  };
  // The file for `entries` (two of the same full bytes are stored once).
  static std::vector<std::uint8_t> Write(const std::vector<Entry>& entries);

  // Reads the file's bytes; a file damaged anywhere (cut short, a copy
  // outside the file, entries out of order) is refused whole and finds
  // nothing.
  explicit HalfSizePictures(std::vector<std::uint8_t> file);
  HalfSizePictures() = default;

  bool empty() const { return entries_.empty(); }
  // The half-size PNG of the picture whose full bytes these are; null when
  // the file has none.
  std::shared_ptr<const std::vector<std::uint8_t>> Find(const std::uint8_t* bytes,
                                                        std::size_t size) const;

 private:
  struct Place {
    std::uint64_t digest;
    std::uint32_t fullLength;
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::vector<std::uint8_t> file_;
  std::vector<Place> entries_;
};

}  // namespace engine
