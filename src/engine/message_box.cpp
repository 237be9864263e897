/*
 * Shows a parentless SDL error box and turns SDL's zero for success into true.
 */
#include "engine/message_box.h"

#include <SDL.h>

namespace engine {

bool ShowStartupFault(const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tolvenyx", text.c_str(), nullptr) == 0;
}

}  // namespace engine
