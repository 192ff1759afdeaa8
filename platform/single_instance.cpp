/*
 * Keeps one running copy per program folder by holding a lock on a file, and lets a second copy
 * ask the first to raise its window over a Unix socket. Acquire takes the lock, or sends the
 * request when it cannot. It also sets the socket name, so it must run before a RaiseListener is
 * built, whose thread answers the requests.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/paths.h"

namespace {

constexpr char kRaiseRequest[] = "raise\n";

std::string LockPath(const std::string& programFolder) {
  return JoinPath(programFolder, ".vantrel.lock");
}

// An abstract socket address: no file to leave behind, and no length limit from the folder's path.
socklen_t SocketAddress(const std::string& name, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  // Zero bytes count in an abstract name, so the length must end at the name's last character for
  // both sides to agree.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
}

std::string SocketNameFor(const std::string& folder) {
  char name[64];
  // Hashing the folder keeps the name within the array however long the path is.
  snprintf(name, sizeof name, "vantrel-%u-%016zx", static_cast<unsigned>(getuid()),
           std::hash<std::string>{}(folder));
  return name;
}

bool SendRaise(const std::string& name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t length = SocketAddress(name, address);
  const bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                    write(fd, kRaiseRequest, sizeof kRaiseRequest - 1) == sizeof kRaiseRequest - 1;
  close(fd);
  return sent;
}

// Only a process of the same user may ask for the window.
bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

}  // namespace

SingleInstance::~SingleInstance() {
  if (lockFd_ >= 0) close(lockFd_);  // releases the lock
}

bool SingleInstance::Running(const std::string& programFolder) {
  const int fd = open(LockPath(programFolder).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;  // it would have made the file
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);  // and the lock with it
  return !free;
}

bool SingleInstance::Acquire(const std::string& programFolder) {
  socketName_ = SocketNameFor(programFolder);
  lockFd_ = open(LockPath(programFolder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return true;  // a folder we cannot lock cannot be shared either
  // The descriptor stays open to hold the lock. The kernel drops it when the process ends, so a
  // crash leaves no stale lock behind.
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  close(lockFd_);
  lockFd_ = -1;
  // The running instance may still be starting: give it a moment to listen.
  for (int attempt = 0; attempt < 20 && !SendRaise(socketName_); ++attempt) SleepMilliseconds(100);
  return false;
}

RaiseListener::RaiseListener(const SingleInstance& instance, std::function<void()> onRaise) {
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  sockaddr_un address;
  const socklen_t length = SocketAddress(instance.SocketName(), address);
  // On failure no thread starts and the program runs without answering requests; the destructor
  // closes what was opened.
  if (listenFd_ < 0 || stopFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listenFd_, 4) != 0)
    return;
  listener_ = std::thread([this, onRaise = std::move(onRaise)] {
    for (;;) {
      pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      // Stopping is checked first, so it wins over a waiting client.
      if (fds[1].revents) return;
      const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      char request[16] = {};
      pollfd in = {client, POLLIN, 0};
      // The one-second limit keeps a silent client from holding this thread, and with it the
      // destructor's join. Reading at most 15 of the 16 zeroed bytes leaves a terminator for
      // strcmp. The callback runs on this thread.
      if (PeerIsSameUser(client) && poll(&in, 1, 1000) > 0 && read(client, request, sizeof request - 1) > 0 &&
          std::strcmp(request, kRaiseRequest) == 0)
        onRaise();
      close(client);
    }
  });
}

RaiseListener::~RaiseListener() {
  if (listener_.joinable()) {
    const uint64_t one = 1;
    if (write(stopFd_, &one, sizeof one) < 0) perror("vantrel: single-instance stop");
    // The thread polls both descriptors, so they are closed only after it has ended.
    listener_.join();
  }
  if (listenFd_ >= 0) close(listenFd_);
  if (stopFd_ >= 0) close(stopFd_);
}
