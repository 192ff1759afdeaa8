#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Closes the stream, then frees the buffer it was given (the C library would otherwise pick its own size).
struct FileCloser {
  char* buffer = nullptr;
  void operator()(FILE* file) {
    if (file) fclose(file);
    FreeBuffer();
  }
  void FreeBuffer() {
    delete[] buffer;
    buffer = nullptr;
  }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Opens a C stream; a non-zero bufferSize gives it a full buffer of exactly that many bytes.
FileHandle OpenFile(const std::string& path, const char* mode, size_t bufferSize = 0);

// Closes the stream and reports whether everything written reached the file.
bool CloseFile(FileHandle file);

// Writes all `size` bytes at the stream's position; false when the write fell short. Writes whose failure
// must be reported go through here, so that tests can make one fail.
bool WriteFileBytes(FILE* file, const void* data, size_t size);
// For tests: once `writes` more calls of WriteFileBytes have succeeded, the next one writes only the first
// half of its bytes and fails, as on a full disk; later writes succeed again. A negative count disarms it.
void FailFileWriteAfter(int64_t writes);

// Advisory locks between processes: exclusive, taken without waiting; false when another open file holds
// it. Released when the stream closes or its process ends, so a file a killed process was writing is free.
bool TryLockFile(FILE* stream);
// The same lock, waiting until the other holder lets go.
bool LockFile(FILE* stream);
// Hands what the stream has buffered to the system and writes `size` bytes at `offset` without moving the
// stream: after this, what was written survives the end of the process (not a crash of the machine).
bool FlushAndWriteAt(FILE* stream, int64_t offset, const void* data, size_t size);

bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
int64_t FileSize(const std::string& path);  // -1 when the file cannot be examined
bool RemoveFile(const std::string& path);
// Waits until the file's contents are on the disk; false when it cannot be opened or synced.
bool SyncFile(const std::string& path);
// Asks the system to forget the file's cached pages, so that the next read comes from the disk (a file
// system kept in memory keeps them). False when the file cannot be opened or the request is refused.
bool DropCachedPages(const std::string& path);
// The same for an open stream, after handing over what it has buffered.
bool SyncStream(FILE* stream);
bool CopyFileNoOverwrite(const std::string& source, const std::string& destination);
bool MoveFile(const std::string& source, const std::string& destination);  // never replaces
bool MakeFolder(const std::string& path);                                  // one level; true if it exists
bool MakeFolders(const std::string& path);                                 // with its parents
bool ResizeFile(const std::string& path, int64_t length);                  // truncates or extends with zeros
// Renames the file over `target`, replacing it at once. Renames that complete a save go through here, so
// that tests can stop a save between them.
bool ReplaceFile(const std::string& source, const std::string& target);
// For tests: once `renames` more calls of ReplaceFile have succeeded, the next one fails and leaves both
// files as they are, as if the program had stopped just before it; later ones succeed again. A negative
// count disarms it.
void FailFileReplaceAfter(int64_t renames);

struct FolderEntry {
  std::string name;
  bool isFolder = false;
};
// Entries of `folder` whose names match `pattern` ('*' and '?', without regard to case); no "." or "..".
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view pattern);
bool WildcardMatch(std::string_view pattern, std::string_view name);

struct FileStatus {
  bool isFolder = false;
  int64_t size = 0;      // bytes; 0 for folders
  int64_t modified = 0;  // seconds since 1970 (UTC)
};
// Follows symbolic links; nothing when the path cannot be examined.
std::optional<FileStatus> QueryFileStatus(const std::string& path);

// True when the user's locale writes dates with the day before the month.
bool LocaleWritesDayFirst();
// The local date of the time as "dd/MM/yy" (day first) or "MM/dd/yy".
std::string FileDateText(int64_t seconds, bool dayFirst);
// The local date of the time as the abbreviated day and month names of the user's locale, the day and the
// year: "Mon, Jan 03 2005" in English.
std::string LongDateText(int64_t seconds);
// When the file was created (seconds since 1970, UTC): its birth time where the file system keeps one, else
// the last change of its contents. Nothing when the file cannot be examined.
std::optional<int64_t> FileCreationTime(const std::string& path);

struct VolumeSpace {
  uint64_t totalBytes = 0;
  uint64_t availableBytes = 0;  // what the caller may still use
};
std::optional<VolumeSpace> QueryVolumeSpace(const std::string& folder);

// Writes a file beside its target ("<target>.tmp.XXXXXX") and renames it over the target on Commit, so a
// failed or abandoned write leaves the previous file as it was. The temporary file is locked while it is
// written, so RemoveAbandonedTemporaryFiles knows it is in use.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(std::string target, size_t bufferSize = 0);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  bool Write(const void* data, size_t size);
  FILE* Stream() const { return file_.get(); }
  // Flushes, syncs and renames; false (and the target untouched) on any failure.
  bool Commit();

 private:
  std::string target_;
  std::string temporary_;
  FileHandle file_;
};

// Creates a temporary file of the program's own naming ("*.tmp.*", "*.part", "TEMP$$$.VTPROJ") and locks it
// for as long as it is open, so that RemoveAbandonedTemporaryFiles leaves it alone; "wb" unless given
// ("wbx" fails when the file exists). A non-zero bufferSize gives the stream a buffer of that size.
FileHandle CreateOwnedTemporaryFile(const std::string& path, const char* mode = "wb", size_t bufferSize = 0);
// Deletes the program's temporary files in the folder ("*.tmp.*", "*.part", "TEMP$$$.VTPROJ") that no
// running process holds: what a killed save, render, export, unpack or import left. Returns how many.
int32_t RemoveAbandonedTemporaryFiles(const std::string& folder);
