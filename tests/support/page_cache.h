#pragma once
// What the system's page cache holds of a file, for tests of reads that must come from the disk.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// How many of the file's pages the system holds in memory; 0 for a file that cannot be mapped.
inline size_t ResidentPages(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat info = {};
  const size_t size = fstat(fd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
  void* map = size ? mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
  close(fd);
  if (map == MAP_FAILED) return 0;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((size + page - 1) / page);
  const bool known = mincore(map, size, resident.data()) == 0;
  munmap(map, size);
  return known ? static_cast<size_t>(std::count_if(resident.begin(), resident.end(),
                                                   [](unsigned char r) { return (r & 1) != 0; }))
               : 0;
}

// A folder on a file system that lives in memory, whose pages cannot be dropped.
inline bool KeptInMemory(const std::string& folder) {
  struct statfs volume = {};
  return statfs(folder.c_str(), &volume) != 0 || volume.f_type == TMPFS_MAGIC || volume.f_type == RAMFS_MAGIC;
}
