// UiBuildingButtonManager: selection, the per-frame preview (validity, slide, colour, score) and placing.
#include "placement/ui_building_button_manager.h"

#include <glm/geometric.hpp>

#include "buildings/building.h"
#include "buildings/ui_tooltip.h"
#include "buildings/structure_id.h"
#include "feedback/camera_controller.h"
#include "feedback/input_manager.h"
#include "feedback/main_camera.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_bar_background.h"
#include "placement/ui_building_button.h"
#include "placement/ui_plus_buildings_button.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "ui/ui_canvas_manager.h"

namespace {

using BS = InputManager::ButtonState;

// Runs placement from selection to finished building. Selecting a button instantiates its building
// as a preview. Each frame Update first handles a pending build request against the preview as the
// previous frame left it, then turns, positions, validates, scores and recolours the preview.
// Placing turns the preview object itself into the building, and the same button is selected again
// while stock remains. These steps share goBuildingPreview and buildingInPlaceMode, and selection
// changes go through SetGoSelectedButton so that the two stay matched.
bool Held(BS s) { return s == BS::Down || s == BS::Pressed; }

// Both axes are divided by the height, so a distance means the same in either direction: at a
// height of 1080, 10.8 pixels are 0.01. The lower bound of 1 avoids a division by zero.
pel::Vector2 PointerNormalised() {
  const pel::Vector3 p = pel::Input::mousePosition();
  const float h = static_cast<float>(std::max(1, pel::Screen::height()));
  return {p.x / h, p.y / h};
}

bool Sandbox(const LocalGameManager* gm) { return gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox; }

}  // namespace

void UiBuildingButtonManager::Awake() { singleton = this; }

void UiBuildingButtonManager::Start() {
  localGameManager = LocalGameManager::singleton;
  inputManager = InputManager::Singleton();
  // Picks up buttons that are inactive or were enabled before the singleton was set; those already
  // registered are not added twice.
  if (pel::Transform* parent = transButtonParent.get())
    for (pel::Transform* child : parent->children())
      if (UiBuildingButton* button = child->gameObject()->GetComponent<UiBuildingButton>())
        if (std::find(liBuildingButtonsExisting.begin(), liBuildingButtonsExisting.end(), button) ==
            liBuildingButtonsExisting.end())
          liBuildingButtonsExisting.push_back(button);
}

void UiBuildingButtonManager::OnDisable() {
  SetGoSelectedButton(nullptr);
  bBuildingPreviewIsShown = false;
}

// ---------------------------------------------------------------- selection

