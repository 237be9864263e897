/*
 * Runs a table of store addresses through ParseStoreAddress and compares the kind and target that
 * come out. An address it refuses is also handed to OpenScoreStore, which has to throw for it. For
 * an accepted one, IsPostgresAddress must agree with the parsed kind.
 */
#include <gtest/gtest.h>

#include "score_store.h"

namespace {

TEST(StoreAddressTest, ThePrefixSaysWhichStoreAndANameWithEqualsNeedsOne) {
  using Kind = StoreAddress::Kind;
  struct Case {
    const char* given;
    bool named;
    Kind kind;
    const char* target;
  };
  const Case cases[] = {
      {"scores.sqlite", true, Kind::kSqlite, "scores.sqlite"},
      {"/var/lib/scores/table.db", true, Kind::kSqlite, "/var/lib/scores/table.db"},
      {"sqlite:scores.sqlite", true, Kind::kSqlite, "scores.sqlite"},
      {"sqlite:a=b.sqlite", true, Kind::kSqlite, "a=b.sqlite"},
      {"sqlite:postgresql://x", true, Kind::kSqlite, "postgresql://x"},
      {"postgresql://scores@db.example/scores", true, Kind::kPostgres,
       "postgresql://scores@db.example/scores"},
      {"postgres://db.example/scores", true, Kind::kPostgres, "postgres://db.example/scores"},
      {"postgresql:host=127.0.0.1 port=5432 dbname=scores", true, Kind::kPostgres,
       "host=127.0.0.1 port=5432 dbname=scores"},
      {"postgresql:dbname=scores", true, Kind::kPostgres, "dbname=scores"},
      // Once a connection string; now neither, rather than an empty new file.
      {"host=127.0.0.1 dbname=scores", false, Kind::kSqlite, ""},
      {"a=b.sqlite", false, Kind::kSqlite, ""},
      {"sqlite:", false, Kind::kSqlite, ""},
      {"postgresql:", false, Kind::kSqlite, ""},
      {"", false, Kind::kSqlite, ""},
  };
  for (const Case& c : cases) {
    const std::optional<StoreAddress> address = ParseStoreAddress(c.given);
    ASSERT_EQ(address.has_value(), c.named) << c.given;
    if (!address) {
      EXPECT_THROW(OpenScoreStore(c.given), std::runtime_error) << c.given;
      continue;
    }
    EXPECT_EQ(address->kind, c.kind) << c.given;
    EXPECT_EQ(address->target, c.target) << c.given;
    EXPECT_EQ(IsPostgresAddress(c.given), c.kind == Kind::kPostgres) << c.given;
  }
}

}  // namespace
