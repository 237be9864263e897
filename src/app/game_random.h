// The game's random numbers: one generator per program run, seeded once,
// that counts the numbers it hands out. The seed and the count are then its
// whole state: a recording keeps them at NEW GAME, and a watched game
// catches up by drawing as many.
#pragma once

#include <cstdint>
#include <random>

class GameRandom {
 public:
  using result_type = std::mt19937::result_type;

  explicit GameRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}

  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++draws_;
    return engine_();
  }

  std::uint32_t Seed() const { return seed_; }
  std::uint64_t Draws() const { return draws_; }
  // Seeded with `seed`, after `draws` numbers were drawn.
  void Put(std::uint32_t seed, std::uint64_t draws) {
    seed_ = seed;
    engine_.seed(seed);
    engine_.discard(draws);
    draws_ = draws;
  }

 private:
  std::uint32_t seed_;
  std::mt19937 engine_;
  std::uint64_t draws_ = 0;
};
