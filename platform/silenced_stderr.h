#pragma once
// Sends whatever is written to the standard error stream to /dev/null while it lives. A sound library that
// fails while it is probed prints its own diagnostics there, line after line; the program then says what
// happened in one line of its own, once the stream is back. Use it only where none of the program's own
// threads writes to stderr.
class SilencedStderr {
 public:
  SilencedStderr();
  ~SilencedStderr();
  SilencedStderr(const SilencedStderr&) = delete;
  SilencedStderr& operator=(const SilencedStderr&) = delete;

 private:
  int saved_ = -1;  // the stream's own descriptor while it is silenced
};
