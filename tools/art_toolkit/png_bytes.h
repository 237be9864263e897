// PNG bytes in memory. Cairo keeps premultiplied alpha; its PNG writer
// stores straight alpha, which is what the engine expects.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace art {

std::vector<std::uint8_t> EncodePng(cairo_surface_t* surface);
// A new image surface (the caller destroys it); an error surface for bytes
// that are not a PNG (check with cairo_surface_status).
cairo_surface_t* DecodePng(const std::vector<std::uint8_t>& bytes);

}  // namespace art
