#include "score_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"

bool IsPostgresAddress(const std::string& where) {
  return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0 ||
         where.find('=') != std::string::npos;
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where) {
  if (IsPostgresAddress(where)) return std::make_unique<PostgresStore>(where);
  return std::make_unique<SqliteStore>(where);
}
