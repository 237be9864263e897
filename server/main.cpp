// tolvenyx-scores: the world score table's server.
//   tolvenyx-scores --port 8080 --db sqlite:scores.sqlite
//   tolvenyx-scores --port 8080 --secret-file /etc/tolvenyx-scores/secret
//     --db "postgresql://scores@db.example/scores"
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "score_service.h"
#include "score_store.h"
#include "server_secret.h"

namespace {

constexpr const char* kUsage =
    "Usage: tolvenyx-scores --db STORE [options]\n"
    "  --db STORE          sqlite:FILE (made when missing), or PostgreSQL as\n"
    "                      postgresql://... or postgresql:KEY=VALUE...; a bare\n"
    "                      FILE without \"=\" is an SQLite file too\n"
    "  --secret-file PATH  the key that signs one-time values, made when missing\n"
    "                      (default: STORE's file with \".secret\" added for\n"
    "                      SQLite; TOLVENYX_SCORES_SECRET may hold it instead);\n"
    "                      every server on one PostgreSQL table needs the same one\n"
    "  --port N            port to listen on (default 8080; 0 picks a free one)\n"
    "  --listen ADDRESS    address to listen on (default 0.0.0.0)\n"
    "  --threads N         requests served at once (default 16)\n"
    "  --flood-limit N     requests per minute from one address before it is\n"
    "                      turned away for ten minutes (default 120; 0: no limit)\n"
    "  --behind-proxy      take the client's address from X-Forwarded-For\n"
    "                      (only when a reverse proxy you run sets it)\n";

bool ParseNumber(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ServiceOptions options;
  std::string db;
  std::string secretFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--db" && hasValue) {
      db = argv[++i];
    } else if (arg == "--secret-file" && hasValue) {
      secretFile = argv[++i];
    } else if (arg == "--port" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 65535, options.port)) {
        std::fprintf(stderr, "tolvenyx-scores: --port wants 0 to 65535\n");
        return 2;
      }
    } else if (arg == "--listen" && hasValue) {
      options.listen = argv[++i];
    } else if (arg == "--threads" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 1024, options.threads)) {
        std::fprintf(stderr, "tolvenyx-scores: --threads wants 1 to 1024\n");
        return 2;
      }
    } else if (arg == "--flood-limit" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 1'000'000, options.floodPerMinute)) {
        std::fprintf(stderr, "tolvenyx-scores: --flood-limit wants 0 to 1000000\n");
        return 2;
      }
    } else if (arg == "--behind-proxy") {
      options.behindProxy = true;
    } else {
      std::fprintf(stderr, "tolvenyx-scores: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (db.empty()) {
    std::fprintf(stderr, "tolvenyx-scores: --db is required\n%s", kUsage);
    return 2;
  }

  // SIGINT and SIGTERM end the server through a thread of their own, so
  // that the stop does not run inside a signal handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<ScoreStore> store;
  try {
    store = OpenScoreStore(db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvenyx-scores: %s\n", e.what());
    return 1;
  }
  const bool postgres = IsPostgresAddress(db);
  try {
    options.secret =
        ServerSecret(secretFile, postgres ? "" : ParseStoreAddress(db)->target + ".secret");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvenyx-scores: %s\n", e.what());
    return 1;
  }
  if (options.secret.empty()) {
    std::fprintf(stderr,
                 "tolvenyx-scores: no --secret-file: this server's one-time values are good on "
                 "this server only and until it stops\n");
  }
  ScoreService service(options, std::move(store));
  const int port = service.Bind();
  if (port < 0) {
    std::fprintf(stderr, "tolvenyx-scores: cannot listen on %s:%d\n", options.listen.c_str(),
                 options.port);
    return 1;
  }
  // The connection string may hold a password: it is not repeated here.
  std::printf("tolvenyx-scores: listening on %s:%d, scores in %s\n", options.listen.c_str(), port,
              postgres ? "PostgreSQL" : db.c_str());
  std::fflush(stdout);

  std::thread stopper([&service, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    service.Stop();
  });
  const bool served = service.Run();
  if (!served) {
    std::fprintf(stderr, "tolvenyx-scores: serving failed\n");
    pthread_kill(stopper.native_handle(), SIGTERM);
  }
  stopper.join();
  return served ? 0 : 1;
}
