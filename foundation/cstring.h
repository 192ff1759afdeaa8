#pragma once
#include <memory>
#include <string>

// An owned 8-bit (UTF-8) text that hands out a UTF-16 view of itself on demand.
class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}  // NOLINT: converts like the text it holds
  CString(std::string text) : text_(std::move(text)) {}   // NOLINT
  CString(const CString& other) : text_(other.text_) {}
  CString& operator=(const CString& other);

  void Assign(const char* text);
  void Assign(const char16_t* wide);
  // printf-style formatting; the whole result is kept, however long.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Append(const CString& other) { Append(other.text_.c_str()); }
  void Append(const char* text);

  // Converts the text to UTF-16 into a new buffer, which replaces (and invalidates) the previous view.
  const char16_t* Wide();

  const char* c_str() const { return text_.c_str(); }
  const std::string& str() const { return text_; }
  size_t Length() const { return text_.size(); }

 private:
  std::string text_;
  std::unique_ptr<std::u16string> wide_;
};
