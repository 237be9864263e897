// Writes a module in the FastTracker 2 file layout (version 1.04, linear
// frequencies, packed patterns, 16-bit delta-coded samples).
#pragma once

#include <cstdint>
#include <vector>

#include "xm_module.h"

namespace xm {

std::vector<std::uint8_t> WriteXm(const Module& module);

}  // namespace xm
