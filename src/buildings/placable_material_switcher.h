// PlacableMaterialSwitcher: a part showing one material while the preview may be placed, another while not.
#pragma once
#include "platform/core/core.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

class UiBuildingButtonManager;

class PlacableMaterialSwitcher : public pel::Component {
 public:
  pel::MaterialPtr matPlacable;
  pel::MaterialPtr matNotPlacable;
  pel::Ref<UiBuildingButtonManager> uiBuildingButtonManager;
  pel::Ref<pel::MeshRenderer> meshRenderer;

 protected:
  void Start() override;
  void Update() override;
};
