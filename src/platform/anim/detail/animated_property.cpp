// Animated property names, binding them to an object's parts, and reading and writing values.
#include "platform/anim/detail/animated_property.h"

#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace pel::detail {
namespace {
// Turns a clip's property text into a kind and a channel, finds the part of an object that holds
// the property, and moves its value in and out as one four-wide vector. Parsing needs no object,
// but Bind must succeed before Read or Write, which use the pointers it filled without checking
// them. Both must also get the kind that was bound, because rect, graphic and material are set
// only for the kinds that use them. For Euler angles, a Write also leaves state behind that the
// next Read consults.
int ChannelOf(const std::string& s, const char* letters) {
  if (s.size() != 1) return -1;
  for (int i = 0; letters[i]; ++i)
    if (s[0] == letters[i]) return i;
  return -1;
}
}  // namespace

int ChannelCount(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::Active: return 1;
    case PropertyKind::AnchoredPosition:
    case PropertyKind::SizeDelta: return 2;
    case PropertyKind::GraphicColor:
    case PropertyKind::MaterialColor: return 4;
    // Covers the three transform kinds; a new kind counts as three channels until it gets a case
    // of its own.
    default: return 3;
  }
}

bool ParsePropertyName(const std::string& text, PropertyName& out, std::string& error) {
  error.clear();
  if (text == "active") {
    out = {PropertyKind::Active, 0, {}};
    return true;
  }
  // Splits at the last dot, so "material._Name.g" gives head "material._Name" and tail "g".
  // Without a dot the tail stays empty and ChannelOf rejects it.
  size_t dot = text.rfind('.');
  std::string head = dot == std::string::npos ? text : text.substr(0, dot);
  std::string tail = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  struct Named {
    const char* name;
    PropertyKind kind;
    const char* channels;
  };
  static const Named kNamed[] = {{"localPosition", PropertyKind::LocalPosition, "xyz"},
                                 {"localEulerAngles", PropertyKind::LocalEuler, "xyz"},
                                 {"localScale", PropertyKind::LocalScale, "xyz"},
                                 {"anchoredPosition", PropertyKind::AnchoredPosition, "xy"},
                                 {"sizeDelta", PropertyKind::SizeDelta, "xy"},
                                 {"color", PropertyKind::GraphicColor, "rgba"}};
  for (const Named& n : kNamed) {
    if (head != n.name) continue;
    int ch = ChannelOf(tail, n.channels);
    if (ch < 0) {
      error = "expected a channel of " + head + " (." + std::string(n.channels).substr(0, 1) + " ... ." +
              std::string(n.channels).substr(std::string(n.channels).size() - 1) + "), not \"" + text + "\"";
      return false;
    }
    out = {n.kind, ch, {}};
    return true;
  }
  // 9 is the length of "material."; the size check keeps out an empty name, so "material..r" ends
  // in the general error below.
  if (head.rfind("material.", 0) == 0 && head.size() > 9) {
    int ch = ChannelOf(tail, "rgba");
    if (ch < 0) {
      error = "expected a colour channel (.r, .g, .b or .a) of \"" + head + "\"";
      return false;
    }
    std::string prop = head.substr(9);
    // Names other than "color" pass through as written, so parsing succeeds without knowing
    // whether a material has that property.
    out = {PropertyKind::MaterialColor, ch, prop == "color" ? std::string(Material::kColorProperty) : prop};
    return true;
  }
  error = "expected an animatable property (localPosition.x, localEulerAngles.y, localScale.z, "
          "anchoredPosition.x, sizeDelta.y, color.a, active, material.color.r, material._Name.g), not \"" +
          text + "\"";
  return false;
}

// Starts from a blank target, so rebinding also forgets the remembered Euler angles. The result
// depends on alive alone, which is set only once the part that the kind needs has been found.
bool PropertyTarget::Bind(GameObject* obj, PropertyKind kind, const std::string& materialProperty) {
  *this = PropertyTarget{};
  if (!obj) return false;
  go = obj;
  transform = obj->transform();
  switch (kind) {
    case PropertyKind::LocalPosition:
    case PropertyKind::LocalEuler:
    case PropertyKind::LocalScale: alive = transform; break;
    case PropertyKind::AnchoredPosition:
    case PropertyKind::SizeDelta:
      // On an object with a plain Transform the cast gives null and the target stays unbound, even
      // though transform itself is set.
      rect = dynamic_cast<RectTransform*>(transform);
      if (rect) alive = rect;
      break;
    case PropertyKind::GraphicColor:
      graphic = obj->GetComponent<Graphic>();
      if (graphic) alive = graphic;
      break;
    case PropertyKind::Active: alive = obj; break;
    case PropertyKind::MaterialColor:
      renderer = obj->GetComponent<MeshRenderer>();
      if (renderer) material = renderer->material();
      // A renderer without a material stays unbound, since Read and Write go through the material
      // pointer.
      if (material) alive = renderer;
      (void)materialProperty;
      break;
  }
  return bound();
}

Vector4 PropertyTarget::Read(PropertyKind kind, const std::string& materialProperty) const {
  switch (kind) {
    case PropertyKind::LocalPosition: return Vector4(transform->localPosition(), 0);
    case PropertyKind::LocalEuler:
      // Several angle triples describe the same rotation, so converting back can return other
      // numbers than were written. The remembered triple is used only while the rotation is
      // exactly what the last Write left; once other code turns the object, its current angles are
      // read instead.
      if (hasLastEuler && transform->localRotation() == lastRotation) return Vector4(lastEuler, 0);
      return Vector4(transform->localEulerAngles(), 0);
    case PropertyKind::LocalScale: return Vector4(transform->localScale(), 0);
    case PropertyKind::AnchoredPosition: return Vector4(rect->anchoredPosition(), 0, 0);
    case PropertyKind::SizeDelta: return Vector4(rect->sizeDelta(), 0, 0);
    case PropertyKind::GraphicColor: return graphic->color;
    case PropertyKind::Active: return Vector4(go->activeSelf() ? 1.0f : 0.0f, 0, 0, 0);
    case PropertyKind::MaterialColor: return material->GetColor(materialProperty);
  }
  return Vector4(0);
}

void PropertyTarget::Write(PropertyKind kind, const std::string& materialProperty, const Vector4& v) const {
  switch (kind) {
    case PropertyKind::LocalPosition: transform->SetLocalPosition(Vector3(v)); break;
    case PropertyKind::LocalEuler:
      transform->SetLocalEulerAngles(Vector3(v));
      lastEuler = Vector3(v);
      // Taken from the transform after the set, so Read compares against the value as the
      // transform holds it.
      lastRotation = transform->localRotation();
      hasLastEuler = true;
      break;
    case PropertyKind::LocalScale: transform->SetLocalScale(Vector3(v)); break;
    case PropertyKind::AnchoredPosition: rect->SetAnchoredPosition(Vector2(v)); break;
    case PropertyKind::SizeDelta: rect->SetSizeDelta(Vector2(v)); break;
    case PropertyKind::GraphicColor: graphic->color = v; break;
    // Blended values step at the threshold: 0.49 deactivates the object, 0.5 activates it.
    case PropertyKind::Active: go->SetActive(v.x >= 0.5f); break;
    case PropertyKind::MaterialColor: material->SetColor(materialProperty, v); break;
  }
}

}  // namespace pel::detail
