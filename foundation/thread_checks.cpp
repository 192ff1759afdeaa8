/*
 * Keeps one flag per thread, set while an AudioThreadMark lives, and ends the process with a
 * message on a broken contract.
 */
#include "foundation/thread_checks.h"

#include <cstdio>
#include <cstdlib>

namespace {
// Being per thread, the flag requires a mark to be destroyed on the thread that created it.
thread_local bool audioThread = false;
}  // namespace

void ContractBroken(const char* condition, const char* file, int line) {
  fprintf(stderr, "%s:%d: thread contract broken: %s\n", file, line, condition);
  abort();
}

AudioThreadMark::AudioThreadMark() {
  audioThread = true;
}

AudioThreadMark::~AudioThreadMark() {
  audioThread = false;
}

bool OnAudioThread() {
  return audioThread;
}
