#pragma once
// Each effect describes its parameters once, one row per parameter: the key it is stored under, the
// controller parameter and how a controller value maps onto it, the control that edits it, its range, its
// caption and where its knob sits. Settings, controller lists and values, and control changes all walk
// these rows, so a new parameter is one new row. Unusual controls (selectors, sliders, switches) stay with
// their effect; the rows describe plain ranged values.
//
// Threads: the rows are constant. Writing through a row (control changes on the UI thread, controller
// values on the render thread) stores plain words and recomputes what depends on them; the audio path
// reads those words and never goes through a table. A panel reads the values through the rows when it
// repaints.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/xml_node.h"

class Effect;

// One item of the controllers dialog's list.
struct EffectParameter {
  std::string name;
  int32_t id;
  bool operator==(const EffectParameter&) const = default;
};

// How a controller value v (0..64) becomes the parameter's value: ((v * scale) >> 6) + offset, then limited
// to the row's range. The defaults take v as it is.
struct ControllerMapping {
  int32_t id = 0;  // the controller parameter id; 0 for a parameter that cannot be automated
  int32_t scale = 64;
  int32_t offset = 0;
};

// A knob on the effect's panel, captioned with the row's name.
struct KnobPlacement {
  int32_t x = 0, y = 0;  // the centre; (0, 0) for a parameter without a knob
  // The range the knob offers where it is narrower than what the parameter may hold; both 0 otherwise.
  int32_t low = 0, high = 0;
};

// The knob places every panel shares.
constexpr KnobPlacement kFirstKnob{40, 70}, kSecondKnob{120, 70}, kThirdKnob{200, 70};

// Reads a parameter's current value from its effect, and writes a value that is already within range.
struct ParameterAccess {
  int32_t (*read)(const Effect&);
  void (*write)(Effect&, int32_t);
};

struct EffectParameterRow {
  const char* key = nullptr;  // the stored attribute; null for a value that is not stored
  const char* name = "";      // the knob's caption (after its colour) and the controllers dialog's name
  int32_t low = 0, high = 0;  // every value the parameter may hold
  // What a value outside low..high becomes; without it, the nearer end of the range.
  std::optional<int32_t> outside;
  int32_t controlId = 0;  // the control of the panel or the host dialog that edits it; 0 for none
  KnobPlacement knob;
  ControllerMapping controller;
  ParameterAccess access;

  bool HasKnob() const { return knob.x != 0 || knob.y != 0; }
  int32_t KnobLow() const { return knob.low != 0 || knob.high != 0 ? knob.low : low; }
  int32_t KnobHigh() const { return knob.low != 0 || knob.high != 0 ? knob.high : high; }

  int32_t Limit(int32_t value) const;
  // The parameter's value for a controller value (limited to 0..64 first).
  int32_t FromController(int32_t value) const;
  int32_t Read(const Effect& effect) const { return access.read(effect); }
  void Write(Effect& effect, int32_t value) const { access.write(effect, Limit(value)); }
};

struct EffectParameterTable {
  // Whether the effect offers controller parameters at all: without them not even "Level" and "Mix" are
  // listed or applied.
  bool takesControllers = false;
  // The class's own rows, which follow the common "InputLevel" and "Mix" rows, in the order their keys are
  // stored.
  std::span<const EffectParameterRow> rows;
};

// Access through members of the effect's class: `get` is a value member or a const function that returns
// the value, `set` a value member or a function that takes the new one (by default the member `get`).
template <auto get, auto set = get>
constexpr ParameterAccess Access();

// The walks behind the default settings, controller and control operations of Effect, which is where
// callers reach them: the common rows first, then the effect's own.
// Every stored key, read as 0 when it is missing and limited to its row.
void LoadParameters(Effect& effect, const XmlDocNode& node);
void SaveParameters(const Effect& effect, const XmlDocNode& node);
// Without controller parameters: 0, and the list is left alone. Otherwise the list becomes "Level", "Mix"
// and the class's own parameters in the order of their ids, and the result is 2.
int32_t ListControllerParameters(const Effect& effect, std::vector<EffectParameter>& list);
// Unknown ids are ignored, and so is everything for an effect without controller parameters.
void ApplyControllerValue(Effect& effect, int32_t parameterId, int32_t value);
// Unknown ids are ignored.
void ApplyControlValue(Effect& effect, int32_t controlId, int32_t value);

namespace effect_parameters_detail {
template <typename>
struct Owner;
template <typename Class, typename Member>
struct Owner<Member Class::*> {
  using type = Class;
};
}  // namespace effect_parameters_detail

template <auto get, auto set>
constexpr ParameterAccess Access() {
  using Reader = typename effect_parameters_detail::Owner<decltype(get)>::type;
  using Writer = typename effect_parameters_detail::Owner<decltype(set)>::type;
  return {[](const Effect& effect) -> int32_t {
            const auto& owner = static_cast<const Reader&>(effect);
            if constexpr (std::is_member_function_pointer_v<decltype(get)>) {
              return (owner.*get)();
            } else {
              return owner.*get;
            }
          },
          [](Effect& effect, int32_t value) {
            auto& owner = static_cast<Writer&>(effect);
            if constexpr (std::is_member_function_pointer_v<decltype(set)>) {
              (owner.*set)(value);
            } else {
              owner.*set = value;
            }
          }};
}
