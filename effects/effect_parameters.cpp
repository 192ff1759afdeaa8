/*
 * Loads, saves, lists and changes an effect's parameters by walking its rows, the common ones
 * before the class's own. Changes go through the row's Write, which limits the value before the
 * effect sees it.
 */
#include "effects/effect_parameters.h"

#include <algorithm>
#include <array>

#include "effects/effect.h"
#include "foundation/xml_keys.h"

namespace {

// The rows of every effect, then the class's own.
std::array<std::span<const EffectParameterRow>, 2> RowGroups(const Effect& effect) {
  return {Effect::CommonParameters(), effect.Parameters().rows};
}

// The first match wins, so a common row hides a class row with the same id.
template <typename Matches>
const EffectParameterRow* FindRow(const Effect& effect, Matches matches) {
  for (std::span<const EffectParameterRow> rows : RowGroups(effect)) {
    for (const EffectParameterRow& row : rows)
      if (matches(row)) return &row;
  }
  return nullptr;
}

}  // namespace

// With the range 0..10, 12 becomes 10; if outside is 5, both 12 and -3 become 5.
int32_t EffectParameterRow::Limit(int32_t value) const {
  if (value >= low && value <= high) return value;
  return outside ? *outside : ClampToRange(value, low, high);
}

// With scale 100 and offset 10, 32 gives (3200 >> 6) + 10 = 60. The row's own range is applied
// later, by Write.
int32_t EffectParameterRow::FromController(int32_t value) const {
  return ((ClampToRange(value, 0, kLevelMax) * controller.scale) >> 6) + controller.offset;
}

// A missing key is written as 0 and then limited, so a row starting at 1 gets 1, or its outside
// value.
void LoadParameters(Effect& effect, const XmlDocNode& node) {
  for (std::span<const EffectParameterRow> rows : RowGroups(effect)) {
    for (const EffectParameterRow& row : rows)
      if (row.key) row.Write(effect, XmlGetInt(node, row.key, 0));
  }
}

void SaveParameters(const Effect& effect, const XmlDocNode& node) {
  for (std::span<const EffectParameterRow> rows : RowGroups(effect)) {
    for (const EffectParameterRow& row : rows)
      if (row.key) XmlSetInt(node, row.key, row.Read(effect));
  }
}

int32_t ListControllerParameters(const Effect& effect, std::vector<EffectParameter>& list) {
  const EffectParameterTable& table = effect.Parameters();
  if (!table.takesControllers) return 0;
  std::vector<EffectParameter> own;
  for (const EffectParameterRow& row : table.rows)
    if (row.controller.id != 0) own.push_back({row.name, row.controller.id});
  // Only the class's rows are sorted; the common ones go in front in table order.
  std::ranges::sort(own, {}, &EffectParameter::id);
  list.clear();
  for (const EffectParameterRow& row : Effect::CommonParameters())
    list.push_back({row.name, row.controller.id});
  list.insert(list.end(), own.begin(), own.end());
  return 2;
}

void ApplyControllerValue(Effect& effect, int32_t parameterId, int32_t value) {
  // Id 0 marks rows that cannot be automated, so a search for it would hit the first such row.
  if (parameterId == 0 || !effect.Parameters().takesControllers) return;
  const EffectParameterRow* row =
      FindRow(effect, [&](const EffectParameterRow& r) { return r.controller.id == parameterId; });
  if (row) row->Write(effect, row->FromController(value));
}

void ApplyControlValue(Effect& effect, int32_t controlId, int32_t value) {
  // Likewise, 0 is the id of every row without a control.
  if (controlId == 0) return;
  const EffectParameterRow* row =
      FindRow(effect, [&](const EffectParameterRow& r) { return r.controlId == controlId; });
  if (row) row->Write(effect, value);
}
