/*
 * Turns PNG and JPEG bytes into halved ARGB pixels with their visible bounds, either on a worker
 * thread or on the thread that asks for them. A job goes from incoming_ to released_ when a frame
 * is presented, and the worker decodes it from there while its share of processor time lasts. One
 * mutex guards the queues, the frame count and the job states, and is let go during decoding. The
 * state of a job decides who decodes it, so the worker and Take never both do.
 */
#include "engine/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <ctime>

#include "engine/picture_header.h"

namespace engine {

namespace {

bool IsPng(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// JPEG pictures, through SDL_image.
SDL_Surface* DecodeSurface(const std::vector<std::uint8_t>& bytes) {
  if (!IsJpeg(bytes)) return nullptr;
  // A header claiming a size beyond any picture's is damaged: refused before
  // the decoder allocates for it.
  if (!DeclaredPictureSize(bytes.data(), bytes.size())) return nullptr;
  // The stream reads from bytes without copying them. The decoded surface has its own pixels, so
  // the stream can be closed right after loading.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return nullptr;
  SDL_Surface* decoded = IMG_LoadJPG_RW(stream);
  SDL_RWclose(stream);
  if (decoded == nullptr) return nullptr;
  // Colour pictures come as 3 bytes a pixel; anything else (grey) is turned
  // into 4 first.
  if (decoded->format->format == SDL_PIXELFORMAT_RGB24 ||
      decoded->format->format == SDL_PIXELFORMAT_RGBA32) {
    return decoded;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  // The first surface is freed whether or not the conversion worked. A failed conversion comes
  // back as null, which the caller treats like a failed decode.
  SDL_FreeSurface(decoded);
  return converted;
}

// Processor time of the calling thread alone: it stands still while the thread sleeps or waits, so
// waiting does not use up the worker's share.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

DecodedPicture DecodePicturePixels(const std::vector<std::uint8_t>& bytes, int halvings) {
  DecodedPicture picture;
  if (IsPng(bytes)) {
    // libpng straight into a buffer the thread keeps: a fresh buffer for
    // each picture (as a decoded SDL surface is) costs as much in zeroing
    // and page faults as the decoding itself.
    if (!DeclaredPictureSize(bytes.data(), bytes.size())) return picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
      return picture;
    }
    // Opaque pictures as 3 bytes a pixel, the others (and any with a
    // see-through colour) as 4.
    const bool seeThrough = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format between begin and finish makes libpng convert palette, grey or 16-bit
    // pictures to 8 bits a channel, in the byte order ShrinkPicture reads.
    image.format = seeThrough ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    thread_local std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>> decoded;
    // The buffer only grows, to the largest picture this thread has decoded. Being per thread it
    // needs no lock, and ShrinkPicture has copied the pixels out before the next decode overwrites
    // them.
    decoded.resize(std::max<std::size_t>(decoded.size(), PNG_IMAGE_SIZE(image)));
    // A row stride of 0 means rows without padding, which matches the PNG_IMAGE_ROW_STRIDE given
    // to ShrinkPicture as the pitch.
    if (png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr) == 0) {
      png_image_free(&image);
      return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels =
        ShrinkPicture(decoded.data(), picture.width, picture.height,
                      static_cast<int>(PNG_IMAGE_ROW_STRIDE(image)), seeThrough ? 4 : 3, halvings);
  } else {
    SDL_Surface* decoded = DecodeSurface(bytes);
    if (decoded == nullptr) return picture;
    picture.width = decoded->w;
    picture.height = decoded->h;
    SDL_LockSurface(decoded);
    // The surface's own pitch is passed because SDL may pad its rows: 5 pixels of 3 bytes take 15
    // bytes but can occupy 16.
    picture.pixels =
        ShrinkPicture(static_cast<const std::uint8_t*>(decoded->pixels), decoded->w, decoded->h,
                      decoded->pitch, decoded->format->BytesPerPixel, halvings);
    SDL_UnlockSurface(decoded);
    SDL_FreeSurface(decoded);
  }
  picture.bounds = MeasureBounds(picture.pixels);
  picture.ok = true;
  return picture;
}

// worker_ is declared last, so the mutex, the queues and the counters exist before the new thread
// enters Work.
PictureLoader::PictureLoader(double cpuMsPerFrame)
    : cpuMsPerFrame_(cpuMsPerFrame), worker_([this] { Work(); }) {}

// The worker finishes a decode it has begun before join returns; jobs still queued are dropped.
PictureLoader::~PictureLoader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

std::shared_ptr<PictureLoader::Job> PictureLoader::Add(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, int halvings) {
  auto job = std::make_shared<Job>();
  job->bytes_ = std::move(bytes);
  job->halvings_ = halvings;
  const std::lock_guard lock(mutex_);
  incoming_.push_back(job);
  return job;
}

void PictureLoader::FramePresented() {
  {
    const std::lock_guard lock(mutex_);
    released_.insert(released_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
    // Counted even when nothing was queued, since jobs left over from earlier frames need a new
    // share too.
    ++frames_;
  }
  changed_.notify_all();
}

bool PictureLoader::Done(const Job& job) {
  const std::lock_guard lock(mutex_);
  return job.state_ == Job::State::kDone;
}

DecodedPicture PictureLoader::Take(Job& job) {
  std::unique_lock lock(mutex_);
  // Only a job in the worker's hands is waited for; one still waiting in a queue passes straight
  // through.
  changed_.wait(lock, [&] { return job.state_ != Job::State::kWorking; });
  const Job::State state = job.state_;
  // Marked under the lock before decoding here, so that the worker skips the job when it reaches
  // it. A second Take gets an empty picture that is not ok.
  job.state_ = Job::State::kTaken;
  if (state == Job::State::kDone) return std::move(job.result_);
  if (state == Job::State::kTaken) return {};
  lock.unlock();
  return DecodePicturePixels(*job.bytes_, job.halvings_);
}

void PictureLoader::Work() {
  std::unique_lock lock(mutex_);
  std::uint64_t shareFrame = 0;
  double shareStart = ThreadCpuMs();
  const auto mayWork = [&] {
    if (released_.empty()) return false;
    // Checked before a job, not during it, so the last one may overrun. With a share of 2 ms and
    // pictures of 1.5 ms, the second starts at 1.5, ends at 3, and the third waits for the next
    // frame.
    return frames_ != shareFrame || ThreadCpuMs() - shareStart < cpuMsPerFrame_;
  };
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || mayWork(); });
    if (stopping_) return;
    if (frames_ != shareFrame) {
      shareFrame = frames_;
      shareStart = ThreadCpuMs();
    }
    // Moved out of the queue, so that a use count of 1 below means this local pointer is the last
    // owner.
    const std::shared_ptr<Job> job = std::move(released_.front());
    released_.pop_front();
    // Taken by its picture already, or a picture nobody holds any more.
    if (job->state_ != Job::State::kWaiting || job.use_count() == 1) continue;
    job->state_ = Job::State::kWorking;
    lock.unlock();
    DecodedPicture result = DecodePicturePixels(*job->bytes_, job->halvings_);
    lock.lock();
    job->result_ = std::move(result);
    job->state_ = Job::State::kDone;
    changed_.notify_all();
  }
}

}  // namespace engine
