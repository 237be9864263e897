// tolvenyx-scores: the world score table's server.
//   tolvenyx-scores --port 8080 --db sqlite:scores.sqlite
//   tolvenyx-scores --port 8080 --secret-file /etc/tolvenyx-scores/secret
//     --db "postgresql://scores@db.example/scores"
#include <signal.h>
#include <sys/resource.h>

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
    "  --connections-per-address N\n"
    "                      connections one address may hold open (default 16;\n"
    "                      0: no limit)\n"
    "  --idle-seconds N    close a connection that sends nothing this long\n"
    "                      (default 10)\n"
    "  --trusted-proxy ADDRESS...\n"
    "                      reverse proxies you run (numeric addresses): their\n"
    "                      requests name the client in X-Forwarded-For\n"
    "Each request is logged on standard output; /healthz and /metrics are for\n"
    "the operator.\n";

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
    } else if (arg == "--connections-per-address" && hasValue) {
      if (!ParseNumber(argv[++i], 0, 1'000'000, options.connectionsPerAddress)) {
        std::fprintf(stderr, "tolvenyx-scores: --connections-per-address wants 0 to 1000000\n");
        return 2;
      }
    } else if (arg == "--idle-seconds" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 3600, options.idleSeconds)) {
        std::fprintf(stderr, "tolvenyx-scores: --idle-seconds wants 1 to 3600\n");
        return 2;
      }
    } else if (arg == "--trusted-proxy" && hasValue) {
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
        const std::string proxy = argv[++i];
        if (CanonicalAddress(proxy).empty()) {
          std::fprintf(stderr, "tolvenyx-scores: --trusted-proxy wants numeric addresses, not %s\n",
                       proxy.c_str());
          return 2;
        }
        options.trustedProxies.push_back(proxy);
      }
      if (options.trustedProxies.empty()) {
        std::fprintf(stderr, "tolvenyx-scores: --trusted-proxy wants an address\n");
        return 2;
      }
    } else if (arg == "--behind-proxy") {
      // Believing X-Forwarded-For from anyone let clients pick their address.
      std::fprintf(stderr,
                   "tolvenyx-scores: --behind-proxy is gone; name the proxy with "
                   "--trusted-proxy ADDRESS\n");
      return 2;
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
  // Every open connection is a file: take all the system allows, not the
  // shell's usual 1024.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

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
