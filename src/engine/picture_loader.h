// Pictures decoded ahead of their first draw, on a worker thread.
//
// Decoding a PNG and halving it to the output's density is most of what a
// picture costs; only the texture itself must be made on the frame thread.
// A picture handed to the loader while a screen or a level is being built is
// decoded by the worker in the frames after, a little each frame, so that the
// build shows its first frame without paying for pictures it does not show
// yet. A picture wanted before the worker got to it is decoded at once by
// the one who wants it; one the worker has begun is waited for.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/picture_density.h"

namespace engine {

// A picture's pixels at one density, ready to become a texture.
struct DecodedPicture {
  bool ok = false;
  // The stored size, before halving.
  int width = 0;
  int height = 0;
  ArgbPixels pixels;
  PictureBounds bounds;
};

// Decodes PNG or JPEG bytes and halves them `halvings` times; not ok for
// anything that is no picture or a damaged one.
DecodedPicture DecodePicturePixels(const std::vector<std::uint8_t>& bytes, int halvings);

class PictureLoader {
 public:
  // One picture's decoding, shared by the picture and the loader.
  class Job {
   private:
    friend class PictureLoader;
    enum class State { kWaiting, kWorking, kDone, kTaken };
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    int halvings_ = 0;
    State state_ = State::kWaiting;
    DecodedPicture result_;
  };

  // `cpuMsPerFrame`: how much of its own processor time the worker spends
  // after each presented frame before it waits for the next one.
  explicit PictureLoader(double cpuMsPerFrame);
  ~PictureLoader();
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Queues `bytes` to be decoded at `halvings`. The worker starts on it only
  // after the next presented frame.
  std::shared_ptr<Job> Add(std::shared_ptr<const std::vector<std::uint8_t>> bytes, int halvings);

  // A frame was presented: the pictures queued until now may be decoded,
  // within the worker's share of the next frame.
  void FramePresented();

  // Whether the worker has finished `job`.
  bool Done(const Job& job);

  // The job's pixels, once: taken from the worker when it is done, waited
  // for while it works on it, and decoded here when it has not begun.
  DecodedPicture Take(Job& job);

 private:
  void Work();

  const double cpuMsPerFrame_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Queued in the frame being built; released to the worker once it shows.
  std::vector<std::shared_ptr<Job>> incoming_;
  std::deque<std::shared_ptr<Job>> released_;
  // Counts presented frames, so that the worker knows when a new share of
  // processor time begins.
  std::uint64_t frames_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
