#pragma once
// Lexical tables shared by the XML parser and writer.
#include <string_view>

struct XmlSectionKind {
  std::u16string_view open;
  std::u16string_view close;
};

// Tried in this order, without regard to case, before any other token at a '<'.
inline constexpr XmlSectionKind kXmlSectionKinds[] = {
    {u"<![CDATA[", u"]]>"},      {u"<!DOCTYPE", u">"}, {u"<PRE>", u"</PRE>"},
    {u"<Script>", u"</Script>"}, {u"<!--", u"-->"},
};
inline constexpr int kXmlDoctypeSection = 1;

struct XmlEntity {
  std::u16string_view text;
  char16_t character;
};

inline constexpr XmlEntity kXmlEntities[] = {
    {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''},
};

inline bool IsXmlSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