void UiBuildingButtonManager::SetGoSelectedButton(UiBuildingButton* b) {
  UiBuildingButton* previous = uiBuildingButtonSelected.get();
  uiBuildingButtonSelected = b;
  if (b == previous) return;

  if (pel::GameObject* preview = goBuildingPreview.get()) {
    Building* old = buildingInPlaceMode.get();
    // An unplaced preview must give back the objects it disabled by overlapping before it is
    // destroyed.
    if (old && !old->bPlaced) old->ReEnableDisabledOverlapGameObjects();
    pel::Destroy(preview);
  }
  goBuildingPreview = nullptr;
  // Both lists describe the old preview and are walked side by side in UpdatePreviewColour, so
  // they are emptied together.
  arMeshRenderersPreview.clear();
  liSharedMaterialsOriginalPreview.clear();
  if (!b || !b->goResourceBuilding) {
    // Deselecting ends here, without the click event; listeners have to notice it by asking for
    // the selection.
    buildingInPlaceMode = nullptr;
    return;
  }

  pel::GameObject* preview = pel::Instantiate(b->goResourceBuilding.get());
  goBuildingPreview = preview;
  Building* building = preview->GetComponent<Building>();
  buildingInPlaceMode = building;
  if (StructureID* id = preview->GetComponent<StructureID>()) {
    // The preview is no structure of the island yet.
    id->SetEnabled(false);
    if (building) building->iID = id->iID;
  }
  if (building) {
    // The button's seed alone decides the variation; the global sequence goes on untouched.
    const pel::Random::State kept = pel::Random::GetState();
    pel::Random::InitState(b->iBuildingSeed);
    // The building keeps its own copy of both seeds because PlaceBuilding moves the button on to
    // the next pair.
    building->uiBuildingButtonForUndo = b;
    building->iBuildingVariationSeedForUndo = b->iBuildingSeed;
    building->iBuildingVariationSeedForUndoNext = b->iBuildingSeedNext;
    building->SelectVariation(-1);
    pel::Random::SetState(kept);

    float wallSteps = fRotationStepsOnWalls;
    // An override below 1 means none. Then 36 steps give 10 degrees and 8 wall steps give 45; an
    // override of 4 gives 90 for both.
    if (building->iOverrideBuildingRotationSteps < 1) {
      fRotationStepSize = 360.0f / fRotationSteps;
    } else {
      fRotationStepSize = 360.0f / static_cast<float>(building->iOverrideBuildingRotationSteps);
      wallSteps = static_cast<float>(building->iOverrideBuildingRotationSteps);
    }
    fRotationStepSizeOnWalls = 360.0f / wallSteps;
  }

  for (pel::MeshRenderer* r : preview->GetComponentsInChildren<pel::MeshRenderer>()) {
    arMeshRenderersPreview.push_back(r);
    // The list is flat: renderers with 2 and 1 materials fill entries 0, 1 and 2.
    // UpdatePreviewColour finds each renderer's part by counting slots in this same order.
    for (const pel::MaterialPtr& m : r->sharedMaterials()) liSharedMaterialsOriginalPreview.push_back(m);
  }
  // A new preview wears its original materials, so the colour flag starts as buildable and a first
  // invalid frame counts as a change that brings the tint.
  bBuildingPlacableColor = true;
  bBuildingPlacable = true;
  // Update lowers this after handling requests. A quick selection therefore refuses requests in
  // its own frame (2) and the next (1), and the third frame (0) can accept one.
  iPlacementCooldown = 2;
  // The press that chose the button must end before a request counts; Update clears this once the
  // place input is no longer held.
  bBlockPlacementTillMouseReleased = true;
  // Raised last, so listeners find the selection and its preview complete.
  eventOnBuildingButtonClick.Invoke();
}

void UiBuildingButtonManager::ButtonClicked(pel::GameObject* goButton) {
  SetGoSelectedButton(goButton ? goButton->GetComponent<UiBuildingButton>() : nullptr);
  bMouseOverButtonClicked = true;
}

void UiBuildingButtonManager::ButtonExit(pel::GameObject*) {
  if (bMouseOverButtonClicked && pel::Input::GetMouseButton(pel::MouseButton::Left)) SetGoSelectedButton(nullptr);
  bMouseOverButtonClicked = false;
}

void UiBuildingButtonManager::BuildAngleRotationTurnLeft() {
  BuildRotate += 0.05f;
  UITooltip::DisableCurrent();
}

void UiBuildingButtonManager::BuildAngleRotationTurnRight() {
  BuildRotate -= 0.05f;
  UITooltip::DisableCurrent();
}

void UiBuildingButtonManager::UpdateButtons() {
  // A refresh may hide a button, which never removes it from the list; copy anyway.
  const std::vector<pel::Ref<UiBuildingButton>> buttons = liBuildingButtonsExisting;
  for (const auto& b : buttons)
    if (UiBuildingButton* button = b.get()) button->UpdateButton();
}

std::vector<pel::Ref<pel::GameObject>> UiBuildingButtonManager::LiGoGetBuildingsOfExistingButtons() const {
  std::vector<pel::Ref<pel::GameObject>> out;
  for (const auto& b : liBuildingButtonsExisting)
    if (b) out.push_back(b->goResourceBuilding);
  return out;
}

bool UiBuildingButtonManager::IsPointerOverGameObject() {
  const pel::EventSystem* events = pel::EventSystem::current();
  if (!events) return false;
  if (events->IsPointerOverGameObject()) return true;
  // This loop asks by finger id and only about touches that begin in this frame.
  for (const pel::Touch& t : pel::Input::touches())
    if (t.phase == pel::TouchPhase::Began && events->IsPointerOverGameObject(t.fingerId)) return true;
  return false;
}

// ---------------------------------------------------------------- every frame

