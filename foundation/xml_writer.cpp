// Renders a tree of XmlDocNode to UTF-16 text and writes it as a UTF-16LE file with the FF FE signature.
#include <bit>

#include "foundation/xml_node.h"
#include "foundation/xml_syntax.h"
#include "platform/files.h"

static_assert(std::endian::native == std::endian::little, "XML files are written as little-endian UTF-16");

namespace {

// Escapes every character of kXmlEntities in text and attribute values alike, so Parser::Decode
// restores the same string; raw sections bypass this.
void AppendEscaped(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    const XmlEntity* entity = nullptr;
    for (const XmlEntity& candidate : kXmlEntities)
      if (candidate.character == c) entity = &candidate;
    if (entity) {
      out += entity->text;
    } else {
      out += c;
    }
  }
}

void Indent(std::u16string& out, bool formatted, int depth) {
  if (formatted) out.append(static_cast<size_t>(depth), u'\t');
}

void LineEnd(std::u16string& out, bool formatted) {
  if (formatted) out += u'\n';
}

// Writes the start tag, then the content in the sequence given by order, then the end tag; the
// unnamed root writes only its content.
void RenderNode(const XmlNodeData& node, int depth, bool formatted, std::u16string& out) {
  // order lists texts and raw sections too, so an element holding just text still gets an end tag.
  const bool hasChildren = !node.order.empty();
  if (node.hasName) {
    Indent(out, formatted, depth);
    out += node.isDeclaration ? u"<?" : u"<";
    out += node.name;
    // A blank follows the name and each attribute, so the last one can be overwritten: <a x="1"
    // and its blank become <a x="1">, or lose the blank before />.
    out += u' ';
    for (const XmlAttr& attr : node.attributes) {
      if (attr.name.empty()) continue;
      out += attr.name;
      if (attr.hasValue) {
        out += u"=\"";
        AppendEscaped(out, attr.value);
        out += u'"';
      }
      out += u' ';
    }
    if (node.isDeclaration) {
      out.back() = u'?';
      out += u'>';
      LineEnd(out, formatted);
    } else if (hasChildren) {
      out.back() = u'>';
      LineEnd(out, formatted);
    } else {
      out.pop_back();
    }
  }

  // What follows a declaration is stored as its children but belongs at the same level, so they
  // are not indented further.
  const int childDepth = node.hasName && !node.isDeclaration ? depth + 1 : depth;
  for (const int32_t entry : node.order) {
    const size_t index = static_cast<size_t>(entry / 4);
    // Undoes the packing: entry 7 is index 1 of kind 3, a raw section.
    switch (static_cast<XmlChildKind>(entry % 4)) {
      case XmlChildKind::kElement:
        RenderNode(*node.children[index].Data(), childDepth, formatted, out);
        break;
      case XmlChildKind::kText:
        if (node.texts[index].empty()) break;
        Indent(out, formatted, depth + 1);
        AppendEscaped(out, node.texts[index]);
        LineEnd(out, formatted);
        break;
      case XmlChildKind::kClear: {
        const XmlRawSection& section = node.clears[index];
        Indent(out, formatted, depth + 1);
        out += section.openTag;
        out += section.value;
        out += section.closeTag;
        LineEnd(out, formatted);
        break;
      }
    }
  }

  if (node.hasName && !node.isDeclaration) {
    if (hasChildren) {
      Indent(out, formatted, depth);
      out += u"</";
      out += node.name;
      out += u'>';
    } else {
      out += u"/>";
    }
    LineEnd(out, formatted);
  }
}

}  // namespace

std::u16string XmlRender(const XmlDocNode& node, bool formatted) {
  std::u16string out;
  // Line ends are added only while the parser trims text; otherwise reading the file back would
  // make them part of the content.
  if (!node.IsEmpty()) RenderNode(*node.Data(), 0, formatted && XmlParseOptions().dropWhiteSpace, out);
  return out;
}

std::string XmlFileImage(const XmlDocNode& node, bool formatted) {
  static constexpr std::u16string_view kDeclarationLine = u"<?xml version=\"1.0\" encoding=\"utf-16\"?>\n";
  const std::u16string text = XmlRender(node, formatted);
  std::string image = "\xFF\xFE";
  const auto append = [&image](std::u16string_view wide) {
    // Copies the units' memory as it lies, which is why the host must be little-endian.
    image.append(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  };
  // An empty handle is no declaration, so its image is the signature and this line alone.
  if (!node.IsDeclaration()) append(kDeclarationLine);
  append(text);
  return image;
}

int XmlWriteFile(const XmlDocNode& node, const std::string& path, bool formatted) {
  const std::string image = XmlFileImage(node, formatted);
  AtomicFileWriter writer(path, 65536);
  if (!writer.IsOpen()) return kXmlCannotCreate;
  // A failed Write skips Commit.
  return writer.Write(image.data(), image.size()) && writer.Commit() ? kXmlOk : kXmlWriteFailed;
}
