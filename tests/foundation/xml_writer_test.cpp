/*
 * Checks what XmlRender and XmlWriteFile produce from trees built by hand or parsed: escaping, the
 * compact and the formatted layout, and the bytes at the start of a file. Parsing the output again
 * shows that formatting does not change the content.
 */
#include <gtest/gtest.h>

#include "foundation/xml_keys.h"
#include "foundation/xml_node.h"
#include "tests/support/temp_folder.h"

TEST(XmlWriter, RendersElementsAndEscapes) {
  const XmlDocNode a = XmlDocNode::CreateTop(u"a", false);
  EXPECT_EQ(XmlRender(a, false), u"<a/>");
  XmlSetText(a, "v", "x & \"y\" <z> 'w'");
  a.AddAttributeWithoutValue(u"flag");
  EXPECT_EQ(XmlRender(a, false), u"<a v=\"x &amp; &quot;y&quot; &lt;z&gt; &apos;w&apos;\" flag/>");
}

TEST(XmlWriter, FormattedLayout) {
  // A declaration as the top node gets no end tag and does not indent its children, so List starts
  // at the margin and Item has one tab.
  const XmlDocNode top = XmlDocNode::CreateTop(u"xml", true);
  XmlSetText(top, "version", "1.0");
  XmlSetInt(top.AddChild(u"Settings"), "A", 1);
  const XmlDocNode list = top.AddChild(u"List");
  XmlSetInt(list.AddChild(u"Item"), "ID", 0);
  EXPECT_EQ(XmlRender(top, true),
            u"<?xml version=\"1.0\"?>\n"
            u"<Settings A=\"1\"/>\n"
            u"<List>\n"
            u"\t<Item ID=\"0\"/>\n"
            u"</List>\n");
  EXPECT_EQ(XmlRender(top, false),
            u"<?xml version=\"1.0\"?><Settings A=\"1\"/><List><Item ID=\"0\"/></List>");
}

TEST(XmlWriter, TextAndSectionsRoundTrip) {
  const std::u16string source = u"<a><b>one &amp; two</b><![CDATA[<raw>]]><!--c--><b/></a>";
  const XmlDocNode a = XmlParseText(source.c_str(), {}, nullptr);
  EXPECT_EQ(XmlRender(a, false), source);
  EXPECT_EQ(XmlRender(a, true),
            u"<a>\n"
            u"\t<b>\n"
            u"\t\tone &amp; two\n"
            u"\t</b>\n"
            u"\t<![CDATA[<raw>]]>\n"
            u"\t<!--c-->\n"
            u"\t<b/>\n"
            u"</a>\n");
  // The formatted form reads back to the same tree.
  const std::u16string formatted = XmlRender(a, true);
  // The line breaks and tabs put around the text vanish here because the parser trims text, which
  // is what makes formatting harmless.
  EXPECT_EQ(XmlRender(XmlParseText(formatted.c_str(), {}, nullptr), false), source);
}

TEST(XmlWriter, FileStartsWithSignatureAndDeclaration) {
  TempFolder dir;
  const XmlDocNode a = XmlDocNode::CreateTop(u"a", false);
  // The top node is not a declaration, so the writer adds one that names the encoding. The second
  // tree brings its own, which is written as it stands without a second one.
  ASSERT_EQ(XmlWriteFile(a, dir / "a.xml", true), kXmlOk);
  EXPECT_EQ(ReadBytes(dir / "a.xml"),
            Utf16Bytes("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<a/>\n", true));

  const XmlDocNode top = XmlDocNode::CreateTop(u"xml", true);
  XmlSetText(top, "version", "1.0");
  top.AddChild(u"S");
  ASSERT_EQ(XmlWriteFile(top, dir / "b.xml", true), kXmlOk);
  EXPECT_EQ(ReadBytes(dir / "b.xml"), Utf16Bytes("<?xml version=\"1.0\"?>\n<S/>\n", true));

  EXPECT_EQ(XmlWriteFile(a, dir / "missing/a.xml", true), kXmlCannotCreate);
}
