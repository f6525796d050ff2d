// Light list kept in enable order.
#include "platform/render/light.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace pel {
namespace {
std::vector<Light*>& Lights() {
  static std::vector<Light*> l;
  return l;
}
}  // namespace

PEL_RESET_HOOK(lights) { Lights().clear(); }

Vector3 Light::direction() const { return transform()->forward(); }
const std::vector<Light*>& Light::allLights() { return Lights(); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }

}  // namespace pel
