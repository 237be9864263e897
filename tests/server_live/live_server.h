// What scripts/score_server.sh hands to the tests that run against a real
// score server and store.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

// "127.0.0.1:PORT" of the running server.
inline std::string LiveServerHost() {
  const char* host = std::getenv("TOLVENYX_TEST_SCORE_SERVER");
  return host ? host : "";
}

// The store the server uses.
inline std::string LiveServerDb() {
  const char* db = std::getenv("TOLVENYX_TEST_SCORE_DB");
  return db ? db : "";
}

// An empty store of the same kind, for tests that use a store directly.
inline std::string LiveStore() {
  const char* store = std::getenv("TOLVENYX_TEST_STORE");
  return store ? store : "";
}

}  // namespace testsupport
