#pragma once
// The application for a screen benchmark: a program folder of its own under /tmp and the program on a
// headless window of the given size, both gone at the end.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/vantrel.h"
#include "foundation/preferences.h"
#include "platform/program_folder.h"

class BenchProgram {
 public:
  BenchProgram(int32_t width, int32_t height) {
    char folder[] = "/tmp/vantrel-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    SetProgramFolder(folder_);
    app_ = std::make_unique<Vantrel>(BufferSettings{});
    app_->SetScreenOverride(width, height);
    ready_ = app_->Create(window_);
  }
  ~BenchProgram() {
    if (ready_) app_->Shutdown();
    app_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  bool Ready() const { return ready_; }
  Vantrel& App() { return *app_; }

 private:
  std::string folder_;
  HeadlessWindowSystem system_;
  Window window_{system_, SystemTime()};
  std::unique_ptr<Vantrel> app_;
  bool ready_ = false;
};
