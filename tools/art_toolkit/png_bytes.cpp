/*
 * Passes PNG data between cairo's stream functions and byte vectors. Encoding appends each chunk
 * cairo hands over; decoding serves cairo's requests in order from a position that moves forward.
 */
#include "art_toolkit/png_bytes.h"

#include <algorithm>
#include <cstring>

namespace art {
namespace {

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<Reader*>(closure);
  // A request for more than remains fails whole, with nothing copied. The position never passes
  // the end, so the subtraction cannot wrap.
  if (reader->bytes->size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->at, length);
  reader->at += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(cairo_surface_t* surface) {
  std::vector<std::uint8_t> bytes;
  cairo_surface_flush(surface);
  cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  return bytes;
}

cairo_surface_t* DecodePng(const std::vector<std::uint8_t>& bytes) {
  // A local reader is enough because cairo finishes reading before the call returns.
  Reader reader{&bytes};
  return cairo_image_surface_create_from_png_stream(ReadBytes, &reader);
}

}  // namespace art
