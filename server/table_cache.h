// The world table's best verified rows as last read from the store, so that the
// world page and the JSON list are still served while the store is away.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "score_store.h"

class TableCache {
 public:
  // Keeps the best `rows` rows.
  explicit TableCache(int rows) : rows_(rows) {}

  // The best `limit` rows (at most the kept number): fresh from the store
  // when it answers, else the last good copy; nothing when there is none.
  std::optional<std::vector<ScoreRow>> Best(ScoreStore& store, int limit);

 private:
  const int rows_;
  std::mutex mutex_;
  std::optional<std::vector<ScoreRow>> last_;
};
