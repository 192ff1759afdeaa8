/*
 * Serves file reads from one fixed buffer. Read copies out the bytes between begin_ and end_ and
 * calls Refill when none are left, while Seek moves begin_ alone if the target is still buffered.
 * They share one invariant: filePosition_ minus end_ is the file offset of the buffer's first
 * byte.
 */
#include "platform/read_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

ReadStream::ReadStream(size_t bufferBytes)
    : buffer_(new uint8_t[std::max<size_t>(bufferBytes, 1)]), capacity_(std::max<size_t>(bufferBytes, 1)) {}

ReadStream::ReadStream(ReadStream&& other) noexcept {
  *this = std::move(other);
}

ReadStream& ReadStream::operator=(ReadStream&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    // A moved-from stream has neither buffer nor capacity, so its Open fails until a stream with a
    // buffer is assigned to it.
    capacity_ = std::exchange(other.capacity_, 0);
    begin_ = std::exchange(other.begin_, 0);
    end_ = std::exchange(other.end_, 0);
    filePosition_ = std::exchange(other.filePosition_, 0);
  }
  return *this;
}

bool ReadStream::Open(const char* path) {
  Close();
  if (!buffer_) return false;
  do {
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  return fd_ >= 0;
}

bool ReadStream::Refill() {
  begin_ = end_ = 0;
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.get(), capacity_);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  end_ = static_cast<size_t>(got);
  filePosition_ += got;
  return true;
}

size_t ReadStream::Read(void* into, size_t bytes) {
  if (fd_ < 0) return 0;
  auto* out = static_cast<uint8_t*>(into);
  size_t done = 0;
  while (done < bytes) {
    if (begin_ == end_ && !Refill()) break;
    const size_t piece = std::min(bytes - done, end_ - begin_);
    memcpy(out + done, buffer_.get() + begin_, piece);
    begin_ += piece;
    done += piece;
  }
  return done;
}

bool ReadStream::Seek(int64_t position) {
  if (fd_ < 0 || position < 0) return false;
  // After 4096 bytes read from offset 0, filePosition_ and end_ are both 4096 and bufferStart is
  // 0. A seek to 100 just sets begin_ to 100; a seek to 4096 makes begin_ equal end_, so the next
  // Read refills.
  const int64_t bufferStart = filePosition_ - static_cast<int64_t>(end_);
  if (position >= bufferStart && position <= filePosition_) {
    begin_ = static_cast<size_t>(position - bufferStart);
    return true;
  }
  if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return false;
  begin_ = end_ = 0;
  filePosition_ = position;
  return true;
}

int64_t ReadStream::Tell() const {
  return fd_ < 0 ? -1 : filePosition_ - static_cast<int64_t>(end_ - begin_);
}

void ReadStream::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  begin_ = end_ = 0;
  filePosition_ = 0;
}
