#pragma once
// Numbered element and attribute names of project files: a prefix followed by a number counted from 1.
#include <cstdint>
#include <string>
#include <string_view>

inline std::string NumberedKey(std::string_view prefix, int32_t number) {
  return std::string(prefix) + std::to_string(number);
}

inline std::u16string NumberedElement(std::string_view prefix, int32_t number) {
  const std::string name = NumberedKey(prefix, number);
  return std::u16string(name.begin(), name.end());  // the names are ASCII
}
