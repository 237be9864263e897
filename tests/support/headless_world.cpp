/*
 * Gives a test its own temporary working folder and an engine that needs no window. The folder
 * becomes current before the engine is installed, so relative paths such as data/sprite.x resolve
 * inside it. On the way out the engine is uninstalled first, and the folder is deleted after that.
 */
#include "support/headless_world.h"

#include <fstream>
#include <random>

namespace testsupport {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device entropy;
  path_ = fs::temp_directory_path() / ("tolvenyx-test-" + std::to_string(entropy()));
  fs::create_directories(path_);
  previous_ = fs::current_path();
  fs::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code error;
  // Leaves the folder before deleting it; the error_code overloads keep a failure from throwing
  // out of the destructor.
  fs::current_path(previous_, error);
  fs::remove_all(path_, error);
}

void TempFolder::Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  const fs::path target = path_ / relative;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
  Write(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> PngHeader(int width, int height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // PNG stores sizes big-endian, so a width of 4 becomes 0, 0, 0, 4.
  for (const int v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  // Eight bits per channel, RGBA, three zero method bytes, then four checksum bytes left at zero:
  // 33 bytes in all.
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

const char* const kSpriteModel =
    "tolvenyx-model 1\n"
    "vertex -0.8 -0.8 0 1\nvertex 0.8 -0.8 1 1\nvertex 0.8 0.8 1 0\nvertex -0.8 0.8 0 0\n"
    "triangle 0 1 2\ntriangle 0 2 3\n";

HeadlessWorldTest::HeadlessWorldTest() {
  folder_.Write("data/sprite.x", kSpriteModel);
  auto backend = std::make_unique<engine::HeadlessBackend>();
  // Taken before ownership moves to the engine; the pointer is good until Uninstall.
  backend_ = backend.get();
  engine::Install(std::move(backend));
}

HeadlessWorldTest::~HeadlessWorldTest() { engine::Uninstall(); }

void HeadlessWorldTest::Frames(int count, const std::function<void()>& run) {
  engine::FrameHandlers handlers;
  handlers.run = run;
  engine::RunFrames(handlers, count);
}

}  // namespace testsupport
