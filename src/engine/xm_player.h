// Plays an XM module with libxmp into 16-bit stereo samples, and tells the
// order position of what it just rendered. Used by the SDL music hook and by
// the tools that render songs for listening.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class XmPlayer {
 public:
  static constexpr int kSampleRate = 44100;

  // Null when the file is missing or is not a module libxmp can play.
  // `path` is a game path (see paths.h).
  static std::unique_ptr<XmPlayer> Load(const std::string& path);
  // The same from a module's bytes.
  static std::unique_ptr<XmPlayer> FromBytes(const std::vector<std::uint8_t>& bytes);
  ~XmPlayer();
  XmPlayer(const XmPlayer&) = delete;
  XmPlayer& operator=(const XmPlayer&) = delete;

  // Fills `frames` stereo frames (2 x frames samples); the song wraps at its
  // end and plays on.
  void Render(std::int16_t* samples, int frames);
  int Order() const { return order_; }
  int LoopCount() const { return loopCount_; }
  int OrderCount() const;
  int PatternCount() const;
  int InstrumentCount() const;
  // The song's length in milliseconds, as libxmp scans it.
  int DurationMs() const;

 private:
  explicit XmPlayer(void* context) : context_(context) {}
  void* context_;  // xmp_context
  int order_ = 0;
  int loopCount_ = 0;
};

}  // namespace engine
