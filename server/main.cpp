// tolvenyx-scores: the world score table's server.
//   tolvenyx-scores --port 8080 --db sqlite:scores.sqlite
//   tolvenyx-scores --port 8080 --secret-file /etc/tolvenyx-scores/secret
//     --db "postgresql://scores@db.example/scores"
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "playback_queue.h"
#include "score_service.h"
#include "score_store.h"
#include "server_secret.h"

namespace {

// The text is one fixed literal, so a default, range or option changed in the code below has to be
// changed here by hand. It goes to standard output for --help, and to standard error with exit
// code 2 for an unknown option or a missing --db.
constexpr const char* kUsage =
    "Usage: tolvenyx-scores --db STORE [options]\n"
    "       tolvenyx-scores --db STORE --remove ID | --recheck [--verifier PATH]\n"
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
    "  --verifier PATH     the program that plays a recording back (default:\n"
    "                      tolvenyx-verify beside this program, when it is there);\n"
    "                      without one, recordings are kept and stay pending\n"
    "  --game-dir DIR      the game's folder, handed to the verifier\n"
    "  --verify-workers N  recordings played back at once (default 2)\n"
    "Operator commands (they run and exit):\n"
    "  --remove ID         takes record ID off the table\n"
    "  --recheck           plays every stored recording again and marks each\n"
    "                      record verified or refused anew\n"
    "Each request is logged on standard output; /healthz and /metrics are for\n"
    "the operator.\n";

// Accepts only text that strtol reads to its very end: "80x" stops at the x and is refused, and ""
// is caught by the test on its first character. A number too big for long comes back clamped to
// the largest long and so fails the range test. On failure `out` keeps its old value.
bool ParseNumber(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// tolvenyx-verify in the same folder as this program, when it is there.
std::string VerifierBesideUs() {
  std::error_code error;
  // The kernel's link gives the real path of the running program, so the search works whatever the
  // current folder is and however the program was called. A failure here, or a file that may not
  // be executed, gives "", which main treats as having no verifier.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  const std::filesystem::path beside = self.parent_path() / "tolvenyx-verify";
  return access(beside.c_str(), X_OK) == 0 ? beside.string() : "";
}

// The result is the process's exit code: 2 for text that is no record number, 1 when the store
// removed nothing, 0 when the record is gone. Text with anything after the digits is refused, so
// "12abc" does not remove record 12.
int RemoveRecord(ScoreStore& store, const std::string& text) {
  char* end = nullptr;
  const long long id = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || id <= 0) {
    std::fprintf(stderr, "tolvenyx-scores: --remove wants a record's number\n");
    return 2;
  }
  if (!store.Remove(id)) {
    std::fprintf(stderr, "tolvenyx-scores: there is no record %lld\n", id);
    return 1;
  }
  std::printf("tolvenyx-scores: record %lld removed\n", id);
  return 0;
}

// Plays every stored recording again with `workers` playbacks at once.
int Recheck(ScoreStore& store, const PlaybackOptions& options) {
  if (options.verifier.empty()) {
    std::fprintf(stderr, "tolvenyx-scores: --recheck needs --verifier\n");
    return 2;
  }
  // No list at all means the store failed, while an empty list is a good answer: the run then
  // reports three zeros and exits with 0.
  const auto ids = store.WithRecordings();
  if (!ids) {
    std::fprintf(stderr, "tolvenyx-scores: the store did not answer\n");
    return 1;
  }
  PlaybackQueue playback(options, store);
  // The workers share this index. The atomic increment hands out each position once, so no
  // recording is played twice in a run. With three ids and two workers, positions 0 to 2 are
  // played and each worker ends on the first position past the end, 3 or 4.
  std::atomic<std::size_t> next{0};
  std::atomic<int> verified{0}, refused{0}, left{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < std::max(1, options.workers); ++w) {
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < ids->size();) {
        const auto verdict = playback.Play((*ids)[i]);
        // The nested choice picks which counter to raise: `left` when there was no verdict,
        // otherwise `verified` or `refused` by what the verdict says.
        ++(!verdict ? left : verdict->verified ? verified : refused);
      }
    });
  }
  // The threads use this function's locals by reference, so they must be joined before the totals
  // are read and before the function returns.
  for (std::thread& t : workers) t.join();
  std::printf("tolvenyx-scores: %d verified, %d refused, %d left as they were\n", verified.load(),
              refused.load(), left.load());
  // Recordings without a verdict make the exit code 1, so a script can tell an incomplete run from
  // a full one. Refused recordings do not: they were decided.
  return left.load() == 0 ? 0 : 1;
}

}  // namespace

