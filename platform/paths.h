#pragma once
#include <string>
#include <string_view>

// Paths use '/'. A path is absolute when it starts with '/'; any other path is taken relative to a base
// folder.
bool IsAbsolutePath(std::string_view path);

// folder + '/' + name, without doubling a separator the folder already ends with.
std::string JoinPath(std::string_view folder, std::string_view name);

// `path` itself when absolute, else `path` under `base`.
std::string ResolvePath(std::string_view base, std::string_view path);

// The part after the last '/', and the part before it ("" when there is none).
std::string_view FileNameOf(std::string_view path);
std::string_view FolderOf(std::string_view path);

// A name that stays inside the folder it is joined to: not empty, no '/', and not "." or "..".
bool IsSingleName(std::string_view name);
