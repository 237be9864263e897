/*
 * Reads the store on each call and, when it gives nothing, serves the rows of the last read that
 * succeeded, which the mutex guards.
 */
#include "table_cache.h"

#include <algorithm>

namespace {

std::vector<ScoreRow> First(const std::vector<ScoreRow>& rows, int limit) {
  // A negative limit becomes 0 before the cast, since -1 as a size_t would be huge and return
  // every row.
  const auto count = std::min(rows.size(), static_cast<std::size_t>(std::max(limit, 0)));
  return std::vector<ScoreRow>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

std::optional<std::vector<ScoreRow>> TableCache::Best(ScoreStore& store, int limit) {
  std::optional<std::vector<ScoreRow>> fresh = store.Best(rows_, RowFilter::kVerified);
  // Taken after the store has answered, so the lock is not held during the read.
  std::lock_guard lock(mutex_);
  if (fresh) last_ = std::move(fresh);
  if (!last_) return std::nullopt;
  return First(*last_, limit);
}
