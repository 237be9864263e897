// A fresh engine on the headless backend, in a temporary working folder
// that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless_backend.h"
#include "engine/host.h"

namespace testsupport {

// A working folder of its own for one test; the current folder while it lives.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder, making its folders.
  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The smallest PNG header the headless backend recognises, of a given size.
std::vector<std::uint8_t> PngHeader(int width, int height);

// The sprite model every sprite of the game is drawn on.
extern const char* const kSpriteModel;

class HeadlessWorldTest : public ::testing::Test {
 protected:
  HeadlessWorldTest();
  ~HeadlessWorldTest() override;

  engine::World& world() { return engine::CurrentWorld(); }
  engine::HeadlessBackend& backend() { return *backend_; }
  // Runs frames with the given run handler.
  void Frames(int count, const std::function<void()>& run = {});

  TempFolder folder_;
  engine::HeadlessBackend* backend_ = nullptr;
};

}  // namespace testsupport
