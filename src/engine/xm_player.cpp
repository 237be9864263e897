#include "engine/xm_player.h"

#include <xmp.h>

#include "engine/paths.h"

namespace engine {

namespace {

xmp_context Context(void* context) {
  return static_cast<xmp_context>(context);
}

constexpr int kBytesPerStereoFrame = 2 * sizeof(std::int16_t);

}  // namespace

std::unique_ptr<XmPlayer> XmPlayer::Load(const std::string& path) {
  // Read through the game's own reader: only regular files, never too much.
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return nullptr;
  return FromBytes(*bytes);
}

std::unique_ptr<XmPlayer> XmPlayer::FromBytes(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  xmp_context context = xmp_create_context();
  if (context == nullptr) return nullptr;
  if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
    xmp_free_context(context);
    return nullptr;
  }
  if (xmp_start_player(context, kSampleRate, 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    return nullptr;
  }
  return std::unique_ptr<XmPlayer>(new XmPlayer(context));
}

XmPlayer::~XmPlayer() {
  xmp_context context = Context(context_);
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
}

void XmPlayer::Render(std::int16_t* samples, int frames) {
  if (frames <= 0) return;
  // Loop count 0: the module wraps at its end and plays on for ever.
  xmp_play_buffer(Context(context_), samples, frames * kBytesPerStereoFrame, 0);
  xmp_frame_info info;
  xmp_get_frame_info(Context(context_), &info);
  order_ = info.pos;
  loopCount_ = info.loop_count;
}

int XmPlayer::OrderCount() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return info.mod->len;
}

int XmPlayer::PatternCount() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return info.mod->pat;
}

int XmPlayer::InstrumentCount() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return info.mod->ins;
}

int XmPlayer::DurationMs() const {
  xmp_frame_info info;
  xmp_get_frame_info(Context(context_), &info);
  return info.total_time;
}

}  // namespace engine
