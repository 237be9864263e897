/*
 * Packs ready-made half-size PNGs into one file and looks them up again by the content of the full
 * picture. HalvePictureFile makes such a PNG from a picture's bytes; Write lays entries out as
 * header, sorted table and PNGs; the constructor checks a file of that layout before Find searches
 * it. Write and the constructor must agree on the layout, and the order by digest must hold,
 * because Find uses a binary search. Both sides also depend on Digest giving the same value for
 * the same bytes.
 */
#include "engine/half_size.h"

#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/digest.h"
#include "engine/picture_loader.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'X', 'H', 'A', 'L', 'F', '1'};
// The magic and the u32 count, 8 + 4 = 12 bytes; each table entry then takes 20.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4;
constexpr std::size_t kEntryBytes = 8 + 4 + 4 + 4;

void PutLittle(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Starts at the last, highest byte and shifts each earlier one in below it: the bytes 34 12 give
// 0x12, then 0x1234.
std::uint64_t GetLittle(const std::uint8_t* at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
  return value;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> HalvePictureFile(const std::vector<std::uint8_t>& bytes) {
  const DecodedPicture decoded = DecodePicturePixels(bytes, 1);
  if (!decoded.ok) return std::nullopt;
  const ArgbPixels& pixels = decoded.pixels;
  const bool opaque = std::all_of(pixels.pixels.begin(), pixels.pixels.end(),
                                  [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
  // Opaque pictures keep 3 bytes a pixel, as they were stored.
  const int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> rows;
  rows.reserve(pixels.pixels.size() * channels);
  // A pixel holds alpha in its top byte, then red, green and blue; the PNG formats chosen below
  // want red first and alpha last in memory.
  for (const std::uint32_t pixel : pixels.pixels) {
    rows.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rows.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rows.push_back(static_cast<std::uint8_t>(pixel));
    if (!opaque) rows.push_back(static_cast<std::uint8_t>(pixel >> 24));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer libpng only works out the size, so that the vector can be allocated before
  // the real write. The row stride of 0 means rows packed without padding, as built above.
  if (png_image_write_get_memory_size(image, size, 0, rows.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> png(size);
  if (png_image_write_to_memory(&image, png.data(), &size, 0, rows.data(), 0, nullptr) == 0) {
    return std::nullopt;
  }
  png.resize(size);
  return png;
}

std::vector<std::uint8_t> HalfSizePictures::Write(const std::vector<Entry>& entries) {
  struct Sorted {
    std::uint64_t digest;
    const Entry* entry;
  };
  std::vector<Sorted> sorted;
  for (const Entry& entry : entries) {
    sorted.push_back({Digest(entry.full.data(), entry.full.size()), &entry});
  }
  // Ties on the digest are ordered by the full bytes, so that equal pictures become neighbours, as
  // std::unique needs. Different pictures that share a digest both stay.
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
    if (a.digest != b.digest) return a.digest < b.digest;
    return a.entry->full < b.entry->full;
  });
  sorted.erase(std::unique(sorted.begin(), sorted.end(),
                           [](const Sorted& a, const Sorted& b) {
                             return a.digest == b.digest && a.entry->full == b.entry->full;
                           }),
               sorted.end());

  std::vector<std::uint8_t> file(std::begin(kMagic), std::end(kMagic));
  PutLittle(file, sorted.size(), 4);
  // Offsets count from the start of the file. With two entries the table ends at 12 + 2 * 20 = 52,
  // so the first PNG lies at 52 and, if it is 100 bytes long, the second at 152.
  std::size_t offset = kHeaderBytes + kEntryBytes * sorted.size();
  for (const Sorted& s : sorted) {
    PutLittle(file, s.digest, 8);
    PutLittle(file, s.entry->full.size(), 4);
    PutLittle(file, offset, 4);
    PutLittle(file, s.entry->half.size(), 4);
    offset += s.entry->half.size();
  }
  for (const Sorted& s : sorted) file.insert(file.end(), s.entry->half.begin(), s.entry->half.end());
  return file;
}

HalfSizePictures::HalfSizePictures(std::vector<std::uint8_t> file) {
  if (file.size() < kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), file.begin())) {
    return;
  }
  const std::uint64_t count = GetLittle(file.data() + sizeof kMagic, 4);
  // Dividing keeps a huge count from being multiplied or reserved: a file of 52 bytes has room for
  // (52 - 12) / 20 = 2 entries at most.
  if (count > (file.size() - kHeaderBytes) / kEntryBytes) return;
  const std::size_t tableEnd = kHeaderBytes + kEntryBytes * count;
  std::vector<Place> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* at = file.data() + kHeaderBytes + kEntryBytes * i;
    const Place place{GetLittle(at, 8), static_cast<std::uint32_t>(GetLittle(at + 8, 4)),
                      static_cast<std::uint32_t>(GetLittle(at + 12, 4)),
                      static_cast<std::uint32_t>(GetLittle(at + 16, 4))};
    // The offset is compared with the file size first, so the subtraction after it cannot wrap
    // below zero.
    const bool inside = place.offset >= tableEnd && place.offset <= file.size() &&
                        place.length > 0 && place.length <= file.size() - place.offset;
    // Equal digests in a row are allowed, since Write keeps different pictures that share one.
    const bool inOrder = entries.empty() || entries.back().digest <= place.digest;
    if (!inside || !inOrder) return;
    entries.push_back(place);
  }
  // Set only once every entry has passed, so a refused file leaves the object empty.
  file_ = std::move(file);
  entries_ = std::move(entries);
}

std::shared_ptr<const std::vector<std::uint8_t>> HalfSizePictures::Find(const std::uint8_t* bytes,
                                                                        std::size_t size) const {
  if (entries_.empty() || bytes == nullptr) return nullptr;
  const std::uint64_t digest = Digest(bytes, size);
  const auto first = std::lower_bound(
      entries_.begin(), entries_.end(), digest,
      [](const Place& place, std::uint64_t wanted) { return place.digest < wanted; });
  // Walks the run of entries with this digest until the length fits too; the full bytes are not in
  // the file to compare.
  for (auto place = first; place != entries_.end() && place->digest == digest; ++place) {
    if (place->fullLength != size) continue;
    const auto start = file_.begin() + place->offset;
    // A copy, so the result stays valid after this object is gone.
    return std::make_shared<const std::vector<std::uint8_t>>(start, start + place->length);
  }
  return nullptr;
}

}  // namespace engine
