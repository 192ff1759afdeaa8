#pragma once
// Typed attribute helpers: the only way keys are read from and written to XML elements.
// Names and values are 8-bit (UTF-8) text.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/xml_node.h"

void XmlSetText(const XmlDocNode& node, std::string_view name, std::string_view text);
void XmlSetInt(const XmlDocNode& node, std::string_view name, int32_t value);

// A missing attribute (or one without value) gives `fallback`; a present one is read like atol, so text
// without digits gives 0. Values beyond 32 bits saturate.
int32_t XmlGetInt(const XmlDocNode& node, std::string_view name, int32_t fallback);

// Reads prefix1 .. prefixN into destination[0 .. N-1], each truncated to the element's width.
void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int32_t* destination, int count,
                   int32_t fallback);
void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int16_t* destination, int count,
                   int32_t fallback);
void XmlGetIntList(const XmlDocNode& node, std::string_view prefix, int8_t* destination, int count,
                   int32_t fallback);

// The attribute's value, or empty text when it is missing.
std::string XmlGetText(const XmlDocNode& node, std::string_view name);

// atol-like conversion saturated to 32 bits: leading blanks, optional sign, digits.
int32_t ParseDecimal(std::string_view text);
