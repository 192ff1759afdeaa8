/*
 * Pins down the XML reader, from text through XmlParseText and from files through XmlParseFile, by
 * the tree it builds and the status it reports. The reader is lenient: names match without regard
 * to case, missing end tags can be implied, and text cut off inside an element still gives a tree.
 * Other faults give an empty handle with a code and a position. The file cases add what comes
 * before parsing, which is opening, the size limit, finding the encoding and converting.
 */
#include <gtest/gtest.h>

#include "foundation/xml_keys.h"
#include "foundation/xml_node.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {
// Many callers pass a temporary string and read the node afterwards, so the tree must hold its own
// copies and not point into the text. An empty element name asks for the whole result, any other
// for the element of that name.
XmlDocNode Parse(const std::u16string& text, XmlStatus* status = nullptr, std::u16string_view element = {}) {
  return XmlParseText(text.c_str(), element, status);
}
}  // namespace

TEST(XmlParser, StatusCodesWithPositions) {
  // Lines and columns count from 1 and point at the start of the faulty construct, or at the end
  // of the text for an unclosed element; success gives 0, 0. In the fourth row <1/> fills columns
  // 3 to 6 and passes as an element, so the fault is the lone < at column 7.
  struct Case {
    std::u16string text;
    int code;
    int line;
    int column;
  } cases[] = {
      {u"<a><b x='1'/></a>", kXmlOk, 0, 0},
      {u"<a>\n<b>", kXmlUnclosedElement, 2, 4},
      {u"<a>< b/></a>", kXmlMissingTagName, 1, 4},
      {u"<a>\n  <1/><", kXmlMissingTagName, 2, 7},
      {u"<a></ >", kXmlBadEndTag, 1, 4},
      {u"<a></a", kXmlBadEndTag, 1, 4},
      {u"<a>\n  <b>\n</c>", kXmlUnmatchedEndTag, 3, 1},
      {u"</a>", kXmlUnmatchedEndTag, 1, 1},
      {u"<a><!-- never closed", kXmlUnclosedSection, 1, 4},
      {u"<a \"x\"/>", kXmlMisplacedToken, 1, 4},
      {u"<a>x &bogus; y</a>", kXmlBadEntity, 1, 6},
      {u"<a v='&#0;'/>", kXmlBadEntity, 1, 7},
      {u"<a v='&#99999999999;'/>", kXmlBadEntity, 1, 7},
      {u"<a v='&#xD800;'/>", kXmlBadEntity, 1, 7},
      {u"<a v='&#65'/>", kXmlBadEntity, 1, 7},
      {u"<a v='& b'/>", kXmlBadEntity, 1, 7},
  };
  for (const Case& c : cases) {
    XmlStatus status;
    const XmlDocNode node = Parse(c.text, &status);
    EXPECT_EQ(status.code, c.code) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(status.line, c.line) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(status.column, c.column) << std::string(c.text.begin(), c.text.end());
    // An unclosed element is the one failure in the table that still returns what was read. The
    // preferences rely on it for files that were cut off.
    EXPECT_EQ(node.IsEmpty(), c.code != kXmlOk && c.code != kXmlUnclosedElement);
  }
  XmlStatus status;
  EXPECT_TRUE(XmlParseText(nullptr, {}, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlNoText);
}

TEST(XmlParser, MissingEndTagClosesImplicitly) {
  XmlStatus status;
  // The end tag of a closes b on the way, and this counts as success, not as an unmatched tag.
  const XmlDocNode a = Parse(u"<a><b></a>", &status);
  EXPECT_EQ(status.code, kXmlOk);
  EXPECT_EQ(a.Name(), u"a");
  ASSERT_EQ(a.ChildCount(), 1);
  EXPECT_EQ(a.ChildAt(0).Name(), u"b");
  // End tags match names without regard to case, and only whole names.
  EXPECT_EQ(Parse(u"<Set><Settings></SET>", &status).Name(), u"Set");
  EXPECT_EQ(status.code, kXmlOk);
}

TEST(XmlParser, DeclarationHoldsWhatFollowsIt) {
  // The declaration has no end tag, so the two elements after it become its children and not its
  // siblings.
  const std::u16string text = u"<?xml version=\"1.0\"?>\n<Settings A=\"1\"/>\n<AudioPool Path=\"x\"/>";
  const XmlDocNode top = Parse(text, nullptr, u"xml");
  ASSERT_FALSE(top.IsEmpty());
  EXPECT_TRUE(top.IsDeclaration());
  EXPECT_EQ(XmlGetText(top, "version"), "1.0");
  ASSERT_EQ(top.ChildCount(), 2);
  EXPECT_EQ(XmlGetInt(top.Child(u"settings"), "a", -1), 1);
  // Asking for an element enters declarations that do not match.
  EXPECT_EQ(XmlGetText(Parse(text, nullptr, u"AudioPool"), "Path"), "x");
  XmlStatus status;
  EXPECT_TRUE(Parse(text, &status, u"Missing").IsEmpty());
  EXPECT_EQ(status.code, kXmlElementNotFound);
}

TEST(XmlParser, AttributeForms) {
  // Covers both quote marks, a bare value, a name alone, and spaces around the equals sign. The
  // last value spells A in decimal and in hexadecimal, then uses an entity name in capitals.
  const XmlDocNode node = Parse(u"<a d=\"x &amp; y\" s='it&apos;s' bare=42 flag e = \"&#65;&#x41;&LT;\"/>");
  EXPECT_EQ(XmlGetText(node, "d"), "x & y");
  EXPECT_EQ(XmlGetText(node, "s"), "it's");
  EXPECT_EQ(XmlGetInt(node, "BARE", 0), 42);
  EXPECT_EQ(node.AttributeCount(), 5);
  EXPECT_EQ(node.Attribute(u"flag"), nullptr);  // present, but without a value
  EXPECT_EQ(XmlGetInt(node, "flag", 7), 7);
  EXPECT_EQ(XmlGetText(node, "e"), "AA<");
}

TEST(XmlParser, TextIsTrimmedAndDecoded) {
  const XmlDocNode a = Parse(u"<a>\n   one &lt;two&gt;  \n<b/>   \n</a>");
  ASSERT_EQ(a.TextCount(), 1);
  EXPECT_EQ(a.Data()->texts[0], u"one <two>");
  // Each entry packs an index and a kind as index * 4 + kind, here with 2 for text and 0 for a
  // child element. So {2, 0} means text 0, then child 0. The blank run after <b/> leaves no entry.
  EXPECT_EQ(a.Data()->order, (std::vector<int32_t>{0 * 4 + 2, 0 * 4 + 0}));
}

TEST(XmlParser, ClearSectionsStayVerbatim) {
  // Markup and entities inside these sections are kept as they stand, and their end tags match in
  // either case. The DOCTYPE has to run on to ]> because the first > belongs to the entity
  // declaration inside it.
  const XmlDocNode a = Parse(
      u"<a><![CDATA[x < &y;]]><!-- note --><pre>p</PRE><SCRIPT>if (a<b) {}</script>"
      u"<!DOCTYPE a [<!ENTITY e \"v\">]></a>");
  ASSERT_EQ(a.ClearCount(), 5);
  const auto& clears = a.Data()->clears;
  EXPECT_EQ(clears[0].value, u"x < &y;");
  EXPECT_EQ(clears[0].openTag, u"<![CDATA[");
  EXPECT_EQ(clears[1].value, u" note ");
  EXPECT_EQ(clears[2].value, u"p");
  EXPECT_EQ(clears[3].value, u"if (a<b) {}");
  EXPECT_EQ(clears[4].value, u" a [<!ENTITY e \"v\">");
  EXPECT_EQ(clears[4].closeTag, u"]>");
}

TEST(XmlParser, ResultIsTheOnlyElementOrTheRoot) {
  EXPECT_EQ(Parse(u"  <only/>  ").Name(), u"only");
  // A comment beside the element means the top level holds more than one thing, so the nameless
  // root is returned in order not to lose it.
  const XmlDocNode root = Parse(u"<!-- c --><one/>");
  EXPECT_FALSE(root.HasName());
  EXPECT_EQ(root.ChildCount(), 1);
  EXPECT_FALSE(Parse(u"text").HasName());
}

TEST(XmlParser, DeepNestingGivesAStatusNotACrash) {
  std::u16string deep;
  // Far beyond the depth limit, so the parser has to give up with a status before nesting can
  // exhaust the stack.
  for (int i = 0; i < 200000; ++i) deep += u"<a>";
  XmlStatus status;
  EXPECT_TRUE(Parse(deep, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlMisplacedToken);

  std::u16string allowed;
  // Exactly the limit is still accepted; this guards against being off by one.
  for (int i = 0; i < kXmlMaxDepth; ++i) allowed += u"<a>";
  for (int i = 0; i < kXmlMaxDepth; ++i) allowed += u"</a>";
  EXPECT_FALSE(Parse(allowed, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlOk);
}

TEST(XmlParser, ChildAndAttributeIterators) {
  const XmlDocNode a = Parse(u"<a v='1' w='0' v='2'><S n='1'/><T/><S n='2'/></a>");
  // The iterator starts at 0 and is moved past each match, so repeated calls step over T to the
  // second S and then find nothing. Attributes work the same way, and a duplicate name keeps both
  // values.
  int it = 0;
  EXPECT_EQ(XmlGetInt(a.Child(u"s", &it), "n", 0), 1);
  EXPECT_EQ(XmlGetInt(a.Child(u"s", &it), "n", 0), 2);
  EXPECT_TRUE(a.Child(u"s", &it).IsEmpty());
  int at = 0;
  EXPECT_EQ(*a.Attribute(u"v", &at), u"1");
  EXPECT_EQ(*a.Attribute(u"v", &at), u"2");
  EXPECT_TRUE(a.ChildAt(3).IsEmpty());
  EXPECT_TRUE(a.ChildAt(-1).IsEmpty());
  // Reads through an empty handle find nothing.
  EXPECT_TRUE(XmlDocNode().Child(u"x").ChildAt(0).Child(u"y").IsEmpty());
}

TEST(XmlFile, EncodingsAreDetected) {
  TempFolder dir;
  const std::string doc = "<Settings Name=\"Caf\xC3\xA9\"/>";
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"UTF-16 with signature", Utf16Bytes(doc, true)},
      {"UTF-16 without signature", Utf16Bytes(doc, false)},
      {"UTF-8 with signature", "\xEF\xBB\xBF" + doc},
      {"UTF-8", doc},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "f.xml", c.bytes);
    XmlStatus status;
    const XmlDocNode node = XmlParseFile(dir / "f.xml", u"Settings", &status);
    EXPECT_EQ(status.code, kXmlOk) << c.label;
    EXPECT_EQ(XmlGetText(node, "Name"), "Caf\xC3\xA9") << c.label;
  }
}