void UiBuildingButtonManager::Update() {
  // Looked up again until found, as the input manager may not exist yet when Start runs.
  if (!inputManager) inputManager = InputManager::Singleton();
  InputManager* input = inputManager.get();

  if (pel::GameObject* add = AddUI.get()) {
    // Hidden while two fingers pinch the view.
    const bool modeShown = (DefaultButton && DefaultButton->activeSelf()) || (SandBoxButton && SandBoxButton->activeSelf());
    const bool pinching = CameraController::singleton && CameraController::singleton->movingNow;
    add->SetActive(modeShown && !pinching);
  }
  UpdateButtons();
  if (!input) return;
  const InputManager::InputData& d = input->inputDataCurrent;

  QuickSelect();

  // Deselect: a click, not the end of a camera drag.
  const pel::Vector2 pointer = d.v2PointerScreenPosNormalizedFromHeight;
  if (d.bsBuildingDeselect == BS::Down) {
    fMouseDraggedDistanceRight = 0;
    v2MouseDownPositionRight = pointer;
  } else if (d.bsBuildingDeselect == BS::Pressed) {
    // Travel is added up step by step, not measured from the press point, so a drag that returns
    // to its start is still a drag: 0.02 out and 0.02 back make 0.04, above the limit of 0.01.
    fMouseDraggedDistanceRight += glm::length(pointer - v2MouseDownPositionRight);
    v2MouseDownPositionRight = pointer;
  } else if (d.bsBuildingDeselect == BS::Up) {
    if (fMouseDraggedDistanceRight < fMouseMoveTreshholdRight) SetGoSelectedButton(nullptr);
    fMouseDraggedDistanceRight = 0;
  }

  if (d.bsBuildingPlace == BS::Down) {
    fMouseDraggedDistanceLeft = 0;
    v2MouseDownPositionLeft = pointer;
  } else if (d.bsBuildingPlace == BS::Pressed) {
    fMouseDraggedDistanceLeft += glm::length(pointer - v2MouseDownPositionLeft);
    v2MouseDownPositionLeft = pointer;
  }

  if (!UIBuildingBarBackground::BMouseOver()) {
    HandleBuildRequest();
    fMouseDraggedDistanceLeft = 0;
  }

  // Runs on below zero; only values above zero hold a request back.
  --iPlacementCooldown;
  if (!Held(d.bsBuildingPlace)) bBlockPlacementTillMouseReleased = false;

  // Both flags describe the current frame alone. PositionPreview sets them again, and it runs only
  // when the pointer ray hits a surface.
  bBuildingPlacable = false;
  bBuildingPreviewIsShown = false;

  const pel::Vector2 now = PointerNormalised();
  pel::GameObject* preview = goBuildingPreview.get();
  // The dot product below is a squared distance, so 1e-10 stands for 0.00001 screen heights, about
  // a hundredth of a pixel at a height of 1080.
  const pel::Vector2 moved = now - v2LastPlacedBuildingMousePos;
  if (preview && bJustPlacedBuilding && glm::dot(moved, moved) < 1e-10f) {
    // The new preview waits until the pointer leaves the spot just built on.
    preview->SetActive(false);
    if (BuildPressButon) BuildPressButon->SetActive(false);
  } else {
    bJustPlacedBuilding = false;
  }

  // Without a preview there is nothing to build (the sandbox never recolours, so its flag stays set).
  if (BuildPressButon) BuildPressButon->SetActive(bBuildingPlacableColor && goBuildingPreview);
  UpdatePreview();

  // UpdatePreview has already run, so the point found here moves the preview in the next frame. A
  // press on the interface, or one that hits nothing, leaves the old point in place.
  if (pel::Input::GetMouseButtonDown(pel::MouseButton::Left) && !IsPointerOverGameObject())
    if (pel::Camera* cam = MainCamera::Cam())
      if (auto hit = pel::Physics::Raycast(cam->ScreenPointToRay(pel::Input::mousePosition()), pel::Physics::kInfinity,
                                           lmPlacementRay)) {
        mouseposition = hit->point;
        UITooltip::DisableCurrent();
      }
}

