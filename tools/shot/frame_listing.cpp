/*
 * Turns the world's state into text whose layout stays the same from frame to frame. DescribeFrame
 * walks sprites, prints, particle systems and sounds in turn and writes each section's heading
 * even when the section is empty. FrameListing::Add catches that text in a string, compares it
 * with the one kept from the call before and writes it in full only when it differs. Since
 * describing a frame also clears the started sounds, each sound is told by one call only.
 */
#include "frame_listing.h"

#include <algorithm>
#include <sstream>

namespace shot {

namespace {

const char* GroupName(int group) {
  switch (group) {
    case 2:
      return "back";
    case 1:
      return "front";
    default:
      return "middle";
  }
}

// Where a particle system's live particles show on screen and how big they
// are drawn at most, in sprite units.
void DescribeSpread(const engine::World& world, const engine::ParticleSystemState& system,
                    std::ostream& out) {
  // The limits start reversed, so the first particle that can be projected sets all four. Centres
  // alone count for x and y; a particle's own size goes only into the largest.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, largest = 0;
  for (const engine::Particle& particle : system.live) {
    Vector2 centre;
    float unitsPerWorld = 0;
    if (!world.Project(particle.place, &centre, &unitsPerWorld)) continue;
    left = std::min(left, centre.x);
    right = std::max(right, centre.x);
    bottom = std::min(bottom, centre.y);
    top = std::max(top, centre.y);
    largest = std::max(largest, particle.size * unitsPerWorld);
  }
  // Still reversed means that no particle could be projected, so the line ends after the live
  // count.
  if (left > right) return;
  out << ", x " << left << " to " << right << ", y " << bottom << " to " << top << ", largest "
      << largest;
}

// What a frame shows, in words: for the headless run and for comparing runs.
}  // namespace

void DescribeFrame(const engine::World& world, engine::HeadlessBackend& sounds, std::ostream& out,
                   bool soundFrames) {
  out << "  sprites (back to front):\n";
  for (const iHandle handle : world.DrawList()) {
    const engine::SpriteState& s = *world.Sprite(handle);
    out << "    #" << handle << " group " << s.group << " (" << GroupName(s.group) << ") at ("
        << s.place.x << ", " << s.place.y << ") scale (" << s.scale.x << ", " << s.scale.y
        << ") turned " << s.degrees << " colour (" << s.color.r << ", " << s.color.g << ", "
        << s.color.b << ", " << s.color.a << ") texture " << s.texture;
    // A sprite without a picture still gets its line, only without the pixel size.
    if (s.picture) out << " " << s.picture->width << "x" << s.picture->height;
    out << '\n';
  }
  out << "  prints:\n";
  for (const engine::PrintState& p : world.prints()) {
    out << "    \"" << p.text << "\" at (" << p.place.x << ", " << p.place.y << ") size "
        << p.size.x << " colour (" << p.color.r << ", " << p.color.g << ", " << p.color.b << ", "
        << p.color.a << ")\n";
  }
  out << "  particles:\n";
  for (const auto& [handle, system] : world.particleSystems()) {
    if (!system.shown || system.live.empty()) continue;
    out << "    #" << handle << " mode " << system.renderMode << ": " << system.live.size()
        << " live";
    DescribeSpread(world, system, out);
    out << '\n';
  }
  out << "  sounds started:\n";
  for (const auto& start : sounds.soundsStarted()) {
    out << "    ";
    if (soundFrames) out << "frame " << start.frame << ": ";
    out << start.path << '\n';
  }
  sounds.ClearSoundsStarted();
  // Zero stands for no song, and the line is then left out.
  if (sounds.songPlaying() != 0) {
    out << "  song: " << sounds.songs().at(sounds.songPlaying()) << '\n';
  }
}

void FrameListing::Add(long frame, const engine::World& world, engine::HeadlessBackend& sounds) {
  std::ostringstream shown;
  DescribeFrame(world, sounds, shown, soundFrames_);
  // The first frame is always written in full: last_ starts empty, while a description holds at
  // least its headings.
  if (shown.str() == last_) {
    out_ << "frame " << frame << ": unchanged\n";
  } else {
    out_ << "frame " << frame << ":\n" << shown.str();
    last_ = shown.str();
  }
}

}  // namespace shot
