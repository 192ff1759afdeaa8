/*
 * Stores and reads typed values as attribute text on a node. Both setters end in XmlSetText, which
 * widens name and value from UTF-8; the getters look a name up on the node, and integer reads pass
 * through XmlGetInt to ParseDecimal, so single keys and numbered lists share one fallback and
 * saturation rule.
 */
#include "foundation/xml_keys.h"

#include <limits>

#include "platform/text_encoding.h"

// Appends, so when a name is set twice the getters go on seeing the first value.
void XmlSetText(const XmlDocNode& node, std::string_view name, std::string_view text) {
  node.AddAttribute(Utf8ToUtf16(name), Utf8ToUtf16(text));
}

void XmlSetInt(const XmlDocNode& node, std::string_view name, int32_t value) {
  XmlSetText(node, name, std::to_string(value));
}

int32_t ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // One above the largest int32_t, which is the magnitude of the smallest: -2147483648 survives,
  // while +2147483648 drops to 2147483647 below. Clamping after each digit also keeps value * 10
  // from overflowing on long input.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

int32_t XmlGetInt(const XmlDocNode& node, std::string_view name, int32_t fallback) {
  const std::u16string* value = node.Attribute(Utf8ToUtf16(name));
  if (!value) return fallback;
  // Only an ASCII prefix can hold digits, so the value needs no full conversion.
  std::string narrow;
  for (char16_t c : *value) {
    if (c >= 0x80) break;
    narrow += static_cast<char>(c);
  }
  return ParseDecimal(narrow);
}

namespace {
template <typename T>
void ReadList(const XmlDocNode& node, std::string_view prefix, T* destination, int count, int32_t fallback) {
  for (int i = 1; i <= count; ++i) {
    const std::string name = std::string(prefix) + std::to_string(i);
    // The cast also narrows the fallback: 300 read into an int8_t list becomes 44.
    destination[i - 1] = static_cast<T>(XmlGetInt(node, name, fallback));
  }
}
}  // namespace

void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int32_t* destination, int count,
                   int32_t fallback) {
  ReadList(node, prefix, destination, count, fallback);
}
void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int16_t* destination, int count,
                   int32_t fallback) {
  ReadList(node, prefix, destination, count, fallback);
}
void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int8_t* destination, int count,
                   int32_t fallback) {
  ReadList(node, prefix, destination, count, fallback);
}

std::string XmlGetText(const XmlDocNode& node, std::string_view name) {
  const std::u16string* value = node.Attribute(Utf8ToUtf16(name));
  return value ? Utf16ToUtf8(*value) : std::string();
}
