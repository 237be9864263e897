/*
 * Settles which score server the game uses and builds the addresses on it. The built-in default
 * comes first, then the environment variable, then the command line, each later one replacing the
 * earlier. Both given addresses pass through Choose, which accepts only what ScoreServerHost can
 * parse, so an unusable one brings a complaint and leaves the earlier choice standing.
 */
#include "online/score_server.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

bool HostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-';
}

bool ValidPort(std::string_view digits) {
  // The limit of five digits keeps std::stoi within range: "99999" is converted and then refused
  // by the range test below.
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const int port = std::stoi(std::string(digits));
  return port >= 1 && port <= 65535;
}

// Takes the address from `given` into `host` when it is usable.
void Choose(const char* given, const char* from, std::string& host, std::ostream& complaints) {
  // Null means that the variable is not set or the option was not given, which is no cause for
  // complaint.
  if (!given) return;
  if (const auto chosen = ScoreServerHost(given)) {
    host = *chosen;
  } else {
    complaints << "tolvenyx: ignoring the score server \"" << given << "\" from " << from
               << ": give a host name or address, with \":port\" if needed\n";
  }
}

}  // namespace

std::string ServerAddress(const ScoreServerSettings& server, const std::string& path) {
  return "http://" + server.host + path;
}

std::optional<std::string> ScoreServerHost(std::string_view address) {
  constexpr std::string_view kScheme = "http://";
  if (address.substr(0, kScheme.size()) == kScheme) address.remove_prefix(kScheme.size());
  if (!address.empty() && address.back() == '/') address.remove_suffix(1);
  if (address.empty() || address.size() > 255) return std::nullopt;

  std::string_view name = address;
  std::string_view port;
  // An IPv6 address stands in brackets because its own colons would otherwise look like the start
  // of a port. In "[::1]:8080" the inside is "::1" and the rest ":8080".
  if (address.front() == '[') {
    const std::size_t close = address.find(']');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    const std::string_view inside = address.substr(1, close - 1);
    if (!std::all_of(inside.begin(), inside.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ||
                 c == ':' || c == '.';
        })) {
      return std::nullopt;
    }
    const std::string_view rest = address.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !ValidPort(rest.substr(1)))) return std::nullopt;
    return std::string(address);
  }
  // Splits at the first colon, so a second one ends up in the port and is refused there.
  if (const std::size_t colon = address.find(':'); colon != std::string_view::npos) {
    name = address.substr(0, colon);
    port = address.substr(colon + 1);
    if (!ValidPort(port)) return std::nullopt;
  }
  if (name.empty() || name.front() == '-' || name.front() == '.' ||
      !std::all_of(name.begin(), name.end(), HostNameCharacter)) {
    return std::nullopt;
  }
  return std::string(address);
}

ScoreServerSettings ScoreServerFromCommandLine(int argc, const char* const* argv,
                                               std::ostream& complaints) {
  ScoreServerSettings settings = ScoreServerSettings::Defaults();
  Choose(std::getenv(kScoreServerVariable), kScoreServerVariable, settings.host, complaints);

  const std::string option = kScoreServerOption;
  const char* given = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == option) {
      if (i + 1 < argc) {
        // Steps over the address so that it is not read as an option itself. If the option is
        // repeated, the last one counts.
        given = argv[++i];
      } else {
        complaints << "tolvenyx: " << option << " needs an address\n";
      }
    } else if (arg.rfind(option + "=", 0) == 0) {
      // Points into argv, not into `arg`, which is gone after this turn of the loop.
      given = argv[i] + option.size() + 1;
    }
  }
  const std::string before = settings.host;
  Choose(given, option.c_str(), settings.host, complaints);
  // A host changed by the option is also put into the environment, in its reduced form, where
  // child processes inherit it.
  if (given && settings.host != before) setenv(kScoreServerVariable, settings.host.c_str(), 1);
  return settings;
}
