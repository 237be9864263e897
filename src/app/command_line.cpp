/*
 * Turns the program's arguments into a CommandLine with getopt_long, stopping at the first fault
 * with a message for the player. Help and version are only noted here, and the caller acts on
 * them.
 */
#include "app/command_line.h"

#include <getopt.h>

namespace {

// Options without a short letter count up from 256, above any character code, so they cannot
// collide with 'h', 'V' or the ':' and '?' that getopt_long returns for faults.
enum Option : int {
  kHelp = 'h',
  kVersion = 'V',
  kWindow = 256,
  kFullScreen,
  kDataDir,
  kScoreServer,
  kReplay,
};

// The null flag pointers make getopt_long return the last column, and the row of zeros ends the
// table.
const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"window", no_argument, nullptr, kWindow},
    {"full-screen", no_argument, nullptr, kFullScreen},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"score-server", required_argument, nullptr, kScoreServer},
    {"replay", required_argument, nullptr, kReplay},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

std::string CommandLineHelp() {
  return "Usage: tolvenyx [OPTION]...\n"
         "A 2D arcade platform game: collect every diamond before the time runs out.\n"
         "\n"
         "  --window            play in a window this time\n"
         "  --full-screen       play in full screen this time\n"
         "  --data-dir FOLDER   keep settings, scores and the saved level in FOLDER\n"
         "                      (default: the game's own folder when it is writable,\n"
         "                      else $XDG_DATA_HOME/tolvenyx or ~/.local/share/tolvenyx)\n"
         "  --score-server ADDRESS\n"
         "                      send records to the world table at ADDRESS (host or\n"
         "                      host:port; default: $TOLVENYX_SCORE_SERVER, else the\n"
         "                      publisher's server)\n"
         "  --replay FILE       watch the game recorded in FILE (P or Space: pause,\n"
         "                      F: four times as fast, Escape: leave)\n"
         "  -h, --help          print this help and leave\n"
         "  -V, --version       print the version and leave\n";
}

// `error` must not be null: each failing path writes through it, and success leaves it untouched.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments,
                                            std::string* error) {
  // getopt_long works on a writable argv and keeps its place in globals.
  std::vector<std::string> copies = arguments;
  // getopt_long takes the first entry for the program's name and skips it, so an empty list still
  // needs one.
  if (copies.empty()) copies.push_back("tolvenyx");
  // These pointers, and later optarg, point into `copies`, which must not change from here on.
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());
  // Zero makes getopt start a new scan, so a second call in the same process does not go on where
  // the first one ended. With opterr at 0 it prints nothing itself.
  optind = 0;
  opterr = 0;

  CommandLine line;
  for (;;) {
    // Before the first call optind is still 0, but the first argument read is number 1.
    const int before = optind == 0 ? 1 : optind;
    // The "+" stops the scan at the first word that is no option, and the ":" makes a missing
    // value come back as ':' instead of '?'.
    const int option = getopt_long(argc, argv.data(), "+:hV", kOptions, nullptr);
    if (option == -1) break;
    switch (option) {
      case kHelp:
        line.help = true;
        break;
      case kVersion:
        line.version = true;
        break;
      case kWindow:
        line.display = CommandLine::Display::kWindow;
        break;
      case kFullScreen:
        line.display = CommandLine::Display::kFullScreen;
        break;
      case kDataDir:
        // getopt_long accepts "--data-dir=" as a value of no letters, so the empty case is caught
        // here.
        if (optarg[0] == '\0') {
          *error = "tolvenyx: --data-dir needs a folder\nTry 'tolvenyx --help' for the options.";
          return std::nullopt;
        }
        line.dataFolder = optarg;
        // Option and value are kept as two arguments. If the option is repeated, both pairs are
        // kept in order, and the last one wins again after a restart.
        line.kept.push_back("--data-dir");
        line.kept.push_back(optarg);
        break;
      case kReplay:
        if (optarg[0] == '\0') {
          *error = "tolvenyx: --replay needs a file\nTry 'tolvenyx --help' for the options.";
          return std::nullopt;
        }
        line.replayFile = optarg;
        break;
      case kScoreServer:
        // The score settings read the address from the arguments themselves,
        // and keep it for restarts.
        break;
      default: {
        // The argument being read when the fault was found, for the message.
        const std::string given = before < argc ? copies[before] : "";
        // optopt stays 0 for an unknown long option but holds the option's code when a value was
        // given to one that takes none. So "--help=x" takes no value, "--foo" is unknown, and
        // "-hx" is reported as -x alone.
        const bool longForm = given.rfind("--", 0) == 0;
        if (option == ':') {
          *error = "tolvenyx: " + given + " needs a value";
        } else if (longForm && optopt != 0) {
          *error = "tolvenyx: " + given + " takes no value";
        } else if (longForm || optopt == 0) {
          *error = "tolvenyx: unknown option " + given;
        } else {
          *error = std::string("tolvenyx: unknown option -") + static_cast<char>(optopt);
        }
        *error += "\nTry 'tolvenyx --help' for the options.";
        return std::nullopt;
      }
    }
  }
  // With "--window game" the scan stops at optind 2 of 3, and "game" is refused. Words after a
  // bare "--" end up here too.
  if (optind < argc) {
    *error = std::string("tolvenyx: unexpected argument '") + argv[optind] +
             "'\nTry 'tolvenyx --help' for the options.";
    return std::nullopt;
  }
  return line;
}
