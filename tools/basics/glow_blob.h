// The particle picture: a soft round white glow, brightest in the middle.
#pragma once

#include "art_toolkit/pack_file.h"

namespace basics {

art::Bytes MakeGlowBlob();

}  // namespace basics
