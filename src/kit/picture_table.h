// A table of pictures for the two facing directions (0 toward smaller x,
// 1 toward larger x), numbered from 1 within each direction.
#pragma once

#include <vector>

#include "engine/engine.h"

class PictureTable {
 public:
  PictureTable() = default;
  explicit PictureTable(int perDirection)
      : perDirection_(perDirection), pictures_(2 * perDirection) {}

  iHandle& operator()(int direction, int number) {
    return pictures_[direction * perDirection_ + number - 1];
  }
  iHandle operator()(int direction, int number) const {
    return pictures_[direction * perDirection_ + number - 1];
  }
  int PerDirection() const { return perDirection_; }
  // Direction 0 first, then direction 1.
  const std::vector<iHandle>& All() const { return pictures_; }

 private:
  int perDirection_ = 0;
  std::vector<iHandle> pictures_;
};
