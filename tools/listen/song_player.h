// Plays a module with libxmp for the listening tool: renders it once
// through, tells its order list and reads its notes back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wav_file.h"

namespace listen {

struct NoteEvent {
  int order;
  int row;
  int channel;
  int note;  // semitones above C0
  int instrument;
};

class SongPlayer {
 public:
  static constexpr int kSampleRate = 44100;

  // Null, with the reason in `problem`, when libxmp cannot load the file or
  // when its order list names a pattern past the last one it holds.
  static std::unique_ptr<SongPlayer> Load(const std::string& path, std::string& problem);
  ~SongPlayer();
  SongPlayer(const SongPlayer&) = delete;
  SongPlayer& operator=(const SongPlayer&) = delete;

  // The song from its start until it first wraps back to its start.
  synth::WavSound RenderOnce();
  int DurationMs() const;
  std::string Name() const;
  std::vector<int> Orders() const;  // pattern numbers
  int InstrumentCount() const;
  std::string InstrumentName(int number) const;  // 1-based
  std::vector<NoteEvent> Notes() const;          // in playing order

 private:
  explicit SongPlayer(void* context) : context_(context) {}
  void* context_;  // xmp_context
};

}  // namespace listen
