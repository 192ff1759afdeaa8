/*
 * Finds a resource by scanning the table in order, so the first of two entries with the same type
 * and id wins.
 */
#include "platform/resources.h"

#include <algorithm>

const Resource* FindResource(const ResourceModule* module, ResourceType type, int32_t id) {
  const ResourceModule& table = module ? *module : ProgramResources();
  const auto found = std::find_if(table.resources.begin(), table.resources.end(),
                                  [&](const Resource& r) { return r.type == type && r.id == id; });
  return found == table.resources.end() ? nullptr : &*found;
}
