#include "online/score_server.h"

std::string ServerAddress(const ScoreServerSettings& server, const std::string& path) {
  return "http://" + server.host + path;
}
