// The XML reader over any file, UTF-16 or 8-bit, with any markup. A tree it reads renders, and its rendering
// reads back to a tree that renders the same.
#include "foundation/xml_node.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzXmlFile(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), "input.xml", data, size);
  XmlStatus status;
  const XmlDocNode root = XmlParseFile(path, u"", &status);
  if (root.IsEmpty()) return 0;
  XmlRender(root, true);
  const std::u16string text = XmlRender(root, false);
  const XmlDocNode again = XmlParseText(text.c_str(), u"", &status);
  FuzzCheck(XmlRender(again, false) == text, "a rendered tree reads back the same");
  return 0;
}
