/*
 * Checks conversion between UTF-8 and UTF-16, with the malformed input each direction has to
 * survive, and the cutting of UTF-8 text at a byte limit.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, RoundTripsEveryPlane) {
  const std::string samples[] = {"", "Song 1", "Caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB8 guitar"};
  for (const std::string& text : samples) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text) << text;
  // U+1F3B8 less 0x10000 is 0xF3B8; its upper ten bits, 0x3C, give 0xD83C and its lower ten,
  // 0x3B8, give 0xDFB8.
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xB8"), (std::u16string{0xD83C, 0xDFB8}));
}

TEST(TextEncoding, MalformedInputBecomesReplacementCharacters) {
  // A truncated sequence becomes one replacement character, but overlong forms and surrogates
  // become one per byte. The first literal is split because b is a hex digit and would be read as
  // part of the escape.
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},                            // invalid lead byte
      {"\xC3", u"\uFFFD"},                      // truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD");
}

TEST(TextEncoding, PrefixNeverSplitsACharacter) {
  const std::string text = "ab\xE2\x82\xAC";  // "ab€": the euro sign takes bytes 2..4
  EXPECT_EQ(Utf8PrefixLength(text, 10), 5u);
  // Four bytes would cut the euro sign after its second byte, so the prefix ends before it, at 2.
  EXPECT_EQ(Utf8PrefixLength(text, 4), 2u);
  EXPECT_EQ(Utf8PrefixLength(text, 3), 2u);
  EXPECT_EQ(Utf8PrefixLength(text, 2), 2u);
}
