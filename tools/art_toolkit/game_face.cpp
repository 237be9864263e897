/*
 * Asks fontconfig for the bold face and accepts the answer only if its family is the wanted one.
 */
#include "art_toolkit/game_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace art {

namespace {
constexpr const char* kFacePattern = "Comic Neue:bold";
}

Face GameFace() {
  FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(kFacePattern));
  // Both substitutions fill in the pattern and have to run before the match.
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (match == nullptr) return nullptr;
  FcChar8* family = nullptr;
  // The family string belongs to the match, so it is compared before the match is destroyed.
  const bool right = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                     std::strcmp(reinterpret_cast<const char*>(family), kGameFaceFamily) == 0;
  Face face(right ? cairo_ft_font_face_create_for_pattern(match) : nullptr);
  FcPatternDestroy(match);
  return face;
}

}  // namespace art
