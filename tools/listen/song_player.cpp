/*
 * Loads a module through libxmp and answers questions about it from a single context that lives as
 * long as the SongPlayer. Load must succeed before anything else can run, since it is the one
 * maker of players here. Name, Orders, Notes and the instrument queries read the loaded module
 * directly. RenderOnce and DurationMs each start the player and end it again, so they leave no
 * playback running for the next call.
 */
#include "song_player.h"

#include <xmp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace listen {
namespace {

xmp_context Context(void* context) {
  return static_cast<xmp_context>(context);
}

// libxmp keeps notes one octave up from the tracker's numbering (its note 1
// is a C an octave below C-0).
constexpr int kLibxmpNoteOffset = 12 + 1;

// The order list as the file writes it: an order naming a pattern the file
// does not hold is a broken song, though a player may still make do with it.
std::string OrderListProblem(const std::string& path) {
  // Byte offsets into the file's header; the two counts are read as 16-bit little-endian words,
  // the order table as single bytes.
  constexpr std::size_t kSongLength = 64;
  constexpr std::size_t kPatternCount = 70;
  constexpr std::size_t kOrderTable = 80;
  constexpr std::size_t kMaxOrders = 256;
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> head(kOrderTable + kMaxOrders);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  if (static_cast<std::size_t>(file.gcount()) < head.size()) return "";  // libxmp judges it
  const auto word = [&](std::size_t at) { return head[at] | (head[at + 1] << 8); };
  // The cap keeps the loop inside the 336 bytes read: a stated length of 300 is checked as 256.
  const int orders = std::min<int>(word(kSongLength), kMaxOrders);
  const int patterns = word(kPatternCount);
  for (int order = 0; order < orders; ++order) {
    const int pattern = head[kOrderTable + order];
    // Patterns count from 0, so with 3 patterns an order of 2 passes and an order of 3 is
    // reported.
    if (pattern >= patterns) {
      return "order " + std::to_string(order) + " names pattern " + std::to_string(pattern) +
             ", past the last of its " + std::to_string(patterns) + " patterns";
    }
  }
  return "";
}

}  // namespace

std::unique_ptr<SongPlayer> SongPlayer::Load(const std::string& path, std::string& problem) {
  xmp_context context = xmp_create_context();
  if (xmp_load_module(context, const_cast<char*>(path.c_str())) != 0) {
    // A failed load leaves no module to release, so only the context goes.
    xmp_free_context(context);
    problem = "libxmp cannot load it";
    return nullptr;
  }
  // On success this also empties whatever text the caller's string held before.
  problem = OrderListProblem(path);
  if (!problem.empty()) {
    xmp_release_module(context);
    xmp_free_context(context);
    return nullptr;
  }
  // The player now owns the context, and its destructor frees it.
  return std::unique_ptr<SongPlayer>(new SongPlayer(context));
}

SongPlayer::~SongPlayer() {
  // Teardown runs in reverse of setup: player, then module, then context.
  xmp_end_player(Context(context_));
  xmp_release_module(Context(context_));
  xmp_free_context(Context(context_));
}

synth::WavSound SongPlayer::RenderOnce() {
  synth::WavSound sound;
  sound.channels = 2;
  sound.sampleRate = kSampleRate;
  xmp_context context = Context(context_);
  // A failed start gives back a sound with its format set but no samples.
  if (xmp_start_player(context, kSampleRate, 0) != 0) return sound;
  xmp_frame_info info;
  while (xmp_play_frame(context) == 0) {
    xmp_get_frame_info(context, &info);
    // Tested before the samples are copied, so the first frame after the wrap is not added.
    if (info.loop_count > 0) break;
    const auto* samples = static_cast<const std::int16_t*>(info.buffer);
    // buffer_size counts bytes and a sample takes two, left and right interleaved.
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
  // info is a local copy, so it outlives the ended player.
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

// A pattern named by several orders is read again for each, so its notes appear once per order.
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
        // Zero is an empty cell, and values above XMP_MAX_KEYS are commands such as key off, not
        // pitches.
        if (event.note == 0 || event.note > XMP_MAX_KEYS) continue;
        // libxmp note 13 becomes 0, which is C0; note 1 becomes -12.
        notes.push_back({order, row, channel, event.note - kLibxmpNoteOffset, event.ins});
      }
    }
  }
  return notes;
}

}  // namespace listen
