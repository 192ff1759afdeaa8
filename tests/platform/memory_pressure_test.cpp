#include "platform/memory_pressure.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>

#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

namespace {

// A connected loopback TCP pair: urgent data sent on one end raises POLLPRI on the other, as a fired
// pressure trigger does.
struct UrgentPair {
  int sender = -1;
  int receiver = -1;

  UrgentPair() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listener, 1) == 0 && getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      sender = socket(AF_INET, SOCK_STREAM, 0);
      if (connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        receiver = accept(listener, nullptr, nullptr);
    }
    close(listener);
  }
  ~UrgentPair() { close(sender); }
  void Fire() const { ASSERT_EQ(send(sender, "!", 1, MSG_OOB), 1); }
};

TEST(MemoryPressureWatcher, CallsOncePerFiringUntilTheTriggerIsGone) {
  UrgentPair pair;
  ASSERT_GE(pair.receiver, 0);
  std::atomic<int> calls{0};
  const int receiver = pair.receiver;
  {
    MemoryPressureWatcher watcher(receiver, [&calls, receiver] {
      // The kernel clears a fired trigger as it reports it; urgent data stays raised until it is read.
      char byte;
      recv(receiver, &byte, 1, MSG_OOB);
      ++calls;
    });
    ASSERT_TRUE(watcher.Watching());
    pair.Fire();
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
    pair.Fire();
    ASSERT_TRUE(WaitUntil([&] { return calls == 2; }));
  }
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(fcntl(receiver, F_GETFD), -1);  // the watcher closed what it was given
}

TEST(MemoryPressureWatcher, WithoutATriggerThereIsNoThread) {
  MemoryPressureWatcher watcher(-1, [] { FAIL() << "nothing can fire"; });
  EXPECT_FALSE(watcher.Watching());
}

TEST(ArmMemoryPressureTrigger, RefusesWhatIsNotAPressureFile) {
  TempFolder folder;
  WriteBytes(folder / "pressure", "total 12\n");
  EXPECT_EQ(ArmMemoryPressureTrigger(folder / "missing"), -1);
  EXPECT_EQ(ArmMemoryPressureTrigger(folder / "pressure"), -1);
  EXPECT_EQ(ReadBytes(folder / "pressure"), "total 12\n");
}

// The kernel refuses a malformed trigger; a privileged process may always arm a well-formed one.
TEST(ArmMemoryPressureTrigger, TheKernelTakesTheTrigger) {
  if (!std::filesystem::exists(kSystemMemoryPressure) || geteuid() != 0)
    GTEST_SKIP() << "no pressure accounting, or triggers may be kept from this process";
  const int trigger = ArmMemoryPressureTrigger(kSystemMemoryPressure);
  ASSERT_GE(trigger, 0) << strerror(errno);
  MemoryPressureWatcher watcher(trigger, [] {});
  EXPECT_TRUE(watcher.Watching());
}

}  // namespace
