#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

// One running program per program folder: the first start holds a lock in the folder and listens on a
// local socket; a later start asks it to come to the front and ends.
class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only instance. Otherwise asks the running one to raise its window.
  bool Acquire(const std::string& programFolder);
  // Calls onRaise (on a listener thread) whenever another start asks for the window.
  bool Listen(std::function<void()> onRaise);

 private:
  std::string socketName_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int stopFd_ = -1;
  std::thread listener_;
};