void UiBuildingButtonManager::QuickSelect() {
  const UiCanvasManager* ui = UiCanvasManager::singleton.get();
  if (!ui || ui->UIState() != UiCanvasManager::EUIState::InGamePlaying || !transButtonParent) return;
  // Update has checked inputManager before calling this.
  const InputManager::InputData& d = inputManager->inputDataCurrent;
  for (int k = 0; k < static_cast<int>(d.bQuickSelect.size()); ++k) {
    if (!d.bQuickSelect[static_cast<size_t>(k)]) continue;
    int count = 0;
    for (pel::Transform* child : transButtonParent->children()) {
      pel::GameObject* go = child->gameObject();
      if (!go->activeSelf()) continue;
      UiBuildingButton* button = go->GetComponent<UiBuildingButton>();
      UIPlusBuildingsButton* plus = go->GetComponent<UIPlusBuildingsButton>();
      if (!button && !plus) continue;
      // Only active building and plus buttons are counted, so index k picks the one at place k + 1
      // among those shown. With the second of four hidden, index 1 picks the third child.
      if (++count <= k) continue;
      if (button)
        SetGoSelectedButton(button == uiBuildingButtonSelected.get() ? nullptr : button);
      else if (LocalGameManager* gm = LocalGameManager::singleton.get())
        gm->OpenBuildingChoice();
      break;
    }
  }
}

void UiBuildingButtonManager::HandleBuildRequest() {
  InputManager* input = inputManager.get();
  if (!input || !input->JianzaoLe) return;
  // A request that cannot be served yet stays pending.
  if (fMouseDraggedDistanceLeft >= fMouseMoveTreshholdLeft || bMouseOverButtonClicked || !goBuildingPreview ||
      iPlacementCooldown > 0 || bBlockPlacementTillMouseReleased)
    return;
  LocalGameManager* gm = localGameManager ? localGameManager.get() : LocalGameManager::singleton.get();
  pel::GameObject* preview = goBuildingPreview.get();
  Building* building = buildingInPlaceMode.get();
  // The spot is tested anew, since bBuildingPlacable still holds the result of the previous frame.
  // The sandbox builds whatever the test says.
  if (building && !building->BCheckBuildSpot(lmPlacementRay) && !Sandbox(gm)) {
    eventOnBuildingCantPlace.Invoke();
  } else if (building && preview->activeInHierarchy() && building->enabled()) {
    bJustPlacedBuilding = true;
    v2LastPlacedBuildingMousePos = PointerNormalised();
    UiBuildingButton* button = PlaceBuilding(building);
    const pel::Quaternion rotation = preview->transform()->rotation();
    goBuildingPreview = nullptr;  // placed: the deselect below must not destroy it
    buildingInPlaceMode = nullptr;
    // SetGoSelectedButton ignores the button already selected, so without this step the selection
    // below would create no new preview.
    SetGoSelectedButton(nullptr);
    // PlaceBuilding has already taken one from stock, so placing the last one gives 0 here and the
    // bar stays without a selection.
    if (button && gm && gm->IBuildingsInInventory(button->goResourceBuilding.get()) > 0) {
      SetGoSelectedButton(button);
      if (pel::GameObject* next = goBuildingPreview.get()) next->transform()->SetRotation(rotation);
    }
  } else {
    eventOnBuildingCantPlace.Invoke();
  }
  // Cleared after a success and a refusal alike, so one request leads to one attempt; only the
  // early returns leave it set.
  input->JianzaoLe = false;
}

// ---------------------------------------------------------------- the preview

void UiBuildingButtonManager::UpdatePreview() {
  pel::GameObject* preview = goBuildingPreview.get();
  Building* building = buildingInPlaceMode.get();
  if (!preview || !building || !inputManager) return;
  const InputManager::InputData& d = inputManager->inputDataCurrent;

  // The cast drops fractions, so an input of 0.4 turns the preview but adds nothing to the count.
  iRotatedBuildingSteps += static_cast<int>(std::abs(d.fRotateBuilding));
  // Keys and wheel turn by the kind's step; walls by their coarser one.
  const float step = building->bPlaceOnWall ? fRotationStepSizeOnWalls : fRotationStepSize;
  // BuildRotate is in turns, hence the division: one unit of input at a step of 10 degrees adds
  // 1/36.
  BuildRotate += d.fRotateBuilding * step / 360.0f;
  preview->transform()->SetRotation(pel::Euler(0, BuildRotate * 360.0f, 0));

  const pel::Ray& ray = d.rayPointerToWorld;
  if (glm::dot(ray.direction, ray.direction) > 0)
    if (auto hit = pel::Physics::Raycast(ray, pel::Physics::kInfinity, lmPlacementRay)) PositionPreview(*hit);

  // PositionPreview may still shift the preview, so the score, the colour and the colliding
  // decoration are handled after it.
  iScorePreview = building->UpdateIncomeFeedback(liScoreContributorsPreview);
  UpdatePreviewColour();
  building->DisableCollidingDecoObjects();
}

