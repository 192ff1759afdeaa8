#pragma once
// Reading back what an effect stores.
#include <string>
#include <vector>

#include "effects/effect.h"
#include "foundation/xml_keys.h"
#include "platform/text_encoding.h"

inline XmlDocNode NewNode() { return XmlDocNode::CreateTop(u"Effect", false); }

// The attribute names of a stored block, in order.
inline std::vector<std::string> KeysOf(const XmlDocNode& node) {
  std::vector<std::string> keys;
  for (const XmlAttr& attribute : node.Data()->attributes) keys.push_back(Utf16ToUtf8(attribute.name));
  return keys;
}

// One key as the effect saves it; -999 when it writes no such key.
inline int32_t Saved(const Effect& effect, const char* key) {
  const XmlDocNode node = NewNode();
  effect.SaveSettings(node);
  return XmlGetInt(node, key, -999);
}
