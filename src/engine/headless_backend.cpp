/*
 * Stands in for a window, devices and sound by keeping records in memory. Scripted keys, clicks
 * and pad actions wait in pending_ until PumpEvents hands them to the world, directly or through
 * gamepads_, then moves the frame count on and sets the world's clocks. That count is the time
 * base for everything here: it dates sound starts, decides when sounds end and drives Now. Nothing
 * advances without PumpEvents, so scripted input and newly fixed clocks take effect only at the
 * next call.
 */
#include "engine/headless_backend.h"

#include <cstring>
#include <utility>

#include "engine/paths.h"
#include "engine/picture_header.h"

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The whole strings are compared, so a head shorter than the magic does not match.
bool FileStartsWith(const std::string& path, const std::string& magic) {
  const auto head = ReadFileStart(path, magic.size());
  return head && std::string(head->begin(), head->end()) == magic;
}

}  // namespace

// Pictures are recognised as the SDL backend would, without decoding them:
// a PNG's size comes from its header.
std::shared_ptr<Picture> HeadlessBackend::DecodePicture(const std::uint8_t* bytes,
                                                        std::size_t size) {
  auto picture = std::make_shared<Picture>();
  if (size >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0) {
    const auto declared = DeclaredPictureSize(bytes, size);
    if (!declared) return nullptr;
    picture->width = declared->width;
    picture->height = declared->height;
    return picture;
  }
  // The opening bytes of a JPEG. Its header is not read for a size, so every JPEG counts as 1 by 1
  // here.
  if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
    picture->width = picture->height = 1;
    return picture;
  }
  return nullptr;
}

std::shared_ptr<SoundData> HeadlessBackend::LoadSound(const std::string& path) {
  if (!FileStartsWith(path, "RIFF")) return nullptr;
  return std::make_shared<SoundData>();
}

void HeadlessBackend::PlaySound(iHandle sound, SoundData&, bool restart) {
  // Without restart, a sound still sounding goes on untouched: no new start is recorded and its
  // end does not move.
  if (!restart && SoundPlaying(sound)) return;
  // The world is known only from the first PumpEvents on; a sound started before that is recorded
  // with an empty path.
  soundsStarted_.push_back({sound, world_ ? world_->sounds().at(sound).path : "", frames_});
  // With the default 30 frames, a sound started at frame 10 ends at 40: it plays while the count
  // is 10 to 39.
  soundEndsAtFrame_[sound] = frames_ + static_cast<std::uint64_t>(soundFrames_);
}

bool HeadlessBackend::SoundPlaying(iHandle sound) {
  const auto found = soundEndsAtFrame_.find(sound);
  // Entries that have run out stay in the map; the comparison alone makes them silent.
  return found != soundEndsAtFrame_.end() && frames_ < found->second;
}

void HeadlessBackend::StopSound(iHandle sound) {
  soundEndsAtFrame_.erase(sound);
}

iHandle HeadlessBackend::SongLoad(const std::string& path) {
  // Handle 0 means no song. Real handles start at 1 and are not reused after SongFree, so a stale
  // one cannot reach a later song.
  if (!FileStartsWith(path, "Extended Module: ")) return 0;
  const iHandle song = nextSong_++;
  songs_[song] = path;
  songOrders_[song] = 0;
  return song;
}

void HeadlessBackend::SongPlay(iHandle song) {
  // An unknown handle leaves the current song playing.
  if (songs_.contains(song)) songPlaying_ = song;
}

void HeadlessBackend::SongFree(iHandle song) {
  songs_.erase(song);
  songOrders_.erase(song);
  if (songPlaying_ == song) songPlaying_ = 0;
}

int HeadlessBackend::SongOrder(iHandle song) {
  const auto found = songOrders_.find(song);
  return found == songOrders_.end() ? 0 : found->second;
}