// Needs buildingInPlaceMode to be set, which UpdatePreview ensures. SlideBack moves the preview
// before each call to test another spot.
bool UiBuildingButtonManager::Valid() { return buildingInPlaceMode->BCheckBuildSpot(lmPlacementRay); }

void UiBuildingButtonManager::PositionPreview(const pel::RaycastHit& hit) {
  pel::GameObject* preview = goBuildingPreview.get();
  Building* building = buildingInPlaceMode.get();
  bBuildingPreviewIsShown = true;
  preview->SetActive(true);
  // The position comes from the last tap, not from the hit, which serves only to let the preview
  // show and to supply the wall normal.
  preview->transform()->SetPosition(mouseposition);
  if (building->bPlaceOnWall) {
    pel::Vector3 n = hit.normal;
    n.y = 0;
    // A nearly upright normal has no usable facing: (0.05, 0.99, 0.05) flattens to a length of
    // 0.07, and the yaw from BuildRotate stays.
    if (glm::length(n) > 0.1f) {
      const float yaw = pel::EulerAngles(pel::LookRotation(n)).y;
      // Snaps to the nearest wall step: with 45 degrees, a yaw of 100 is 2.22 steps, rounds to 2
      // and becomes 90.
      const float snapped = pel::RoundHalfEven(yaw / fRotationStepSizeOnWalls) * fRotationStepSizeOnWalls;
      preview->transform()->SetRotation(pel::Euler(0, snapped, 0));
    }
  }
  bBuildingPlacable = Valid();
  // A valid spot is remembered as the starting point for sliding when a later one is invalid. Wall
  // buildings do not slide.
  if (bBuildingPlacable)
    v3LastValidPreviewPosition = preview->transform()->position();
  else if (!building->bPlaceOnWall)
    SlideBack();
}

void UiBuildingButtonManager::SlideBack() {
  pel::Transform* t = goBuildingPreview->transform();
  const pel::Vector3 p = t->position();
  // A reference, so every assignment to l below changes the remembered spot for later frames as
  // well.
  pel::Vector3& l = v3LastValidPreviewPosition;
  // Beyond this distance there is no sliding: with 0.45, a tap 1 unit away leaves the preview at
  // the tap, shown as invalid.
  if (glm::length(l - p) > fSnapDistance) {
    l = p;
    return;
  }
  t->SetPosition(l);
  // The remembered spot can have become invalid since, for example after a turn of the preview;
  // then the tapped point is kept.
  if (!Valid()) {
    t->SetPosition(p);
    l = p;
    return;
  }
  const pel::Vector3 towards = p - l;
  // Normalising a zero vector would divide by zero, so a tap exactly on the remembered spot gets
  // no direction.
  const pel::Vector3 dir = glm::length(towards) > 0 ? glm::normalize(towards) : pel::Vector3(0, 0, 0);
  pel::Vector3 start = l;
  // Each pass tries the directions in turn, keeping a step that stays valid and undoing one that
  // does not, so the preview creeps from the remembered spot toward the tap and around obstacles.
  // The pass factor scales the steps: size 0.1 with factor 0.5 moves 0.05.
  for (float k : liFSnapStepIterations) {
    for (size_t i = 0; i < liFSnapStepDirections.size(); ++i) {
      const pel::Vector3 v = pel::AngleAxis(liFSnapStepDirections[i], pel::vec3::up) * dir;
      // A direction without a size of its own gets a zero step.
      const float size = i < liFSnapStepSize.size() ? liFSnapStepSize[i] : 0.0f;
      // The height is left out, so sliding stays level.
      t->SetPosition(t->position() + pel::Vector3(v.x, 0, v.z) * (size * k));
      if (Valid())
        l = t->position();
      else
        t->SetPosition(l);
    }
    // A pass that ended farther from the tap than it began puts the preview back where that pass
    // started.
    if (glm::length(l - p) > glm::length(start - p))
      t->SetPosition(start);
    else
      start = t->position();
  }
  // The last test in the loop may belong to a step that was undone, so the final position is
  // tested once more.
  bBuildingPlacable = Valid();
  if (bBuildingPlacable) l = t->position();
}

