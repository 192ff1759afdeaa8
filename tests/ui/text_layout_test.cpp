#include "ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"

namespace {

// Letters and digits 2 pixels wide, "#" 4, space 3, backslash and "." 2; "|", "^", "&" and "=" have no glyph.
Font LayoutFont() {
  std::vector<GlyphWidth> glyphs{{' ', 3}, {'#', 4}, {'\\', 2}, {'.', 2}};
  for (char c = 'a'; c <= 'z'; ++c) glyphs.push_back({c, 2});
  for (char c = 'A'; c <= 'Z'; ++c) glyphs.push_back({c, 2});
  for (char c = '0'; c <= '9'; ++c) glyphs.push_back({c, 2});
  static const std::vector<uint8_t> resource = MakeBlockFont(glyphs, 1, {248, 248, 248}, {0, 0, 0});
  const Resource resources[] = {{"SYSFONT", 1, resource}};
  const ResourceModule module{resources};
  Font font;
  LoadFont(font, &module, 1);
  return font;
}

TEST(TextLayoutTest, TextWidthSkipsCodesAndStopsAtCarriageReturn) {
  const Font font = LayoutFont();
  struct Case {
    const char* text;
    bool raw;
    int32_t expected;
  } cases[] = {
      {"", false, 0},           {"abc", false, 6},
      {"#FF0000abc", false, 6},                           // a colour code takes no width
      {"#FF0000abc", true, 22},                           // raw: "#" and its six digits are measured
      {"|000000ab", false, 4},  {"|000000ab", true, 16},  // "|" has no glyph
      {"^o  ab", false, 4},                               // a highlight code never takes width
      {"^o  ab", true, 4},      {"ab\rcdef", false, 4},
      {"##1", false, 6},                               // two number signs measure one
      {"a&=b", false, 4},                              // characters without glyphs
      {"#", false, 4},          {"ab#12", false, 12},  // too short to be a code: plain characters
      {"ab|1", false, 6},       {"ab^o", false, 6},
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    EXPECT_EQ(TextWidth(font, text, c.raw), c.expected) << '"' << c.text << "\" raw " << c.raw;
  }
}

TEST(TextLayoutTest, WrapTextBreaksAfterTheLastFittingSpaceAndAlwaysProgresses) {
  const Font font = LayoutFont();
  struct Case {
    const char* text;
    int32_t limit;
    size_t expected;
  } cases[] = {
      {"", 10, 0},           {"ab cd", 100, 5},  // fits: the whole text
      {"ab cd ef", 14, 3},                       // after the last space that fits
      {"ab\\cd", 9, 3},                          // a backslash breaks too
      {"abcdefgh", 7, 3},                        // one long word is cut where it stops fitting
      {"ab\rcd", 100, 3},                        // up to and including the carriage return
      {"ab#FF0000cd", 7, 2},                     // the stop test uses the code's first character
      {"abcd#12", 100, 7},                       // a code cut by the end is text
      {"abc", 1, 1},         // even the first character is too wide: it still makes a line
      {"#FF0000abc", 1, 7},  // ... and a leading code goes whole
      {"##abc", 1, 2},       // ... as does a number sign pair
      {"\xC3\xA9x", 0, 2},   // ... and a whole UTF-8 character
  };
  for (const Case& c : cases) {
    const ExactText text(c.text);
    EXPECT_EQ(WrapText(font, text, c.limit), c.expected) << '"' << c.text << "\" limit " << c.limit;
  }
}

TEST(TextLayoutTest, FitTextEndsALongTextWithDotsWithinTheLimit) {
  const Font font = LayoutFont();
  struct Case {
    const char* text;
    int32_t limit;
    size_t expected;
    const char* after;  // the text once shortened to the result
  } cases[] = {
      {"abc", 100, 3, "abc"},
      {"abcdefgh", 11, 5, "ab..."},
      {"abcd", 5, 2, ".."},        // only two characters before the stop
      {"abcd", 1, 0, ""},          // nothing fits
      {"ab\rcdef", 100, 2, "ab"},  // a carriage return ends it unchanged
      {"a\xC3\xA9"
       "bcdef",
       7, 4, "a..."},  // the dots replace the whole two-byte character
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const size_t fitted = FitText(font, text, c.limit);
    EXPECT_EQ(fitted, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(text.substr(0, fitted), c.after) << '"' << c.text << '"';
  }
}

}  // namespace
