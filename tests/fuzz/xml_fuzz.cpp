// The XML reader over any file, UTF-16 or 8-bit, with any markup. A tree it reads renders; the first
// rendering may differ from the file (text is trimmed before its references are decoded, and only the five
// entity characters are escaped), but once written, a tree reads back to the same text.
#include "foundation/xml_node.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

namespace {
std::u16string Rewritten(const std::u16string& text) {
  return XmlRender(XmlParseText(text.c_str(), u"", nullptr), false);
}
}  // namespace

int FuzzXmlFile(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), "input.xml", data, size);
  const XmlDocNode root = XmlParseFile(path, u"", nullptr);
  if (root.IsEmpty()) return 0;
  XmlRender(root, true);
  const std::u16string written = Rewritten(XmlRender(root, false));
  FuzzCheck(Rewritten(written) == written, "a written tree reads back the same");
  return 0;
}
