// Reads XML text (UTF-16, or 8-bit text widened as UTF-8) into a tree of XmlDocNode.
#include <algorithm>
#include <cstring>

#include "foundation/xml_node.h"
#include "foundation/xml_syntax.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

// Friend of XmlDocNode that lets this parser wrap node data it is still filling and reach the data
// behind a handle.
class XmlTreeBuilder {
 public:
  static XmlDocNode Wrap(std::shared_ptr<XmlNodeData> data) { return XmlDocNode(std::move(data)); }
  static XmlNodeData* Data(const XmlDocNode& node) { return node.data_.get(); }
};

namespace {

bool StartsWithIgnoringCase(const char16_t* p, const char16_t* end, std::u16string_view prefix) {
  return static_cast<size_t>(end - p) >= prefix.size() && XmlNamesEqual({p, prefix.size()}, prefix);
}

const char16_t* FindIgnoringCase(const char16_t* p, const char16_t* end, std::u16string_view what) {
  for (; static_cast<size_t>(end - p) >= what.size(); ++p)
    if (StartsWithIgnoringCase(p, end, what)) return p;
  return nullptr;
}

// Characters that end a tag or attribute name.
bool EndsName(char16_t c) {
  return IsXmlSpace(c) || c == u'/' || c == u'>' || c == u'<' || c == u'=' || c == u'?' || c == u'"' ||
         c == u'\'';
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Decodes one entity at p (which is '&'); returns the position after it, or null when it is malformed.
const char16_t* DecodeEntity(const char16_t* p, const char16_t* end, char16_t& out) {
  for (const XmlEntity& entity : kXmlEntities) {
    if (StartsWithIgnoringCase(p, end, entity.text)) {
      out = entity.character;
      return p + entity.text.size();
    }
  }
  // Below three units there is no room for &# and a digit, and p[2] would be out of range.
  if (end - p < 3 || p[1] != u'#') return nullptr;
  const bool hex = p[2] == u'x' || p[2] == u'X';
  const int base = hex ? 16 : 10;
  const char16_t* q = p + (hex ? 3 : 2);
  // &#65; and &#x41; both give 65, the letter A. Each step is capped at 0x110000, so a long run of
  // digits cannot wrap round into a valid value.
  uint32_t value = 0;
  const char16_t* digits = q;
  for (int digit; q < end && (digit = HexDigit(*q)) >= 0 && digit < base; ++q)
    value = std::min<uint32_t>(value * base + static_cast<uint32_t>(digit), 0x110000);
  if (q == digits || q == end || *q != u';') return nullptr;
  // The result must fit one char16_t, so zero, surrogates and values above 0xFFFF count as
  // malformed.
  if (value == 0 || value > 0xFFFF || (value >= 0xD800 && value <= 0xDFFF)) return nullptr;
  out = static_cast<char16_t>(value);
  return q + 1;
}

// Walks the text once with p_ as the cursor. Run picks ParseMarkup or ParseText by the character
// at p_; on success p_ is left behind the token, and new content goes to Current(), the innermost
// open node. Run does not reset open_, so a parser serves one run.
class Parser {
 public:
  Parser(const char16_t* begin, const char16_t* end) : p_(begin), end_(end) {}

  // Parses the whole text; returns the status and leaves the document root in `root`.
  int Run(std::shared_ptr<XmlNodeData>& root, const char16_t*& errorAt);

 private:
  int ParseMarkup();
  int ParseSection(const XmlSectionKind& kind, bool isDoctype);
  int ParseEndTag();
  int ParseStartTag(bool isDeclaration);
  int ParseText();
  int Decode(const char16_t* from, const char16_t* to, std::u16string& out);
  void SkipSpace() {
    while (p_ < end_ && IsXmlSpace(*p_)) ++p_;
  }
  XmlNodeData& Current() { return *open_.back(); }

  const char16_t* p_;
  const char16_t* end_;
  const char16_t* errorAt_ = nullptr;
  // Raw pointers stay valid because the parents' child handles, and the caller's root, own the
  // nodes; growing a children vector moves handles, not nodes.
  std::vector<XmlNodeData*> open_;  // open_[0] is the unnamed root
};

int Parser::Run(std::shared_ptr<XmlNodeData>& root, const char16_t*& errorAt) {
  root = std::make_shared<XmlNodeData>();
  open_.push_back(root.get());
  for (;;) {
    SkipSpace();
    if (p_ >= end_) break;
    errorAt_ = p_;
    const int status = *p_ == u'<' ? ParseMarkup() : ParseText();
    if (status != kXmlOk) {
      errorAt = errorAt_;
      return status;
    }
  }
  // Declarations have no end tag and may stay on open_ until the end, so they do not make the text
  // unfinished.
  const bool elementOpen = std::any_of(open_.begin() + 1, open_.end(),
                                       [](const XmlNodeData* node) { return !node->isDeclaration; });
  if (elementOpen) {
    errorAt = end_;
    return kXmlUnclosedElement;
  }
  return kXmlOk;
}

int Parser::ParseMarkup() {
  // Sections go first because ParseStartTag would take their openings for tags, and their content
  // must not be parsed as markup.
  for (size_t k = 0; k < std::size(kXmlSectionKinds); ++k)
    if (StartsWithIgnoringCase(p_, end_, kXmlSectionKinds[k].open))
      return ParseSection(kXmlSectionKinds[k], k == kXmlDoctypeSection);
  if (p_ + 1 < end_ && p_[1] == u'/') return ParseEndTag();
  if (p_ + 1 < end_ && p_[1] == u'?') return ParseStartTag(true);
  return ParseStartTag(false);
}

int Parser::ParseSection(const XmlSectionKind& kind, bool isDoctype) {
  const char16_t* valueStart = p_ + kind.open.size();
  std::u16string_view close = kind.close;
  // A DOCTYPE with an internal subset has a < before its first >, as in <!DOCTYPE a [<!ENTITY b
  // "c">]>, and then runs to ]>; otherwise the first > ends it.
  if (isDoctype) {
    const char16_t* gt = std::find(valueStart, end_, u'>');
    if (std::find(valueStart, gt, u'<') != gt) close = u"]>";
  }
  const char16_t* closeAt = FindIgnoringCase(valueStart, end_, close);
  if (!closeAt) return kXmlUnclosedSection;
  XmlNodeData& node = Current();
  node.order.push_back(static_cast<int32_t>(node.clears.size()) * 4 +
                       static_cast<int32_t>(XmlChildKind::kClear));
  // The stored tags are views of string literals, so they outlive the parser; the close chosen
  // above is kept for the writer.
  node.clears.push_back({std::u16string(valueStart, closeAt), kind.open, close});
  p_ = closeAt + close.size();
  return kXmlOk;
}

int Parser::ParseEndTag() {
  const char16_t* nameStart = p_ + 2;
  const char16_t* q = nameStart;
  while (q < end_ && !EndsName(*q)) ++q;
  const std::u16string_view name(nameStart, static_cast<size_t>(q - nameStart));
  while (q < end_ && IsXmlSpace(*q)) ++q;
  if (name.empty() || q >= end_ || *q != u'>') return kXmlBadEndTag;
  // The named element closes, and with it every element opened inside it; declarations never match.
  for (size_t i = open_.size() - 1; i > 0; --i) {
    if (!open_[i]->isDeclaration && XmlNamesEqual(open_[i]->name, name)) {
      // With root, a, b and c open, an end tag for a finds i = 1 and leaves just the root. Index 0
      // is not tried, so the root stays open.
      open_.resize(i);
      p_ = q + 1;
      return kXmlOk;
    }
  }
  return kXmlUnmatchedEndTag;
}

int Parser::ParseStartTag(bool isDeclaration) {
  const char16_t* nameStart = p_ + (isDeclaration ? 2 : 1);
  const char16_t* q = nameStart;
  while (q < end_ && !EndsName(*q)) ++q;
  if (q == nameStart) return kXmlMissingTagName;
  // open_ also holds the root, so at 257 entries 256 nodes are open and a further one is refused,
  // even if it would close itself. For parsed trees the cap also bounds RenderNode's recursion.
  if (open_.size() > static_cast<size_t>(kXmlMaxDepth)) return kXmlMisplacedToken;

  auto data = std::make_shared<XmlNodeData>();
  data->name.assign(nameStart, q);
  data->hasName = true;
  data->isDeclaration = isDeclaration;
  // Taken before the move below empties data.
  XmlNodeData* element = data.get();
  XmlNodeData& parent = Current();
  parent.order.push_back(static_cast<int32_t>(parent.children.size()) * 4 +
                         static_cast<int32_t>(XmlChildKind::kElement));
  // Attached before its attributes are read, so a tag cut off by the end of the text is still in
  // the tree.
  parent.children.push_back(XmlTreeBuilder::Wrap(std::move(data)));

  p_ = q;
  for (;;) {
    SkipSpace();
    if (p_ >= end_) {  // cut off inside the tag: the element stays open
      open_.push_back(element);
      return kXmlOk;
    }
    // A declaration is pushed as well, so what follows it in the text becomes its children;
    // FindElement relies on this.
    if (*p_ == u'>' || (*p_ == u'?' && p_ + 1 < end_ && p_[1] == u'>')) {
      p_ += *p_ == u'>' ? 1 : 2;
      open_.push_back(element);
      return kXmlOk;
    }
    if (*p_ == u'/' && p_ + 1 < end_ && p_[1] == u'>') {
      p_ += 2;
      return kXmlOk;
    }
    errorAt_ = p_;
    const char16_t* attrStart = p_;
    while (p_ < end_ && !EndsName(*p_)) ++p_;
    // A delimiter where a name should start, such as a stray <, would otherwise keep the loop from
    // advancing.
    if (p_ == attrStart) return kXmlMisplacedToken;
    XmlAttr attr;
    attr.name.assign(attrStart, p_);
    SkipSpace();
    if (p_ < end_ && *p_ == u'=') {
      ++p_;
      SkipSpace();
      const char16_t* valueStart;
      const char16_t* valueEnd;
      if (p_ < end_ && (*p_ == u'"' || *p_ == u'\'')) {
        valueStart = p_ + 1;
        valueEnd = std::find(valueStart, end_, *p_);
        // Without a closing quote the value takes the rest of the text, and the next turn finds
        // the end inside the tag.
        p_ = valueEnd < end_ ? valueEnd + 1 : end_;
      } else {
        valueStart = p_;
        // A slash or question mark ends the value only right before >: b/c stays whole, while b/>
        // gives b.
        while (p_ < end_ && !IsXmlSpace(*p_) && *p_ != u'>' &&
               !((*p_ == u'/' || *p_ == u'?') && p_ + 1 < end_ && p_[1] == u'>'))
          ++p_;
        valueEnd = p_;
      }
      if (const int status = Decode(valueStart, valueEnd, attr.value); status != kXmlOk) return status;
      attr.hasValue = true;
    }
    element->attributes.push_back(std::move(attr));
  }
}

int Parser::ParseText() {
  const char16_t* start = p_;
  const char16_t* stop = std::find(p_, end_, u'<');
  p_ = stop;
  if (XmlParseOptions().dropWhiteSpace)
    while (stop > start && IsXmlSpace(stop[-1])) --stop;
  if (stop == start) return kXmlOk;
  std::u16string text;
  if (const int status = Decode(start, stop, text); status != kXmlOk) return status;
  XmlNodeData& node = Current();
  node.order.push_back(static_cast<int32_t>(node.texts.size()) * 4 +
                       static_cast<int32_t>(XmlChildKind::kText));
  node.texts.push_back(std::move(text));
  return kXmlOk;
}

// Copies plain stretches and decodes the entities between: a&lt;b is built from a, < and b.
// Decoded characters are not scanned again, so &amp;lt; yields the text &lt; and not <.
int Parser::Decode(const char16_t* from, const char16_t* to, std::u16string& out) {
  const char16_t* amp = std::find(from, to, u'&');
  out.assign(from, amp);
  while (amp < to) {
    char16_t c;
    const char16_t* next = DecodeEntity(amp, to, c);
    if (!next) {
      errorAt_ = amp;
      return kXmlBadEntity;
    }
    out += c;
    amp = std::find(next, to, u'&');
    out.append(next, amp);
  }
  return kXmlOk;
}

void SetErrorPosition(XmlStatus& status, const char16_t* begin, const char16_t* at) {
  status.line = 1;
  status.column = 1;
  for (const char16_t* p = begin; p < at; ++p) {
    if (*p == u'\n') {
      ++status.line;
      status.column = 1;
    } else {
      ++status.column;
    }
  }
}

// The asked-for element: the result itself, or the first matching child, entering unmatched declarations.
XmlDocNode FindElement(XmlDocNode node, std::u16string_view element) {
  if (node.HasName() && XmlNamesEqual(node.Name(), element)) return node;
  for (bool entered = true; entered;) {
    entered = false;
    for (const XmlDocNode& child : XmlTreeBuilder::Data(node)->children) {
      if (XmlNamesEqual(child.Name(), element)) return child;
      if (child.IsDeclaration()) {
        // Leaving the loop at once matters, since it walks the children of the former node.
        // Siblings after an entered declaration are not searched.
        node = child;
        entered = true;
        break;
      }
    }
  }
  return {};
}

XmlDocNode Fail(XmlStatus* status, int code) {
  if (status) *status = {code, 0, 0};
  return {};
}

// True when the bytes look like UTF-16 little-endian text.
bool LooksWide(const std::string& bytes) {
  const size_t length = bytes.size();
  if (length < 2 || length % 2 != 0) return false;
  auto unit = [&](size_t i) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                 (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  };
  // A big-endian mark read in little-endian order; such bytes are handled as 8-bit text.
  if (unit(0) == 0xFFFE) return false;
  if (unit(0) == 0xFEFF) return true;
  // Without a mark a sample of up to 256 units decides. Bytes 3C 00 61 00 give 0x3C and 0x61, both
  // below 256, so the text is wide; the 8-bit text <a>b gives 0x613C and 0x623E, so it is not.
  const size_t n = std::min<size_t>(length / 2, 256);
  size_t narrow = 0;
  bool zero = false;
  for (size_t i = 0; i < n; ++i) {
    narrow += unit(i) < 256;
    zero = zero || unit(i) == 0;
  }
  return narrow > n / 2 || zero;
}

}  // namespace

XmlDocNode XmlParseText(const char16_t* text, std::u16string_view element, XmlStatus* status) {
  if (!text) return Fail(status, kXmlNoText);
  const char16_t* end = text + std::char_traits<char16_t>::length(text);
  std::shared_ptr<XmlNodeData> root;
  const char16_t* errorAt = nullptr;
  Parser parser(text, end);
  const int code = parser.Run(root, errorAt);
  if (status) {
    *status = {code, 0, 0};
    if (code != kXmlOk) SetErrorPosition(*status, text, errorAt);
  }
  // An unclosed element is reported in status but still yields the tree; other errors discard it.
  if (code != kXmlOk && code != kXmlUnclosedElement) return {};

  XmlDocNode result = XmlTreeBuilder::Wrap(root);
  // A lone top node is returned without its unnamed wrapper. A comment or text beside it keeps the
  // wrapper, as dropping it would lose them.
  if (root->children.size() == 1 && root->texts.empty() && root->clears.empty() && root->attributes.empty())
    result = root->children.front();
  if (element.empty()) return result;
  XmlDocNode found = FindElement(result, element);
  if (found.IsEmpty() && status) *status = {kXmlElementNotFound, 0, 0};
  return found;
}

XmlDocNode XmlParseFile(const std::string& path, std::u16string_view element, XmlStatus* status) {
  FileHandle file = OpenFile(path, "rb");
  if (!file) return Fail(status, kXmlCannotOpen);
  const int64_t length = FileSize(path);
  if (length < 0 || length > kXmlMaxFileBytes) return Fail(status, kXmlCannotOpen);
  if (length == 0) return Fail(status, kXmlEmptyFile);
  std::string bytes(static_cast<size_t>(length), '\0');
  // Cut to what was read, so a short read leaves no null padding.
  bytes.resize(fread(bytes.data(), 1, bytes.size(), file.get()));
  file.reset();
  if (bytes.empty()) return Fail(status, kXmlEmptyFile);

  std::u16string text;
  if (XmlParseOptions().guessWideText && LooksWide(bytes)) {
    size_t skip = 0;
    const auto b0 = static_cast<uint8_t>(bytes[0]), b1 = static_cast<uint8_t>(bytes[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xEF && b1 == 0xFF)) skip = 2;
    text.resize((bytes.size() - skip) / 2);
    std::memcpy(text.data(), bytes.data() + skip, text.size() * 2);  // little-endian host
  } else {
    std::string_view narrow = bytes;
    if (narrow.substr(0, 3) == "\xEF\xBB\xBF") narrow.remove_prefix(3);
    text = Utf8ToUtf16(narrow);
    if (text.empty()) return Fail(status, kXmlConversionFailed);
  }
  return XmlParseText(text.c_str(), element, status);
}

XmlDocNode XmlOpenFile(const std::string& path, std::u16string_view element) {
  return XmlParseFile(path, element, nullptr);
}