void UiBuildingButtonManager::UpdatePreviewColour() {
  // Materials change only when the validity flips. Frames without a positioned preview are left
  // out, because their bBuildingPlacable is false merely from the reset in Update.
  if (Sandbox(localGameManager.get()) || bBuildingPlacable == bBuildingPlacableColor || !bBuildingPreviewIsShown) return;
  size_t slot = 0;
  for (const auto& ref : arMeshRenderersPreview) {
    pel::MeshRenderer* r = ref.get();
    if (!r) continue;
    const size_t n = r->sharedMaterials().size();
    if (bBuildingPlacable) {
      // Dropping the copies is enough: they die with their last user.
      std::vector<pel::MaterialPtr> original(liSharedMaterialsOriginalPreview.begin() + static_cast<long>(slot),
                                             liSharedMaterialsOriginalPreview.begin() + static_cast<long>(slot + n));
      r->SetSharedMaterials(std::move(original));
    } else {
      std::vector<pel::MaterialPtr> own = r->materials();
      for (size_t i = 0; i < own.size(); ++i) {
        const pel::MaterialPtr& initial = liSharedMaterialsOriginalPreview[slot + i];
        const pel::Color base = initial ? initial->color : pel::Color(1, 1, 1, 1);
        // The blend starts from the original colour, not the current one, so repeated tints do not
        // add up. White with a red colCantBuild at 0.5 gives (1, 0.5, 0.5).
        own[i]->color = pel::LerpColor(base, colCantBuild, fCantBuildColBlend);
        own[i]->EnableKeyword(pel::Material::kEmissionKeyword);
        own[i]->SetEmissionColor(pel::Color(1, 0, 0, 1));
      }
    }
    slot += n;
  }
  bBuildingPlacableColor = bBuildingPlacable;
}

// ---------------------------------------------------------------- placing

UiBuildingButton* UiBuildingButtonManager::PlaceBuilding(Building* buildingPreview) {
  eventOnBuildingPlace.Invoke();
  UiBuildingButton* button = uiBuildingButtonSelected.get();
  pel::GameObject* prefab = button ? button->goResourceBuilding.get() : nullptr;
  LocalGameManager* gm = localGameManager ? localGameManager.get() : LocalGameManager::singleton.get();
  if (gm) gm->SubstractBuildingFromInventory(prefab, 1);
  buildingPreview->goOritinalPrefab = prefab;
  // The button moves on before the building's autosave, so the file holds the seeds the next
  // building will use (undo keeps the old ones on the building).
  if (button) {
    // With seeds 5 and 9, the placed building keeps both, while the button goes on with 9 and a
    // newly drawn one.
    button->iBuildingSeed = button->iBuildingSeedNext;
    button->iBuildingSeedNext = pel::Random::Range(0, 32000);
  }
  buildingPreview->Place();
  buildingPreview->transform()->SetParent(transBuildingParent.get(), true);
  return button;
}

// Only the authored settings and the events are listed; the run state is not.
PEL_REGISTER_COMPONENT(UiBuildingButtonManager) {
  PEL_FIELD(transButtonParent);
  PEL_FIELD(transBuildingParent);
  PEL_FIELD(lmPlacementRay);
  PEL_FIELD(fRotationSteps);
  PEL_FIELD(fRotationStepsOnWalls);
  PEL_FIELD(fMouseMoveTreshholdRight);
  PEL_FIELD(fMouseMoveTreshholdLeft);
  PEL_FIELD(colCantBuild);
  PEL_FIELD(fCantBuildColBlend);
  PEL_FIELD(fSnapDistance);
  PEL_FIELD(liFSnapStepIterations);
  PEL_FIELD(liFSnapStepDirections);
  PEL_FIELD(liFSnapStepSize);
  PEL_FIELD(BuildPressButon);
  PEL_FIELD(DefaultButton);
  PEL_FIELD(SandBoxButton);
  PEL_FIELD(AddUI);
  PEL_FIELD(eventOnBuildingPlace);
  PEL_FIELD(eventOnBuildingButtonClick);
  PEL_FIELD(eventOnBuildingCantPlace);
  PEL_METHOD(ButtonClicked);
  PEL_METHOD(ButtonExit);
  PEL_METHOD(UndoButtonClicked);
  PEL_METHOD(UndoButtonExit);
  PEL_METHOD(BuildAngleRotationTurnLeft);
  PEL_METHOD(BuildAngleRotationTurnRight);
  PEL_METHOD(UpdateButtons);
}