TEST(XmlFile, UnreadableFilesGiveTheirCodes) {
  TempFolder dir;
  XmlStatus status;
  EXPECT_TRUE(XmlParseFile(dir / "missing", {}, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlCannotOpen);

  WriteBytes(dir / "empty", "");
  EXPECT_TRUE(XmlParseFile(dir / "empty", {}, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlEmptyFile);

  // A signature alone is not an empty file, since it has three bytes, but it leaves no text to
  // convert and so has a code of its own.
  WriteBytes(dir / "signature", "\xEF\xBB\xBF");
  EXPECT_TRUE(XmlParseFile(dir / "signature", {}, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlConversionFailed);

  // A gigabyte file (sparse) is refused by its size before anything is read.
  WriteBytes(dir / "huge", "<a v=\"");
  ASSERT_TRUE(ResizeFile(dir / "huge", int64_t{1} << 30));
  EXPECT_TRUE(XmlParseFile(dir / "huge", {}, &status).IsEmpty());
  EXPECT_EQ(status.code, kXmlCannotOpen);
}

TEST(XmlFile, EmbeddedZeroEndsTheText) {
  TempFolder dir;
  // Two zero bytes form one zero unit in UTF-16. The second part is made without a signature so
  // that the zero is the only odd thing in the middle, and the element before it must still be
  // readable.
  WriteBytes(dir / "f", Utf16Bytes("<a x='1'/>", true) + std::string(2, '\0') + Utf16Bytes("<b/>", false));
  EXPECT_EQ(XmlGetInt(XmlParseFile(dir / "f", u"a", nullptr), "x", 0), 1);
}
