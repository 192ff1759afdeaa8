#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Status codes of parsing and writing; 0 is success.
enum XmlStatusCode : int {
  kXmlOk = 0,
  kXmlUnclosedElement = 1,  // end of text with a named element still open (the tree is still returned)
  kXmlEmptyFile = 2,
  kXmlMissingTagName = 4,
  kXmlBadEndTag = 5,
  kXmlUnmatchedEndTag = 7,
  kXmlUnclosedSection = 8,
  kXmlMisplacedToken = 9,  // also: elements nested deeper than kXmlMaxDepth
  kXmlNoText = 11,
  kXmlCannotOpen = 12,  // also: files larger than kXmlMaxFileBytes
  kXmlElementNotFound = 13,
  kXmlBadEntity = 14,
  kXmlConversionFailed = 15,
  kXmlCannotCreate = 16,
  kXmlWriteFailed = 17,
};

struct XmlStatus {
  int code = kXmlOk;
  int line = 0;  // position of a parse error, counted from 1
  int column = 0;
};

// Limits that keep a hostile file from exhausting the stack or the memory.
constexpr int kXmlMaxDepth = 256;
constexpr int64_t kXmlMaxFileBytes = 64 << 20;

struct XmlAttr {
  std::u16string name;
  std::u16string value;
  bool hasValue = false;  // an attribute written without '=' has none
};

// A verbatim section (CDATA, DOCTYPE, PRE, Script, comment) with the tags that enclose it.
struct XmlRawSection {
  std::u16string value;
  std::u16string_view openTag;
  std::u16string_view closeTag;
};

enum class XmlChildKind : uint8_t { kElement = 0, kText = 2, kClear = 3 };

class XmlDocNode;

struct XmlNodeData {
  std::u16string name;
  bool hasName = false;  // only the parser's unnamed document root has none
  bool isDeclaration = false;
  std::vector<XmlDocNode> children;
  std::vector<std::u16string> texts;
  std::vector<XmlRawSection> clears;
  std::vector<XmlAttr> attributes;
  std::vector<int32_t> order;  // document order: index within its own array * 4 + kind
};

// A shared handle to a node. Lookups that fail give an empty handle, and every read through an empty
// handle finds nothing, so lookups chain without checks.
class XmlDocNode {
 public:
  XmlDocNode() = default;

  static XmlDocNode CreateTop(std::u16string_view name, bool isDeclaration);
  bool IsEmpty() const { return data_ == nullptr; }

  XmlDocNode AddChild(std::u16string_view name, bool isDeclaration = false) const;
  // Appends; an attribute of the same name is not replaced. A missing name adds nothing.
  void AddAttribute(std::u16string_view name, std::u16string_view value) const;
  void AddAttributeWithoutValue(std::u16string_view name) const;

  // The first element child at or after *iterator whose name matches without regard to case;
  // the iterator moves past it.
  XmlDocNode Child(std::u16string_view name, int* iterator = nullptr) const;
  XmlDocNode ChildAt(int index) const;
  // The value of the first matching attribute at or after *iterator; null when absent or without value.
  const std::u16string* Attribute(std::u16string_view name, int* iterator = nullptr) const;

  bool HasName() const { return data_ && data_->hasName; }
  std::u16string_view Name() const {
    return data_ ? std::u16string_view(data_->name) : std::u16string_view();
  }
  bool IsDeclaration() const { return data_ && data_->isDeclaration; }
  int ChildCount() const { return data_ ? static_cast<int>(data_->children.size()) : 0; }
  int TextCount() const { return data_ ? static_cast<int>(data_->texts.size()) : 0; }
  int ClearCount() const { return data_ ? static_cast<int>(data_->clears.size()) : 0; }
  int AttributeCount() const { return data_ ? static_cast<int>(data_->attributes.size()) : 0; }
  const XmlNodeData* Data() const { return data_.get(); }

 private:
  friend class XmlTreeBuilder;
  explicit XmlDocNode(std::shared_ptr<XmlNodeData> data) : data_(std::move(data)) {}
  std::shared_ptr<XmlNodeData> data_;
};

bool XmlNamesEqual(std::u16string_view a, std::u16string_view b);

// Options shared by every document.
struct XmlOptions {
  bool guessWideText = true;   // decide per file between UTF-16 and 8-bit text
  bool dropWhiteSpace = true;  // trim text content; also needed for formatted output
};
XmlOptions& XmlParseOptions();

// Parsing. An empty `element` asks for no particular element.
XmlDocNode XmlOpenFile(const std::string& path, std::u16string_view element);
XmlDocNode XmlParseFile(const std::string& path, std::u16string_view element, XmlStatus* status);
XmlDocNode XmlParseText(const char16_t* text, std::u16string_view element, XmlStatus* status);

// Writing: FF FE, the declaration line unless the node is one, then the rendered tree. Returns a status code.
int XmlWriteFile(const XmlDocNode& node, const std::string& path, bool formatted);
// The bytes XmlWriteFile writes.
std::string XmlFileImage(const XmlDocNode& node, bool formatted);
std::u16string XmlRender(const XmlDocNode& node, bool formatted);
