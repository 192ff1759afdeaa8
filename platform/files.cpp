/*
 * Wraps POSIX and C stream calls for opening, locking, copying, moving, listing and dating files,
 * and reports failures through return values. A save runs through AtomicFileWriter: the
 * constructor makes a locked temporary file beside the target, Write fills it, and Commit syncs,
 * closes and renames it. The same kind of lock links CreateOwnedTemporaryFile with
 * RemoveAbandonedTemporaryFiles, which deletes a matching file only when it can take the lock. Two
 * process-wide counters let tests make a chosen WriteFileBytes or ReplaceFile call fail.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <thread>

#include "platform/paths.h"

namespace {
// Gives the stream a full buffer of `size` bytes that the handle owns.
void GiveBuffer(FileHandle& file, size_t size) {
  if (!file || size == 0) return;
  char* buffer = new (std::nothrow) char[size];
  // setvbuf must come before any other operation on the stream. If it or the allocation fails, the
  // stream keeps its default buffer and stays usable.
  if (buffer && setvbuf(file.get(), buffer, _IOFBF, size) == 0) {
    file.get_deleter().buffer = buffer;
  } else {
    delete[] buffer;
  }
}
}  // namespace

FileHandle OpenFile(const std::string& path, const char* mode, size_t bufferSize) {
  FileHandle file(fopen(path.c_str(), mode));
  GiveBuffer(file, bufferSize);
  return file;
}

bool CloseFile(FileHandle file) {
  if (!file) return false;
  // ferror also catches a write that failed earlier, which a successful last flush would not show.
  const bool flushed = fflush(file.get()) == 0 && !ferror(file.get());
  const bool closed = fclose(file.release()) == 0;
  // release() keeps the deleter from running, so the buffer is freed by hand, and only after
  // fclose, which may still use it.
  file.get_deleter().FreeBuffer();
  return closed && flushed;
}

namespace {
// Checked writes still to succeed before the injected failure; negative when none is armed.
std::atomic<int64_t> writesBeforeFailure{-1};
}  // namespace

bool WriteFileBytes(FILE* file, const void* data, size_t size) {
  // Empty writes return before the countdown, so they do not use up an armed failure.
  if (size == 0) return file != nullptr;
  const int64_t left = writesBeforeFailure.load(std::memory_order_relaxed);
  if (left >= 0) [[unlikely]] {
    // Armed with 1, the first call stores 0 and writes normally; the second stores -1, writes half
    // and fails; the third finds the counter disarmed.
    writesBeforeFailure.store(left - 1, std::memory_order_relaxed);
    if (left == 0) {
      fwrite(data, 1, size / 2, file);
      return false;
    }
  }
  return fwrite(data, 1, size, file) == size;
}

void FailFileWriteAfter(int64_t writes) {
  writesBeforeFailure.store(writes < 0 ? -1 : writes, std::memory_order_relaxed);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat info;
  // A folder gives -1 as well, so a result of 0 or more means something other than a folder.
  if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  return info.st_size;
}

bool RemoveFile(const std::string& path) {
  return unlink(path.c_str()) == 0;
}

bool SyncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  // close stands first so that the descriptor is released even when the sync failed.
  return close(fd) == 0 && synced;
}

bool CopyFileNoOverwrite(const std::string& source, const std::string& destination) {
  const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // O_EXCL makes the open fail when the destination exists. That early return must not unlink,
  // because the file there is not this copy's.
  const int out = open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; done < got;) {
      // write may take fewer bytes than offered, so the loop goes on from where it stopped.
      const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        ok = false;
        break;
      }
      done += put;
    }
    if (!ok) break;
  }
  close(in);
  // Some file systems report a write error only at close, so its result counts before the copy is
  // declared good.
  if (close(out) != 0) ok = false;
  if (!ok) unlink(destination.c_str());
  return ok;
}

bool MoveFile(const std::string& source, const std::string& destination) {
  // The kernel checks for an existing destination and renames in one step.
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return true;
  // A rename cannot cross file systems, so the file is copied, and the source is removed only once
  // the copy is complete.
  if (errno == EXDEV) return CopyFileNoOverwrite(source, destination) && RemoveFile(source);
  // File systems that do not support the no-replace flag answer EINVAL; the destination is then
  // looked up separately before a plain rename.
  if (errno == EINVAL && !PathExists(destination)) return rename(source.c_str(), destination.c_str()) == 0;
  return false;
}

namespace {
// Replacing renames still to succeed before the injected failure; negative when none is armed.
std::atomic<int64_t> replacesBeforeFailure{-1};
}  // namespace

bool ReplaceFile(const std::string& source, const std::string& target) {
  const int64_t left = replacesBeforeFailure.load(std::memory_order_relaxed);
  if (left >= 0) [[unlikely]] {
    replacesBeforeFailure.store(left - 1, std::memory_order_relaxed);
    if (left == 0) return false;
  }
  return rename(source.c_str(), target.c_str()) == 0;
}

void FailFileReplaceAfter(int64_t renames) {
  replacesBeforeFailure.store(renames < 0 ? -1 : renames, std::memory_order_relaxed);
}

bool MakeFolder(const std::string& path) {
  // EEXIST alone is not enough, since a regular file may have the name. Accepting an existing
  // folder also covers another process making it first.
  return mkdir(path.c_str(), 0755) == 0 || (errno == EEXIST && IsFolder(path));
}

bool MakeFolders(const std::string& path) {
  if (path.empty() || IsFolder(path)) return !path.empty();
  const std::string_view parent = FolderOf(path);
  // Recursion ends at an existing folder, at an empty parent (a relative path of one part) or
  // where the parent equals the path itself.
  if (!parent.empty() && parent != path && !MakeFolders(std::string(parent))) return false;
  return MakeFolder(path);
}

bool ResizeFile(const std::string& path, int64_t length) {
  return length >= 0 && truncate(path.c_str(), static_cast<off_t>(length)) == 0;
}

namespace {
// Folds only A to Z, so the bytes of UTF-8 characters compare exactly and the locale has no
// influence.
char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

// Compares bytes greedily and, on a mismatch, goes back to the latest star and lets it take one
// byte more. With "*.part" and "a.b.part" the star first takes "a", fails at "b", then grows to
// "a.b" and the rest matches. A question mark takes one byte, so a two-byte UTF-8 character needs
// two.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // The star is tested before the literal comparison, otherwise a star in the name would match
    // it as an ordinary character.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
      ++p, ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars may match nothing; any other pattern left over means the name ended too soon.
  return p == pattern.size();
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern) {
  std::vector<FolderEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return entries;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !WildcardMatch(pattern, name)) continue;
    bool isFolder = entry->d_type == DT_DIR;
    // Some file systems do not report a type, and a link reports only itself; both need a stat,
    // which follows the link.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) isFolder = IsFolder(JoinPath(folder, name));
    entries.push_back({std::string(name), isFolder});
  }
  closedir(dir);
  return entries;
}

std::optional<FileStatus> QueryFileStatus(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  const bool folder = S_ISDIR(info.st_mode);
  return FileStatus{folder, folder ? 0 : static_cast<int64_t>(info.st_size),
                    static_cast<int64_t>(info.st_mtim.tv_sec)};
}

bool LocaleWritesDayFirst() {
  // A locale object of its own, so the program's global locale stays as it is.
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (!locale) return false;
  // The view points into the locale's data, so every search comes before freelocale.
  const std::string_view format = nl_langinfo_l(D_FMT, locale);
  size_t day = format.find("%d");
  if (day == std::string_view::npos) day = format.find("%e");
  const size_t month = format.find("%m");
  freelocale(locale);
  // "%d.%m.%Y" has the day at 0 and the month at 3, giving true; "%m/%d/%Y" gives false, as does a
  // format lacking either code.
  return day != std::string_view::npos && month != std::string_view::npos && day < month;
}

std::string FileDateText(int64_t seconds, bool dayFirst) {
  const auto time = static_cast<time_t>(seconds);
  struct tm local = {};
  if (!localtime_r(&time, &local)) return {};
  const int month = local.tm_mon + 1;
  // Adding 100 before the second remainder keeps years before 0 within 0 to 99; 2005 gives 5,
  // printed as "05".
  const int year = ((local.tm_year + 1900) % 100 + 100) % 100;
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", dayFirst ? local.tm_mday : month,
                dayFirst ? month : local.tm_mday, year);
  return text;
}

bool DropCachedPages(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Dirty pages cannot be dropped: they go to the disk first.
  const bool dropped = fdatasync(fd) == 0 && posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
  close(fd);
  return dropped;
}

std::string LongDateText(int64_t seconds) {
  const auto time = static_cast<time_t>(seconds);
  struct tm local = {};
  if (!localtime_r(&time, &local)) return {};
  char text[64];
  locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  // The fallback uses the program's global locale. A text that does not fit gives length 0 and so
  // an empty string.
  const size_t length = locale ? strftime_l(text, sizeof text, "%a, %b %d %Y", &local, locale)
                               : strftime(text, sizeof text, "%a, %b %d %Y", &local);
  if (locale) freelocale(locale);
  return std::string(text, length);
}

std::optional<int64_t> FileCreationTime(const std::string& path) {
  struct statx info = {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return std::nullopt;
  // The returned mask tells which fields were filled in; without the birth time bit, stx_btime
  // holds no usable value.
  return (info.stx_mask & STATX_BTIME) ? info.stx_btime.tv_sec : info.stx_mtime.tv_sec;
}

std::optional<VolumeSpace> QueryVolumeSpace(const std::string& folder) {
  struct statvfs info;
  if (statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  // Block counts are in fragment units, with the block size as a stand-by when that is 0. For
  // instance, 1000 blocks of 4096 bytes make 4096000 bytes.
  const uint64_t unit = info.f_frsize ? info.f_frsize : info.f_bsize;
  return VolumeSpace{static_cast<uint64_t>(info.f_blocks) * unit,
                     static_cast<uint64_t>(info.f_bavail) * unit};
}

// The lock belongs to the open file, not to the process, so a second opening within the same
// program is refused too.
bool TryLockFile(FILE* stream) {
  return stream && flock(fileno(stream), LOCK_EX | LOCK_NB) == 0;
}

bool SyncStream(FILE* stream) {
  // The order matters: fsync covers only what fflush has already handed to the system.
  return fflush(stream) == 0 && !ferror(stream) && fsync(fileno(stream)) == 0;
}

bool LockFile(FILE* stream) {
  if (!stream) return false;
  while (flock(fileno(stream), LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool FlushAndWriteAt(FILE* stream, int64_t offset, const void* data, size_t size) {
  // Flushing first keeps older buffered bytes from landing later on top of this write. The stream
  // must not be in append mode, where Linux ignores the offset given to pwrite.
  if (fflush(stream) != 0) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t written = pwrite(fileno(stream), bytes, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    offset += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

namespace {
// Locks a temporary file just made. False when another process holds it, or removed it as abandoned in
// the moment between its creation and the lock (then it is no longer in the folder).
bool OwnNewTemporaryFile(int fd) {
  struct stat status;
  return flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &status) == 0 && status.st_nlink > 0;
}

// Unlocked files matching these patterns are deleted, so whoever creates files under a pattern
// added here must hold the lock while writing.
constexpr const char* kTemporaryFilePatterns[] = {"*.tmp.*", "*.part", "TEMP$$$.VTPROJ"};
}  // namespace

FileHandle CreateOwnedTemporaryFile(const std::string& path, const char* mode, size_t bufferSize) {
  // A cleaner that is removing an abandoned file of the same name holds its lock for a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    FileHandle file = OpenFile(path, mode, bufferSize);
    if (!file) return file;
    if (OwnNewTemporaryFile(fileno(file.get()))) return file;
    // Closes the old file before trying again, because it may already be unlinked; opening by name
    // then makes a fresh one. The attempts span roughly 20 ms.
    file.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return FileHandle();
}

int32_t RemoveAbandonedTemporaryFiles(const std::string& folder) {
  int32_t removed = 0;
  for (const char* pattern : kTemporaryFilePatterns) {
    for (const FolderEntry& entry : ListFolder(folder, pattern)) {
      if (entry.isFolder) continue;
      const std::string path = JoinPath(folder, entry.name);
      // O_NOFOLLOW refuses a symbolic link, so neither it nor its target is touched; read access
      // is enough for flock.
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      if (fd < 0) continue;
      // Its writer holds the lock while it lives; a file nobody holds was left behind.
      if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0) ++removed;
      // Closing drops the lock only after the unlink, so a creator that opened the same file sees
      // either a held lock or a link count of 0.
      close(fd);
    }
  }
  return removed;
}

AtomicFileWriter::AtomicFileWriter(std::string target, size_t bufferSize) : target_(std::move(target)) {
  const std::string_view folder = FolderOf(target_);
  RemoveAbandonedTemporaryFiles(folder.empty() ? std::string(".") : std::string(folder));
  int fd = -1;
  std::string pattern;
  for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
    // The name is rebuilt on each attempt because mkstemp overwrites the six X characters. Staying
    // in the target's folder lets Commit use a plain rename.
    pattern = target_ + ".tmp.XXXXXX";
    fd = mkstemp(pattern.data());
    if (fd < 0) return;
    if (!OwnNewTemporaryFile(fd)) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return;
  // mkstemp creates the file with mode 0600, and the rename would carry that over to the target.
  fchmod(fd, 0644);
  temporary_ = pattern;
  file_.reset(fdopen(fd, "wb"));
  if (!file_) {
    // fdopen failed, so the descriptor still belongs to this code and has to be closed here.
    close(fd);
    unlink(temporary_.c_str());
    temporary_.clear();
    return;
  }
  GiveBuffer(file_, bufferSize);
}

AtomicFileWriter::~AtomicFileWriter() {
  // A stream still open here means Commit was not called, so the unfinished file is removed.
  // Commit cleans up after its own failures.
  if (file_) {
    file_.reset();
    unlink(temporary_.c_str());
  }
}

bool AtomicFileWriter::Write(const void* data, size_t size) {
  return file_ && WriteFileBytes(file_.get(), data, size);
}

bool AtomicFileWriter::Commit() {
  if (!file_) return false;
  // The data reaches the disk before the rename, so the target's name is not given to contents
  // that are still only in memory.
  bool ok = fflush(file_.get()) == 0 && !ferror(file_.get()) && fsync(fileno(file_.get())) == 0;
  // Releasing the stream leaves the writer closed whatever the outcome: later calls of Write or
  // Commit return false and the destructor has nothing to do.
  ok = (fclose(file_.release()) == 0) && ok;
  file_.get_deleter().FreeBuffer();
  if (ok) ok = ReplaceFile(temporary_, target_);
  if (!ok) unlink(temporary_.c_str());
  return ok;
}
