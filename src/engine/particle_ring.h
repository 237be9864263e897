// The live particles of one system, oldest first, in a ring of fixed size: a
// full system gives its oldest slot to the newest particle, so emitting costs
// one write and no allocation (missiles make thousands a frame).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/engine.h"

namespace engine {

struct Particle {
  Vector place;
  Vector velocity;
  float age = 0;
  float life = 1;
  float size = 0.1f;  // world units across
};

class ParticleRing {
 public:
  // Walks the ring from the oldest particle to the newest.
  template <typename Ring, typename Value>
  class Walker {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Particle;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Walker() = default;
    Walker(Ring* ring, std::size_t index) : ring_(ring), index_(index) {}
    Value& operator*() const { return (*ring_)[index_]; }
    Value* operator->() const { return &(*ring_)[index_]; }
    Walker& operator++() {
      ++index_;
      return *this;
    }
    Walker operator++(int) {
      Walker before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Walker& other) const { return index_ == other.index_; }

   private:
    Ring* ring_ = nullptr;
    std::size_t index_ = 0;
  };
  using Iterator = Walker<ParticleRing, Particle>;
  using ConstIterator = Walker<const ParticleRing, const Particle>;

  explicit ParticleRing(std::size_t capacity = 0) : slots_(capacity) {}

  std::size_t size() const { return count_; }
  std::size_t capacity() const { return slots_.size(); }
  bool empty() const { return count_ == 0; }

  // The i-th particle from the oldest.
  Particle& operator[](std::size_t i) { return slots_[Slot(i)]; }
  const Particle& operator[](std::size_t i) const { return slots_[Slot(i)]; }
  // The slot of the i-th particle from the oldest: where it stays for its
  // whole life (unless a change of life time makes the ring close up).
  std::size_t SeatOf(std::size_t i) const { return Slot(i); }
  Particle& front() { return (*this)[0]; }
  const Particle& front() const { return (*this)[0]; }
  Particle& back() { return (*this)[count_ - 1]; }
  const Particle& back() const { return (*this)[count_ - 1]; }

  // Adds a particle at the back; when the ring is full it takes the oldest
  // one's slot. Not for a ring of capacity 0.
  void PushBack(const Particle& particle) {
    if (count_ == slots_.size()) {
      slots_[head_] = particle;
      head_ = Next(head_);
    } else {
      slots_[Slot(count_)] = particle;
      ++count_;
    }
  }

  // Adds `count` particles made by `make()` at the back, as PushBack does
  // one by one; written in runs, without a check per particle.
  template <typename Make>
  void PushBack(std::size_t count, Make make) {
    Particle* slots = slots_.data();
    const std::size_t capacity = slots_.size();
    std::size_t head = head_;
    std::size_t size = count_;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t slot = head + size;
      if (slot >= capacity) slot -= capacity;
      slots[slot] = make();
      if (size == capacity) {
        head = head + 1 == capacity ? 0 : head + 1;
      } else {
        ++size;
      }
    }
    head_ = head;
    count_ = size;
  }

  // Calls `visit(particle)` for every particle, slot by slot (not oldest
  // first: for work where the order does not matter).
  template <typename Visit>
  void ForEach(Visit visit) {
    Particle* slots = slots_.data();
    const std::size_t firstRun = std::min(count_, slots_.size() - head_);
    for (Particle* p = slots + head_; p != slots + head_ + firstRun; ++p) visit(*p);
    for (Particle* p = slots; p != slots + (count_ - firstRun); ++p) visit(*p);
  }

  // Ages every particle by `seconds` and removes those that have lived their
  // life, keeping the others in order.
  void Age(float seconds) {
    std::size_t expired = 0;
    ForEach([&](Particle& p) {
      p.age += seconds;
      if (p.age >= p.life) ++expired;
    });
    // Particles share their system's life time, so the expired ones are
    // usually the oldest: drop them from the front.
    while (count_ > 0 && expired > 0 && front().age >= front().life) {
      head_ = Next(head_);
      --count_;
      --expired;
    }
    if (expired > 0) Compact();
  }

  Iterator begin() { return {this, 0}; }
  Iterator end() { return {this, count_}; }
  ConstIterator begin() const { return {this, 0}; }
  ConstIterator end() const { return {this, count_}; }

 private:
  std::size_t Slot(std::size_t i) const {
    const std::size_t slot = head_ + i;
    return slot >= slots_.size() ? slot - slots_.size() : slot;
  }
  std::size_t Next(std::size_t slot) const { return slot + 1 == slots_.size() ? 0 : slot + 1; }

  // Removes expired particles from anywhere (after a change of life time).
  void Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const Particle& p = (*this)[i];
      if (p.age < p.life) (*this)[kept++] = p;
    }
    count_ = kept;
  }

  std::vector<Particle> slots_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
