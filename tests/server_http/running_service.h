// A score server for one test: on 127.0.0.1 and a port the system picks,
// served from a thread of its own, stopped and joined when it goes; and a
// scratch folder for its store, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "score_service.h"
#include "score_store.h"

namespace testsupport {

class ScratchFolder {
 public:
  // A new folder /tmp/PREFIX.XXXXXX; path() is empty when none could be made.
  explicit ScratchFolder(const std::string& prefix) {
    std::string name = "/tmp/" + prefix + ".XXXXXX";
    if (mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class RunningService {
 public:
  RunningService(ServiceOptions options, std::unique_ptr<ScoreStore> store) {
    options.listen = "127.0.0.1";
    options.port = 0;
    service_ = std::make_unique<ScoreService>(std::move(options), std::move(store));
    port_ = service_->Bind();
    if (port_ > 0) thread_ = std::thread([this] { service_->Run(); });
  }
  ~RunningService() {
    service_->Stop();
    if (thread_.joinable()) thread_.join();
  }
  RunningService(const RunningService&) = delete;
  RunningService& operator=(const RunningService&) = delete;
  // The port it listens on; -1 when it could not bind.
  int port() const { return port_; }

 private:
  std::unique_ptr<ScoreService> service_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace testsupport
