/*
 * Turns a controller list into a byte block and back, inside a larger stream or as a file of its
 * own. Reading passes each record through DecodeEvent and IsValid into a fresh vector, which
 * ControllerList::Replace takes over in one step, so the list does not change while bytes come in.
 * Writing and the stamp both start from BlockBytes, so lists that write the same bytes get the
 * same stamp.
 */
#include "project/controller_file.h"

#include <algorithm>
#include <vector>

#include "foundation/little_endian.h"
#include "foundation/op_result.h"
#include "platform/files.h"

namespace {
constexpr int64_t kCountBytes = 4;
constexpr int64_t kEventBytes = 8;

ControllerEvent DecodeEvent(const uint8_t* at) {
  // The reserved byte is ignored and written back as 0.
  return {at[0], at[1], at[2], 0, static_cast<int32_t>(GetLe32(at + 4))};
}

void EncodeEvent(const ControllerEvent& event, uint8_t* at) {
  at[0] = event.target;
  at[1] = event.track;
  at[2] = event.value;
  at[3] = 0;
  PutLe32(at + 4, static_cast<uint32_t>(event.tick));
}
}  // namespace

int ReadControllerBlock(FILE* stream, int64_t available, ControllerList& list) {
  uint8_t countBytes[kCountBytes];
  if (available < kCountBytes || fread(countBytes, 1, kCountBytes, stream) != kCountBytes) {
    list.DeleteAll();
    return kOpReadError;
  }
  const uint32_t claimed = GetLe32(countBytes);
  // No more events than the bytes that follow can hold, whatever the count says.
  const int64_t present = std::min<int64_t>(claimed, (available - kCountBytes) / kEventBytes);
  // With 100 bytes available and a count of 20, present is min(20, 96 / 8) = 12. The limit is
  // tested on present, before the buffer is allocated.
  if (present > ControllerList::kMaxEvents) {
    list.DeleteAll();
    return kOpOutOfMemory;
  }
  std::vector<uint8_t> records(static_cast<size_t>(present * kEventBytes));
  const size_t whole = fread(records.data(), kEventBytes, static_cast<size_t>(present), stream);
  // Comparing with the claimed count, not with present, also reports a count that the available
  // bytes could not hold: 12 against 20 in the example above.
  int result = whole == claimed ? kOpSuccess : kOpReadError;

  std::vector<ControllerEvent> events;
  events.reserve(whole);
  for (size_t i = 0; i < whole; ++i) {
    const ControllerEvent event = DecodeEvent(&records[i * kEventBytes]);
    if (ControllerList::IsValid(event)) {
      events.push_back(event);
    } else {
      // An invalid event is dropped and reported, but the ones after it are still taken.
      result = kOpReadError;
    }
  }
  list.Replace(std::move(events));
  return result;
}

namespace {
std::vector<uint8_t> BlockBytes(const ControllerList& list) {
  const std::span<const ControllerEvent> events = list.Events();
  std::vector<uint8_t> bytes(static_cast<size_t>(kCountBytes + kEventBytes * events.size()));
  PutLe32(bytes.data(), static_cast<uint32_t>(events.size()));
  for (size_t i = 0; i < events.size(); ++i) EncodeEvent(events[i], &bytes[kCountBytes + i * kEventBytes]);
  return bytes;
}
}  // namespace

bool WriteControllerBlock(FILE* stream, const ControllerList& list) {
  const std::vector<uint8_t> bytes = BlockBytes(list);
  return fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

std::string ControllerStamp(const ControllerList& list) {
  // 64-bit FNV-1a.
  uint64_t hash = 0xCBF29CE484222325;
  for (uint8_t byte : BlockBytes(list)) hash = (hash ^ byte) * 0x100000001B3;
  char text[17];
  snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

int ReadControllerFile(const std::string& path, ControllerList& list) {
  FileHandle file = OpenFile(path, "rb");
  if (!file) return kOpOpenError;
  // A negative size becomes 0, which fails the count check and empties the list.
  return ReadControllerBlock(file.get(), std::max<int64_t>(FileSize(path), 0), list);
}

bool WriteControllerFile(const std::string& path, const ControllerList& list) {
  AtomicFileWriter writer(path);
  // The order matters: Commit runs only once the whole block was written.
  return writer.IsOpen() && WriteControllerBlock(writer.Stream(), list) && writer.Commit();
}
