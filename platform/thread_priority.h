#pragma once
#include <thread>

// Priority levels 0..7: 0 time-critical, 3 normal, 7 idle. Levels 0 and 1 ask for real-time scheduling;
// when the system refuses, the thread carries on at its current priority.
constexpr int kThreadPriorityNormal = 3;
void SetThreadPriority(std::thread& thread, int level);
// The same for the calling thread.
void SetCurrentThreadPriority(int level);

// CPU time the running thread has used so far, in seconds; 0 when the thread has ended or the system
// cannot tell.
double ThreadCpuSeconds(std::thread& thread);
