/*
 * Covers the typed readers and writers over XmlDocNode attributes: how text becomes a number, how
 * lists are gathered from numbered keys, and how UTF-8 passes through the UTF-16 tree.
 */
#include "foundation/xml_keys.h"

#include <gtest/gtest.h>

#include <climits>

TEST(XmlKeys, GetIntReadsLikeAtolAndSaturates) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"n", false);
  struct Case {
    const char* value;
    int32_t expected;
  } cases[] = {
      {"12", 12},
      {"  -7", -7},
      {"+3x", 3},
      {"abc", 0},
      {"", 0},
      {"1e3", 1},
      {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999", INT32_MIN},
      {"\t\n 5", 5},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string name = "k" + std::to_string(i++);
    XmlSetText(node, name, c.value);
    // No row expects the default of -1, which shows that a key with unreadable text gives 0; the
    // default is for keys that are absent.
    EXPECT_EQ(XmlGetInt(node, name, -1), c.expected) << c.value;
  }
  EXPECT_EQ(XmlGetInt(node, "missing", 77), 77);
  EXPECT_EQ(XmlGetInt(XmlDocNode(), "k0", 77), 77);
}

TEST(XmlKeys, IntListsTruncateToTheirWidth) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"n", false);
  XmlSetInt(node, "V1", 70000);
  XmlSetInt(node, "V2", 300);
  XmlSetText(node, "V3", "x");
  int32_t wide[4];
  // The list reads V1 to V4. V3 is present but not a number and gives 0, while V4 is absent and
  // takes the default, 48.
  XmlGetIntList(node, "V", wide, 4, 48);
  EXPECT_EQ(wide[0], 70000);
  EXPECT_EQ(wide[1], 300);
  EXPECT_EQ(wide[2], 0);
  EXPECT_EQ(wide[3], 48);
  int16_t half[2];
  XmlGetIntList(node, "V", half, 2, 0);
  // Only the low bits are kept, without saturating: 70000 becomes 4464 in 16 bits, and 300 becomes
  // 44 in 8.
  EXPECT_EQ(half[0], static_cast<int16_t>(70000 - 65536));
  int8_t bytes[2];
  XmlGetIntList(node, "V", bytes, 2, 0);
  EXPECT_EQ(bytes[1], static_cast<int8_t>(300 - 256));
}

TEST(XmlKeys, TextRoundTripsUtf8) {
  const XmlDocNode node = XmlDocNode::CreateTop(u"n", false);
  XmlSetText(node, "Path", "/m\xC3\xBAsica/\xF0\x9F\x8E\xB5");
  EXPECT_EQ(XmlGetText(node, "path"), "/m\xC3\xBAsica/\xF0\x9F\x8E\xB5");
  EXPECT_EQ(XmlGetText(node, "missing"), "");
}
