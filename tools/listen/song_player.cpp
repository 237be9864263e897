#include "song_player.h"

#include <xmp.h>

namespace listen {
namespace {

xmp_context Context(void* context) {
  return static_cast<xmp_context>(context);
}

// libxmp keeps notes one octave up from the tracker's numbering (its note 1
// is a C an octave below C-0).
constexpr int kLibxmpNoteOffset = 12 + 1;

}  // namespace

std::unique_ptr<SongPlayer> SongPlayer::Load(const std::string& path) {
  xmp_context context = xmp_create_context();
  if (xmp_load_module(context, const_cast<char*>(path.c_str())) != 0) {
    xmp_free_context(context);
    return nullptr;
  }
  return std::unique_ptr<SongPlayer>(new SongPlayer(context));
}

SongPlayer::~SongPlayer() {
  xmp_end_player(Context(context_));
  xmp_release_module(Context(context_));
  xmp_free_context(Context(context_));
}

synth::WavSound SongPlayer::RenderOnce() {
  synth::WavSound sound;
  sound.channels = 2;
  sound.sampleRate = kSampleRate;
  xmp_context context = Context(context_);
  if (xmp_start_player(context, kSampleRate, 0) != 0) return sound;
  xmp_frame_info info;
  while (xmp_play_frame(context) == 0) {
    xmp_get_frame_info(context, &info);
    if (info.loop_count > 0) break;
    const auto* samples = static_cast<const std::int16_t*>(info.buffer);
    sound.samples.insert(sound.samples.end(), samples, samples + info.buffer_size / 2);
  }
  xmp_end_player(context);
  return sound;
}

int SongPlayer::DurationMs() const {
  xmp_context context = Context(context_);
  xmp_start_player(context, kSampleRate, 0);
  xmp_frame_info info;
  xmp_get_frame_info(context, &info);
  xmp_end_player(context);
  return info.total_time;
}

std::string SongPlayer::Name() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return info.mod->name;
}

std::vector<int> SongPlayer::Orders() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return std::vector<int>(info.mod->xxo, info.mod->xxo + info.mod->len);
}

int SongPlayer::InstrumentCount() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  return info.mod->ins;
}

std::string SongPlayer::InstrumentName(int number) const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  if (number < 1 || number > info.mod->ins) return "?";
  return info.mod->xxi[number - 1].name;
}

std::vector<NoteEvent> SongPlayer::Notes() const {
  xmp_module_info info;
  xmp_get_module_info(Context(context_), &info);
  const xmp_module& mod = *info.mod;
  std::vector<NoteEvent> notes;
  for (int order = 0; order < mod.len; ++order) {
    const xmp_pattern& pattern = *mod.xxp[mod.xxo[order]];
    for (int row = 0; row < pattern.rows; ++row) {
      for (int channel = 0; channel < mod.chn; ++channel) {
        const xmp_event& event = mod.xxt[pattern.index[channel]]->event[row];
        if (event.note == 0 || event.note > XMP_MAX_KEYS) continue;
        notes.push_back({order, row, channel, event.note - kLibxmpNoteOffset, event.ins});
      }
    }
  }
  return notes;
}

}  // namespace listen
