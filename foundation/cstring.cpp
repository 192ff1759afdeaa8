/*
 * Sets, formats and converts the text; a null pointer assigns an empty text and appends nothing.
 */
#include "foundation/cstring.h"

#include <cstdarg>
#include <cstdio>

#include "platform/text_encoding.h"

CString& CString::operator=(const CString& other) {
  if (this != &other) text_ = other.text_;
  return *this;
}

void CString::Assign(const char* text) {
  text_ = text ? text : "";
}

void CString::Assign(const char16_t* wide) {
  text_ = wide ? Utf16ToUtf8(wide) : std::string();
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  // This pass only measures. It uses up its argument list, hence the copy.
  const int length = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string result;
  if (length > 0) {
    result.resize(static_cast<size_t>(length));
    vsnprintf(result.data(), result.size() + 1, format, args);
  }
  va_end(args);
  // Replaced only after formatting, so arguments may point into the old text. A formatting error
  // leaves it empty.
  text_ = std::move(result);
}

void CString::Append(const char* text) {
  if (text) text_ += text;
}

const char16_t* CString::Wide() {
  wide_ = std::make_unique<std::u16string>(Utf8ToUtf16(text_));
  return wide_->c_str();
}
