/*
 * Turns a module into a queue of interleaved samples that runs ahead of what is heard. Loading
 * sets up a libxmp context, wraps it in a player and fills the queue; after that each Render tops
 * the queue up, copies the oldest frames out and pads a shortfall with zeros. queue_ and ticks_
 * must change together, since ticks_ tells how many queued frames belong to which order. FollowOn
 * joins two players by moving the old one's queue in front of the new one's.
 */
#include "engine/xm_player.h"

#include <xmp.h>

#include <algorithm>
#include <iterator>

#include "engine/paths.h"

namespace engine {

namespace {

xmp_context Context(void* context) {
  return static_cast<xmp_context>(context);
}

constexpr int kStereo = 2;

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
  // Format 0 is libxmp's default, signed 16-bit interleaved stereo, which the cast in RenderAhead
  // and kStereo count on.
  if (xmp_start_player(context, kSampleRate, 0) != 0) {
    xmp_release_module(context);
    xmp_free_context(context);
    return nullptr;
  }
  auto player = std::unique_ptr<XmPlayer>(new XmPlayer(context));
  // Rendered now, on the caller's thread, so the audio thread starts with a
  // full queue.
  player->RenderAhead(kLookAheadFrames);
  return player;
}

// Takes over a context with a module loaded and its player started, as the destructor undoes both.
XmPlayer::XmPlayer(void* context) : context_(context) {
  wraps_ = OrderCount() <= 1;
}

XmPlayer::~XmPlayer() {
  xmp_context context = Context(context_);
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
}

void XmPlayer::RenderAhead(std::size_t frames) {
  xmp_context context = Context(context_);
  // Whole ticks are queued, so the result can exceed `frames`. At 125 BPM a tick is 882 frames,
  // and ten of them make the look-ahead of 8820.
  while (!ended_ && QueuedFrames() < frames) {
    if (xmp_play_frame(context) != 0) {
      ended_ = true;
      break;
    }
    xmp_frame_info info;
    xmp_get_frame_info(context, &info);
    // The tick that counts a new loop is the song's opening again.
    if (info.loop_count > 0 && !wraps_) {
      ended_ = true;
      break;
    }
    const auto* samples = static_cast<const std::int16_t*>(info.buffer);
    const std::size_t count = info.buffer_size / sizeof(std::int16_t);
    // A damaged module can play ticks that make no sound at all; waiting for
    // them to fill the queue would never end, so such a tick ends this round.
    if (count == 0) break;
    // The used front is erased only once it is at least half the queue, so a shift never moves
    // more samples than were already handed out: with head_ at 6000 of 10000, 4000 move.
    if (head_ > 0 && head_ >= queue_.size() / 2) {
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    queue_.insert(queue_.end(), samples, samples + count);
    ticks_.push_back({info.pos, count / kStereo});
    renderedOrder_ = info.pos;
  }
}

void XmPlayer::Take(std::int16_t* samples, std::size_t frames) {
  // `frames` must not exceed QueuedFrames(); Render sees to that.
  std::copy_n(queue_.begin() + static_cast<std::ptrdiff_t>(head_), frames * kStereo, samples);
  head_ += frames * kStereo;
  std::size_t left = frames;
  // Taking 1000 frames from ticks of 882 drops the first and leaves 764 in the second.
  while (left > 0 && !ticks_.empty()) {
    const std::size_t used = std::min(left, ticks_.front().frames);
    ticks_.front().frames -= used;
    left -= used;
    if (ticks_.front().frames == 0) ticks_.pop_front();
  }
}

void XmPlayer::Render(std::int16_t* samples, int frames) {
  if (frames <= 0) return;
  const auto wanted = static_cast<std::size_t>(frames);
  // The extra frames are still queued after Take, so the end is known that far ahead.
  RenderAhead(wanted + kLookAheadFrames);
  const std::size_t available = std::min(wanted, QueuedFrames());
  Take(samples, available);
  std::fill(samples + available * kStereo, samples + wanted * kStereo, std::int16_t{0});
}

int XmPlayer::Order() const {
  if (ended_) return 0;
  return ticks_.empty() ? renderedOrder_ : ticks_.front().order;
}

void XmPlayer::FollowOn(XmPlayer& previous) {
  const std::size_t frames = previous.QueuedFrames();
  if (frames == 0) return;
  std::vector<std::int16_t> joined;
  joined.reserve(frames * kStereo + queue_.size() - head_);
  joined.insert(joined.end(), previous.queue_.begin() + static_cast<std::ptrdiff_t>(previous.head_),
                previous.queue_.end());
  joined.insert(joined.end(), queue_.begin() + static_cast<std::ptrdiff_t>(head_), queue_.end());
  queue_ = std::move(joined);
  head_ = 0;
  // One entry covers the whole tail; without it ticks_ would run out before the samples do.
  ticks_.push_front({0, frames});
  // The old player is left empty, so it cannot hand out the same frames again.
  previous.head_ = previous.queue_.size();
  previous.ticks_.clear();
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
