// Stands in for the playback program in the server's tests. The folder it
// is given with --game-dir says what it does:
//   count     (or none) plays a pretend game: 10 points for every frame in
//             which a key is held, and answers as the real program does
//   spin      burns CPU time without end
//   allocate  takes memory without end
//   sleep     waits without end, using nothing
//   flood     prints without end
//   crash     aborts
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay/recording.h"

namespace {

int PlayPretendGame(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const replay::DecodedRecording decoded = replay::DecodeRecording(bytes);
  if (!decoded.recording) {
    std::printf("%s\n", decoded.problem.c_str());
    return 1;
  }
  long score = 0;
  for (const replay::RecordedFrame& frame : decoded.recording->frames) {
    if (frame.keysHeld.any()) score += 10;
  }
  std::printf("level 1 score %ld frames %zu\n", score, decoded.recording->frames.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = "count";
  int at = 1;
  if (argc > 2 && std::strcmp(argv[1], "--game-dir") == 0) {
    mode = argv[2];
    at = 3;
  }
  if (at != argc - 1) return 2;
  if (mode == "spin") {
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
  } else if (mode == "allocate") {
    std::vector<char*> kept;
    for (;;) {
      char* block = new char[1 << 20];
      std::memset(block, 1, 1 << 20);
      kept.push_back(block);
    }
  } else if (mode == "sleep") {
    for (;;) pause();
  } else if (mode == "flood") {
    for (;;) std::fputs("level 1 score 10 frames 1\n", stdout);
  } else if (mode == "crash") {
    std::abort();
  }
  return PlayPretendGame(argv[at]);
}
