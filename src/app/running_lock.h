// One running game per folder of stored files. Two copies on one folder
// would each keep their own high-score table in memory and overwrite each
// other's files, so a second start refuses.
//
// The lock is an advisory lock on a file in the saves folder, held on an
// open file: the kernel lets go of it when the game ends however it ends, so
// a killed game never leaves the folder blocked. The game's own restart
// keeps the open file across the new start of the program, so no other copy
// can slip in between.
#pragma once

#include <string>

class RunningLock {
 public:
  enum class Outcome { kTaken, kHeldElsewhere, kFailed };

  RunningLock() = default;
  ~RunningLock();
  RunningLock(const RunningLock&) = delete;
  RunningLock& operator=(const RunningLock&) = delete;

  // Takes the lock of the folder `dataFolder` (the saves folder's data/),
  // or finds it already held by this process (inherited from the restart
  // that started it).
  Outcome Take(const std::string& dataFolder);
  // Lets the lock pass to the program that the next exec starts.
  void KeepAcrossRestart();

 private:
  int descriptor_ = -1;
};
