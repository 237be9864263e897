// Plays an XM module with libxmp into 16-bit stereo samples, and tells the
// order position of what is being heard. Used by the SDL music hook and by
// the tools and tests that render songs.
//
// The player renders a little ahead of what it hands out and stops at the
// song's end instead of wrapping to its start: the end is known (the order
// falls back to 0) while the last notes are still queued, so the game's loop
// check can start the song again from its file in time, and the new player
// takes the old one's queued tail in front of its own start. The loop is then
// seamless to the sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class XmPlayer {
 public:
  static constexpr int kSampleRate = 44100;
  // How long before the end is heard the player knows it: a few game frames
  // and audio buffers, time for the loop check to start the next song.
  static constexpr int kLookAheadFrames = kSampleRate / 5;

  // Null when the file is missing or is not a module libxmp can play.
  // `path` is a game path (see paths.h).
  static std::unique_ptr<XmPlayer> Load(const std::string& path);
  // The same from a module's bytes.
  static std::unique_ptr<XmPlayer> FromBytes(const std::vector<std::uint8_t>& bytes);
  ~XmPlayer();
  XmPlayer(const XmPlayer&) = delete;
  XmPlayer& operator=(const XmPlayer&) = delete;

  // Fills `frames` stereo frames (2 x frames samples). After the song's end
  // has been heard the rest is silence. A song of a single order, whose end
  // the loop check could never see, wraps and plays on instead.
  void Render(std::int16_t* samples, int frames);
  // The order of what is heard next; 0 as soon as the song's end has been
  // rendered ahead, before the opening could be heard again.
  int Order() const;
  // The song's last tick is rendered: what is left to hear is queued.
  bool Ended() const { return ended_; }
  // Ended, and every queued frame handed out.
  bool Finished() const { return ended_ && QueuedFrames() == 0; }
  // Plays what `previous` has rendered and not yet handed out before this
  // song's own start. Those frames count as this song's order 0.
  void FollowOn(XmPlayer& previous);
  int OrderCount() const;
  int PatternCount() const;
  int InstrumentCount() const;
  // The song's length in milliseconds, as libxmp scans it.
  int DurationMs() const;

 private:
  struct Tick {
    int order;
    std::size_t frames;
  };
  explicit XmPlayer(void* context);
  std::size_t QueuedFrames() const { return (queue_.size() - head_) / 2; }
  void RenderAhead(std::size_t frames);
  void Take(std::int16_t* samples, std::size_t frames);

  void* context_;  // xmp_context
  bool wraps_ = false;
  bool ended_ = false;
  int renderedOrder_ = 0;
  std::vector<std::int16_t> queue_;  // interleaved stereo; heard from head_ on
  std::size_t head_ = 0;
  std::deque<Tick> ticks_;  // the order of every queued tick, oldest first
};

}  // namespace engine