bool HeadlessBackend::PumpEvents(World& world) {
  // Kept as a plain pointer for PlaySound, so this world must outlive any sound played after this
  // call.
  world_ = &world;
  using Kind = PendingInput::Kind;
  // Input goes out in the order it was scripted. Nothing called from this loop may script more, as
  // growing pending_ would invalidate the iteration.
  for (const PendingInput& input : pending_) {
    switch (input.kind) {
      case Kind::kMouseButton:
        world.MouseButtonPressed(input.key);
        break;
      case Kind::kKey:
        if (input.down) {
          world.KeyPressed(input.key);
        } else {
          world.KeyReleased(input.key);
        }
        break;
      case Kind::kPadPlugged:
        gamepads_.Added(input.pad);
        break;
      case Kind::kPadUnplugged:
        gamepads_.Removed(input.pad, world);
        break;
      case Kind::kPadButton:
        // SetPadButton stored the button as an int in key; the cast turns it back. Stick axes
        // travel the same way.
        gamepads_.Button(input.pad, static_cast<PadButton>(input.key), input.down, world);
        break;
      case Kind::kPadStick:
        gamepads_.Axis(input.pad, static_cast<PadAxis>(input.key), input.value, world);
        break;
    }
  }
  pending_.clear();
  // The pointer moves only when the test moves it, so that the game's own
  // iMouseReset holds until then.
  if (mouseMoved_) world.MouseMoved(mouse_.x, mouse_.y);
  mouseMoved_ = false;
  world.SetPointerInWindow(pointerInWindow_);
  // Counted before the clocks are set, so the first call already shows frame 1.
  ++frames_;
  // Whole milliseconds, rounded down from the total, so the error does not add up: frame 1 gives
  // 13, frame 3 gives 40 and frame 75 gives 1000. Each clock can be fixed without the other.
  const std::uint32_t tick =
      tickFixed_ ? tickMs_ : static_cast<std::uint32_t>(frames_ * 1000 / kFramesPerSecond);
  const double seconds =
      timerFixed_ ? systemSeconds_ : static_cast<double>(frames_) / kFramesPerSecond;
  world.SetClocks(tick, seconds);
  // This backend never reports a closed window; a host loop over it ends by an exit request or a
  // termination signal.
  return true;
}

std::vector<WindowEvent> HeadlessBackend::TakeWindowEvents() {
  // Leaves the queue empty, so each event is handed over once.
  return std::exchange(windowEvents_, {});
}

void HeadlessBackend::Present(const World&) {
  ++presentations_;
}

void HeadlessBackend::PresentSingle(const World&, iHandle) {
  ++singlePresentations_;
}

double HeadlessBackend::Now() {
  // Follows the frame count even when the tick or the system timer is fixed. In RunHost each pump
  // therefore makes about one frame due, however fast the loop really turns.
  return static_cast<double>(frames_) / kFramesPerSecond;
}

void HeadlessBackend::SetKey(int code, bool down) {
  pending_.push_back({.key = code, .down = down, .kind = PendingInput::Kind::kKey});
}

void HeadlessBackend::TapKey(int code) {
  SetKey(code, true);
  SetKey(code, false);
}

// Only the last position set before a pump reaches the world, and it arrives after all queued
// input, even after a click scripted later.
void HeadlessBackend::SetMouse(float x, float y) {
  mouse_ = {x, y};
  mouseMoved_ = true;
}

void HeadlessBackend::ClickMouse(int button) {
  // Only the press is queued; mouse buttons have no release here.
  pending_.push_back({.key = button, .down = true, .kind = PendingInput::Kind::kMouseButton});
}

void HeadlessBackend::PlugPad(int pad) {
  pending_.push_back({.kind = PendingInput::Kind::kPadPlugged, .pad = pad});
}

void HeadlessBackend::UnplugPad(int pad) {
  pending_.push_back({.kind = PendingInput::Kind::kPadUnplugged, .pad = pad});
}

void HeadlessBackend::SetPadButton(int pad, PadButton button, bool down) {
  pending_.push_back({.key = static_cast<int>(button),
                      .down = down,
                      .kind = PendingInput::Kind::kPadButton,
                      .pad = pad});
}

void HeadlessBackend::TapPadButton(int pad, PadButton button) {
  SetPadButton(pad, button, true);
  SetPadButton(pad, button, false);
}

void HeadlessBackend::SetPadStick(int pad, PadAxis axis, int value) {
  pending_.push_back({.key = static_cast<int>(axis),
                      .kind = PendingInput::Kind::kPadStick,
                      .pad = pad,
                      .value = value});
}

void HeadlessBackend::SetTickCount(std::uint32_t ms) {
  // A flag of its own lets a test fix the tick at 0 as well. Nothing sets it back, so the tick
  // stays fixed.
  tickFixed_ = true;
  tickMs_ = ms;
}

void HeadlessBackend::SetSystemTimer(double seconds) {
  timerFixed_ = true;
  systemSeconds_ = seconds;
}

void HeadlessBackend::SetSongOrder(iHandle song, int order) {
  // The check keeps the index operator from creating an order for a song that is not loaded.
  if (songOrders_.contains(song)) songOrders_[song] = order;
}

}  // namespace engine
