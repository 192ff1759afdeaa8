/*
 * Works on path text alone and never asks the file system, so '..' and links stay as written; the
 * views returned point into the caller's string, which must outlive them.
 */
#include "platform/paths.h"

bool IsAbsolutePath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string ResolvePath(std::string_view base, std::string_view path) {
  return IsAbsolutePath(path) ? std::string(path) : JoinPath(base, path);
}

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  // The root keeps its slash: "/a" gives "/", while "/a/b" gives "/a".
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

bool IsSingleName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}
