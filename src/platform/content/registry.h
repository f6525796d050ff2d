// The type registry: components, plain records, assets and enums register their fields and methods.
//
// Register in the .cpp of the class (any namespace), one block per type:
//
//   PEL_REGISTER_COMPONENT(Building) {        // components: scene objects' behaviour
//     PEL_FIELD(iBaseScore);
//     PEL_FIELD(liBuildingInteraction);       // std::vector<BuildingInteraction>
//     PEL_METHOD(BakeColors);                 // callable from authored event hooks
//   }
//   PEL_REGISTER_RECORD(BuildingInteraction) { PEL_FIELD(goBuilding); PEL_FIELD(iScore); }
//   PEL_REGISTER_ASSET(StructureIDTranslator) { PEL_FIELD(liEntries); }   // data files with "type"
//   PEL_REGISTER_ENUM(LocalGameManager::EGameState) { PEL_VALUE(PreGame); PEL_VALUE(InGame); }
//
// Inside a block: PEL_FIELD(member), PEL_FIELD_AS(member, "jsonName"),
// PEL_PROPERTY("jsonName", getter, setter), PEL_METHOD(method), PEL_BASE(RegisteredBase)
// (inherits the base's fields and methods), PEL_SHORTHAND(fn) (a record that also reads from a
// non-object value: bool fn(T&, const nlohmann::json&, ReadContext&)). The JSON type name is the
// class name without namespaces; PEL_REGISTER_COMPONENT_AS(T, "Name") and friends choose another.
//
// Field types and their JSON:
//   bool, ints, float/double, std::string           true, 3, 0.5, "text"
//   enums (registered: names; else numbers)        "InGame" or 1
//   Vector2/3 (and Int variants)                   [x, y] / [x, y, z]
//   Vector4 / Color                                [r, g, b] / [r, g, b, a] / "#RRGGBB" / "#RRGGBBAA"
//   Quaternion                                     [x, y, z] Euler degrees (z, then x, then y)
//   Curve   [[t, v], [t, v, inTangent, outTangent], {"time":..,"value":..}] or {"keys": [...]},
//           {"linear": [t0, v0, t1, v1]}, {"easeInOut": [...]}, {"constant": [t0, t1, v]}
//   LayerMask                                      ["Building", 9] / "Everything" / "Nothing" / "Water"
//   LocalizedString                                "TermName"
//   std::vector<T>, std::array<T, N>, std::map<std::string, T>, registered records (JSON objects)
//   Ref<GameObject>    "#id" (object of this file), "@prefabs/tree" (a template), "@file#id", null
//   Ref<Transform>, Ref<SomeComponent>   the same; "#id/Type" names one component of the object,
//                                        otherwise the object's first component of the field's type
//   std::shared_ptr<T> (T a registered asset)     "@colour/setup" (loaded once, shared)
//   MeshPtr            "@meshes/rock.json" or an inline {"kit": "box", ...}
//   EventHook<Args...> [ {"target": "#ui/UiCanvasManager", "method": "ToSettings", "arg": 2} ]
//                      arg: bool, int, float, string or a reference; without "arg" the event's own
//                      argument is passed to a method that takes one.
// Only registered fields are read from content and copied by Instantiate; other members keep
// their default values in a copy.
#pragma once
#include "platform/content/detail/builder.h"
#include "platform/content/detail/type_info.h"

#define PEL_REGISTER_COMPONENT(T) \
  PEL_DETAIL_REGISTER(T, Component, nullptr, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_RECORD(T) PEL_DETAIL_REGISTER(T, Record, nullptr, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_ASSET(T) PEL_DETAIL_REGISTER(T, Asset, nullptr, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_COMPONENT_AS(T, NAME) \
  PEL_DETAIL_REGISTER(T, Component, NAME, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_RECORD_AS(T, NAME) PEL_DETAIL_REGISTER(T, Record, NAME, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_ASSET_AS(T, NAME) PEL_DETAIL_REGISTER(T, Asset, NAME, PEL_DETAIL_CAT(pel_reg_, __LINE__))
#define PEL_REGISTER_ENUM(E) PEL_DETAIL_REGISTER_ENUM(E, PEL_DETAIL_CAT(pel_reg_enum_, __LINE__))

#define PEL_FIELD(member) pel_t.Field<&Self::member>(#member)
#define PEL_FIELD_AS(member, NAME) pel_t.Field<&Self::member>(NAME)
#define PEL_PROPERTY(NAME, getter, setter) pel_t.Property<&Self::getter, &Self::setter>(NAME)
#define PEL_METHOD(method) pel_t.Method<&Self::method>(#method)
#define PEL_BASE(B) pel_t.Base<B>()
#define PEL_SHORTHAND(fn) pel_t.Shorthand<&fn>()
#define PEL_VALUE(value) pel_e.Value(Self::value, #value)
