#pragma once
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
  // Whether the program runs on this program folder now, without asking it anything.
  static bool Running(const std::string& programFolder);
  const std::string& SocketName() const { return socketName_; }

 private:
  std::string socketName_;
  int lockFd_ = -1;
};

// While it lives, calls onRaise (on its own thread) whenever another start asks the instance for its window.
// Its thread ends when it is destroyed, so declare it after everything onRaise uses.
class RaiseListener {
 public:
  RaiseListener(const SingleInstance& instance, std::function<void()> onRaise);
  ~RaiseListener();
  RaiseListener(const RaiseListener&) = delete;
  RaiseListener& operator=(const RaiseListener&) = delete;

  // False when the socket could not be opened: later starts then find nobody to ask.
  bool Listening() const { return listener_.joinable(); }

 private:
  int listenFd_ = -1;
  int stopFd_ = -1;
  std::thread listener_;
};
