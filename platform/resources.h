#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// A resource type: one of the platform's numbered types (2 is a bitmap) or a name such as "SYSFONT".
struct ResourceType {
  int32_t number = 0;  // 0 for a named type
  std::string_view name;

  constexpr ResourceType(int32_t typeNumber) : number(typeNumber) {}  // NOLINT: reads like the number
  constexpr ResourceType(const char* typeName) : name(typeName) {}    // NOLINT: reads like the name
  bool operator==(const ResourceType&) const = default;
};

inline constexpr ResourceType kBitmapResource{2};

struct Resource {
  ResourceType type;
  int32_t id;
  std::span<const uint8_t> bytes;
};

// A table of resources. The program's own is compiled in from assets/; tests build their own.
struct ResourceModule {
  std::span<const Resource> resources;
};

const ResourceModule& ProgramResources();

// The resource of that type and id in the module (null: the program's own), or null when there is none.
const Resource* FindResource(const ResourceModule* module, ResourceType type, int32_t id);
