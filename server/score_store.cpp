/*
 * Turns the name given for a store into an open store, and supplies the words and SQL fragments
 * that go with verification states. OpenScoreStore and IsPostgresAddress both go through
 * ParseStoreAddress, so they cannot disagree about what a name means. Nothing here keeps state
 * between calls.
 */
#include "score_store.h"

#include <stdexcept>

#include "postgres_store.h"
#include "sqlite_store.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

const char* VerificationName(Verification verification) {
  switch (verification) {
    case Verification::kNone:
      return "none";
    case Verification::kPending:
      return "pending";
    case Verification::kVerified:
      return "verified";
    case Verification::kRefused:
      return "refused";
  }
  return "none";
}

std::optional<Verification> VerificationNamed(const std::string& name) {
  // Compares against VerificationName itself, so the two directions use the same words; a new
  // state must be added to this list as well as to the switch.
  for (const Verification v : {Verification::kNone, Verification::kPending, Verification::kVerified,
                               Verification::kRefused}) {
    if (name == VerificationName(v)) return v;
  }
  return std::nullopt;
}

std::optional<StoreAddress> ParseStoreAddress(const std::string& where) {
  using Kind = StoreAddress::Kind;
  constexpr std::string_view kSqlite = "sqlite:";
  constexpr std::string_view kPostgres = "postgresql:";
  std::optional<StoreAddress> address;
  if (StartsWith(where, "postgresql://") || StartsWith(where, "postgres://")) {
    address = StoreAddress{Kind::kPostgres, where};
  } else if (StartsWith(where, kPostgres.data())) {
    address = StoreAddress{Kind::kPostgres, where.substr(kPostgres.size())};
  } else if (StartsWith(where, kSqlite.data())) {
    address = StoreAddress{Kind::kSqlite, where.substr(kSqlite.size())};
  } else if (where.find('=') == std::string::npos) {
    address = StoreAddress{Kind::kSqlite, where};
  }
  // An empty name, or a bare sqlite: or postgresql:, ends here with no target and so names no
  // store.
  if (address && address->target.empty()) address.reset();
  return address;
}

bool IsPostgresAddress(const std::string& where) {
  const auto address = ParseStoreAddress(where);
  return address && address->kind == StoreAddress::Kind::kPostgres;
}

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& where) {
  const auto address = ParseStoreAddress(where);
  if (!address) {
    // The name is not repeated: it may hold a password.
    throw std::runtime_error(
        "no store named: give sqlite:FILE, postgresql:KEY=VALUE... or postgresql://...; "
        "a name with \"=\" needs its sqlite: or postgresql: in front");
  }
  if (address->kind == StoreAddress::Kind::kPostgres) {
    return std::make_unique<PostgresStore>(address->target);
  }
  return std::make_unique<SqliteStore>(address->target);
}

const char* RowFilterClause(RowFilter filter) {
  switch (filter) {
    case RowFilter::kAll:
      return "";
    case RowFilter::kVerified:
      // The quoted word must match what VerificationName gives for kVerified, since that is what
      // SetVerification writes.
      return "WHERE verification = 'verified' ";
    case RowFilter::kUnverified:
      return "WHERE verification <> 'verified' ";
  }
  return "";
}
