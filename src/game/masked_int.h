// A number kept in memory under a mask, so that a memory editor searching
// for the score, the level or the lives does not find them.
#pragma once

#include <cstdint>

class MaskedInt {
 public:
  explicit MaskedInt(std::uint32_t mask) : mask_(mask), stored_(mask) {}
  std::int32_t Get() const { return static_cast<std::int32_t>(stored_ ^ mask_); }
  void Set(std::int32_t value) { stored_ = static_cast<std::uint32_t>(value) ^ mask_; }

 private:
  std::uint32_t mask_;
  std::uint32_t stored_;
};
