/*
 * Builds and searches the node tree behind XmlDocNode handles. Handles are shared pointers, so a
 * child returned by AddChild or a lookup is the one held in the tree, and changing it changes the
 * tree. Lookups scan in insertion order and compare names through XmlNamesEqual.
 */
#include "foundation/xml_node.h"

#include <algorithm>

namespace {

// Packs an array index and a kind below 4 into one number: the second child element gives 1 * 4 +
// 0 = 4, and XmlRender recovers both with / 4 and % 4.
constexpr int32_t OrderEntry(size_t index, XmlChildKind kind) {
  return static_cast<int32_t>(index) * 4 + static_cast<int32_t>(kind);
}

// Maps É (0xC9) to é (0xE9); 0xD7 is the multiplication sign, which has no lower case. Other
// scripts compare exactly.
char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);  // Latin-1 capitals
  return c;
}

}  // namespace

bool XmlNamesEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

XmlOptions& XmlParseOptions() {
  static XmlOptions options;
  return options;
}

XmlDocNode XmlDocNode::CreateTop(std::u16string_view name, bool isDeclaration) {
  auto data = std::make_shared<XmlNodeData>();
  data->name = name;
  data->hasName = true;
  data->isDeclaration = isDeclaration;
  return XmlDocNode(std::move(data));
}

XmlDocNode XmlDocNode::AddChild(std::u16string_view name, bool isDeclaration) const {
  if (!data_) return {};
  XmlDocNode child = CreateTop(name, isDeclaration);
  // Must precede the push into children, whose size is still the new child's index.
  data_->order.push_back(OrderEntry(data_->children.size(), XmlChildKind::kElement));
  data_->children.push_back(child);
  return child;
}

void XmlDocNode::AddAttribute(std::u16string_view name, std::u16string_view value) const {
  if (!data_ || name.empty()) return;
  data_->attributes.push_back({std::u16string(name), std::u16string(value), true});
}

void XmlDocNode::AddAttributeWithoutValue(std::u16string_view name) const {
  if (!data_ || name.empty()) return;
  data_->attributes.push_back({std::u16string(name), std::u16string(), false});
}

XmlDocNode XmlDocNode::Child(std::u16string_view name, int* iterator) const {
  if (!data_) return {};
  const auto& children = data_->children;
  for (size_t i = iterator ? static_cast<size_t>(std::max(*iterator, 0)) : 0; i < children.size(); ++i) {
    if (XmlNamesEqual(children[i].Name(), name)) {
      if (iterator) *iterator = static_cast<int>(i) + 1;
      return children[i];
    }
  }
  return {};
}

XmlDocNode XmlDocNode::ChildAt(int index) const {
  if (!data_ || index < 0 || index >= ChildCount()) return {};
  return data_->children[static_cast<size_t>(index)];
}

// The pointer leads into the node's own vector, so a later AddAttribute can leave it dangling.
const std::u16string* XmlDocNode::Attribute(std::u16string_view name, int* iterator) const {
  if (!data_) return nullptr;
  const auto& attributes = data_->attributes;
  for (size_t i = iterator ? static_cast<size_t>(std::max(*iterator, 0)) : 0; i < attributes.size(); ++i) {
    if (XmlNamesEqual(attributes[i].name, name)) {
      if (iterator) *iterator = static_cast<int>(i) + 1;
      // A valueless match returns null yet moves the iterator.
      return attributes[i].hasValue ? &attributes[i].value : nullptr;
    }
  }
  return nullptr;
}