// The order is: read the options, block the stop signals, raise the file limit, open the store,
// run an operator command if one was given, and only then find the secret, bind and serve. Exit
// code 2 means a wrong command line and 1 a failure afterwards.
int main(int argc, char** argv) {
  ServiceOptions options;
  std::string db;
  std::string secretFile;
  std::string removeId;
  bool recheck = false;
  bool verifierGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each option that takes a value tests this, so one standing last without its value matches no
    // branch and ends up reported as an unknown option.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if ((arg == "--db" || arg == "--store") && hasValue) {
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
      // Takes addresses up to the next argument that starts with "--": "--trusted-proxy A B --port
      // 80" adds A and B and leaves --port to the outer loop. The option may be repeated, as the
      // addresses are appended.
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
        const std::string proxy = argv[++i];
        if (CanonicalAddress(proxy).empty()) {
          std::fprintf(stderr, "tolvenyx-scores: --trusted-proxy wants numeric addresses, not %s\n",
                       proxy.c_str());
          return 2;
        }
        options.trustedProxies.push_back(proxy);
      }
      // The list can be empty here when the argument after --trusted-proxy is itself an option,
      // because the loop above then takes nothing.
      if (options.trustedProxies.empty()) {
        std::fprintf(stderr, "tolvenyx-scores: --trusted-proxy wants an address\n");
        return 2;
      }
    } else if (arg == "--verifier" && hasValue) {
      options.playback.verifier = argv[++i];
      // Kept apart from the path itself, so that an explicit empty --verifier "" turns playback
      // off instead of starting the search beside this program.
      verifierGiven = true;
    } else if (arg == "--game-dir" && hasValue) {
      options.playback.gameDir = argv[++i];
    } else if (arg == "--verify-workers" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 64, options.playback.workers)) {
        std::fprintf(stderr, "tolvenyx-scores: --verify-workers wants 1 to 64\n");
        return 2;
      }
    } else if (arg == "--remove" && hasValue) {
      removeId = argv[++i];
    } else if (arg == "--recheck") {
      recheck = true;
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
  // This has to come before any thread is started, since threads inherit the mask. A thread with
  // these signals unblocked could receive one, and its default action would end the process
  // without a call to Stop. Forked children inherit the mask too, which is why BecomeChild clears
  // it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a socket or pipe whose other end is closed then fails with an error instead of
  // ending the whole server.
  signal(SIGPIPE, SIG_IGN);
  // Every open connection is a file: take all the system allows, not the
  // shell's usual 1024.
  rlimit files{};
  // Only the soft limit is raised, up to the hard one, which needs no privilege. If that fails,
  // the server goes on with the limit it had.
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
  // Decided before the operator commands because --recheck needs a verifier as well.
  if (!verifierGiven) options.playback.verifier = VerifierBesideUs();
  // Both commands return before a secret is looked up or a port is opened. When both are given,
  // --remove wins and --recheck is not run.
  if (!removeId.empty()) return RemoveRecord(*store, removeId);
  if (recheck) return Recheck(*store, options.playback);
  if (options.playback.verifier.empty()) {
    std::fprintf(stderr,
                 "tolvenyx-scores: no --verifier: recordings are kept but not played back, and "
                 "no record becomes verified\n");
  }
  const bool postgres = IsPostgresAddress(db);
  try {
    // An SQLite store's default secret file lies beside the database: scores.sqlite gives
    // scores.sqlite.secret. A PostgreSQL store has no such file, so the default passed on is
    // empty.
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
  // The store moves into the service, and `store` is null from here on.
  ScoreService service(options, std::move(store));
  // Binding comes before the message below so that it can name the actual port, which differs from
  // options.port when --port 0 asked for a free one.
  const int port = service.Bind();
  if (port < 0) {
    std::fprintf(stderr, "tolvenyx-scores: cannot listen on %s:%d\n", options.listen.c_str(),
                 options.port);
    return 1;
  }
  // The connection string may hold a password: it is not repeated here.
  std::printf("tolvenyx-scores: listening on %s:%d, scores in %s\n", options.listen.c_str(), port,
              postgres ? "PostgreSQL" : db.c_str());
  // Standard output is usually buffered in full when it is not a terminal, and Run does not return
  // for as long as the server lives. Without the flush, a program waiting to read the port might
  // not see it.
  std::fflush(stdout);

  std::thread stopper([&service, stopSignals] {
    int signal = 0;
    // Takes a blocked SIGINT or SIGTERM off the pending signals, or waits for one. Stop then runs
    // as ordinary code in this thread, free to lock mutexes, which a signal handler could not
    // safely do.
    sigwait(&stopSignals, &signal);
    service.Stop();
  });
  const bool served = service.Run();
  if (!served) {
    std::fprintf(stderr, "tolvenyx-scores: serving failed\n");
    // When Run fails by itself, the stopper may still be waiting for a signal, and the join below
    // would hang. This sends it one, which its sigwait takes like any other.
    pthread_kill(stopper.native_handle(), SIGTERM);
  }
  // The stopper holds a reference to `service`, so it must have ended before main returns and the
  // service is destroyed.
  stopper.join();
  return served ? 0 : 1;
}
