// A fixed table whose items are numbered from 1, as the game counts its
// pictures and missiles.
#pragma once

#include <array>
#include <cstddef>

template <typename T, std::size_t N>
class OneBased {
 public:
  T& operator[](std::size_t number) { return items_[number - 1]; }
  const T& operator[](std::size_t number) const { return items_[number - 1]; }
  static constexpr std::size_t size() { return N; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::array<T, N> items_{};
};
