// FeedbackManager: the preview's spheres and labels each frame, and the squash, flight and level-up routines.
#include "feedback/feedback_manager.h"

#include <algorithm>
#include <string>

#include "buildings/building.h"
#include "game/local_game_manager.h"
#include "placement/ui_building_button.h"
#include "placement/ui_building_button_manager.h"
#include "placement/ui_contributor_score_preview.h"
#include "platform/content/instantiate.h"
#include "platform/content/registry.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_camera_space_helper.h"

namespace {

// Shows the score preview of the building being placed and plays the feedback for placing,
// levelling up and gaining buildings. LateUpdate pulls the preview data from the button controller
// each frame, while the other effects start from events hooked in Awake and Start. A gained
// building goes through OnBuildingAdd into a SpawnButton routine, which credits the inventory
// during the flight of its image. Until then iButtonsInTransition and liGoResorcesInTransition
// record it as pending. The routines share buttonSpawnBusy, which spaces their flights.
void Show(pel::GameObject* go, bool shown) {
  // Runs for every sphere and label each frame, so SetActive is called only when the state really
  // changes.
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void FeedbackManager::Awake() {
  if (singleton && singleton.get() != this) {
    pel::Destroy(this);
    return;
  }
  singleton = this;
  // Set only on the instance that holds the singleton. Start and LateUpdate test it, so a
  // duplicate hooks no events and draws no preview if they still run on it.
  registered_ = true;
  eventOnBuildingButtonSpawn = pel::Event<>();
  // Hooked here and not in Start, so buildings added between the two are caught. The game manager
  // must already be present, or nothing is hooked.
  if (LocalGameManager* gm = LocalGameManager::singleton.get())
    gm->eventAddBuilding.Add(this, [this](pel::GameObject* building) { OnBuildingAdd(building); });
}

void FeedbackManager::Start() {
  if (!registered_) return;
  camMain = pel::UICameraSpaceHelper::Cam;
  UiBBM = UiBuildingButtonManager::singleton;
  if (UiBuildingButtonManager* controller = UiBBM.get())
    controller->eventOnBuildingPlace.Add(this, [this] { FeedbackOnBuildingPlace(); });
  if (LocalGameManager* gm = LocalGameManager::singleton.get())
    gm->eventOnNewBoosterPack.Add(this, [this] { FeedbackOnLevelUp(); });
}

// Late, so this frame's preview (moved, scored and judged in the controller's update) is shown.
void FeedbackManager::LateUpdate() {
  if (registered_) UpdateBuildingPreview();
}

// ---------------------------------------------------------------- the preview

void FeedbackManager::UpdateBuildingPreview() {
  UiBuildingButtonManager* controller = UiBBM.get();
  pel::GameObject* preview = controller ? controller->GoBuildingPreview() : nullptr;
  Building* building = preview ? preview->GetComponent<Building>() : nullptr;
  UIContributorScorePreview* overall = tOverallScore.get();
  pel::GameObject* overallObject = goOverallScoreCanvas ? goOverallScoreCanvas.get()
                                                        : (overall ? overall->gameObject() : nullptr);
  if (!controller || !controller->BBuildingPreviewIsShown() || !building) {
    for (const auto& sphere : liGoRangeSphere) Show(sphere.get(), false);
    for (const auto& label : liContributorUIs)
      if (label) Show(label->gameObject(), false);
    Show(overallObject, false);
    return;
  }

  iOverallScore = controller->IScorePreview();
  liContributors = controller->LiScoreContributorsPreview();
  const bool valid = controller->BBuildingPlacable();
  const LocalGameManager* gm = LocalGameManager::singleton.get();
  const bool sandbox = gm && gm->GameMode() == LocalGameManager::EGameMode::Sandbox;

  // Range spheres, one per range centre.
  const std::vector<pel::Vector3>& centres = building->LiFRangeOffsetPos();
  const float range = building->FRange();
  for (size_t i = 0; i < liGoRangeSphere.size(); ++i) {
    pel::GameObject* sphere = liGoRangeSphere[i].get();
    if (!sphere) continue;
    // Sphere i belongs to range centre i: with two centres and three spheres the third stays
    // hidden, and centres beyond the last sphere get none.
    const bool hide = sandbox || i >= centres.size() || (!valid && bDeactivateRangeSphereWhenCantPlace);
    Show(sphere, !hide);
    if (hide) continue;
    sphere->transform()->SetPosition(centres[i]);
    sphere->transform()->SetLocalScale(pel::Vector3(range, range, range));
  }

  // The canvas point over a world point, moved by a pixel offset.
  const pel::Camera* cam = camMain ? camMain.get() : pel::UICameraSpaceHelper::Cam.get();
  // The offset is added in screen space, before the conversion to the canvas, so a label keeps the
  // same pixel distance however far away the object is.
  auto canvasPoint = [cam](const pel::Vector3& world, const pel::Vector3& offset) {
    const pel::Vector3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    return pel::UICameraSpaceHelper::ScreenPointToCanvasPoint(screen + offset);
  };

  // Contributor labels.
  while (liContributorUIs.size() < liContributors.size() && scoreContributorPrefab) {
    // The labels form a pool that grows to the largest number of contributors seen and is reused;
    // surplus ones are only hidden.
    pel::GameObject* made = pel::Instantiate(scoreContributorPrefab.get(), transPreviewParent.get());
    UIContributorScorePreview* label = made ? made->GetComponent<UIContributorScorePreview>() : nullptr;
    // Without this exit a prefab lacking the label component would keep the loop going for ever,
    // since the pool would not grow.
    if (!label) break;
    Show(made, false);
    liContributorUIs.push_back(label);
  }
  const bool contributorsShown = !sandbox && (valid || !bDeactivateContributorNumbersWhenCantPlace);
  for (size_t k = 0; k < liContributorUIs.size(); ++k) {
    UIContributorScorePreview* label = liContributorUIs[k].get();
    if (!label) continue;
    const ScoreContributorData* c = k < liContributors.size() ? &liContributors[k] : nullptr;
    // A contributor whose object is gone has no position to follow, so its label is hidden.
    if (!contributorsShown || !c || !c->trans) {
      Show(label->gameObject(), false);
      continue;
    }
    Show(label->gameObject(), true);
    label->transform()->SetPosition(canvasPoint(c->trans->position(), v3ContributorOffset));
    const int v = c->iScoreContribution;
    // A rival's label carries its minus sign, so sign and colour both tell it apart.
    label->SetText(std::to_string(v));
    // Zero takes the positive colours, here and for the overall score.
    label->SetColor(v < 0 ? colContributorNegative : colContributorPositive);
    label->SetOutlineColor(v < 0 ? colOutlineContributorNegative : colOutlineContributorPositive);
  }

  // The building's own score.
  const bool overallShown = !sandbox && (valid || !bDeactivateMainNumberWhenCantPlace);
  Show(overallObject, overallShown);
  if (overallShown && overall) {
    overall->transform()->SetPosition(canvasPoint(preview->transform()->position(), v3OverallScoreOffset));
    // Only the plus has to be added, as to_string writes the minus itself: 5 gives "+5", 0 gives
    // "+0" and -2 gives "-2".
    overall->SetText((iOverallScore >= 0 ? "+" : "") + std::to_string(iOverallScore));
    overall->SetColor(iOverallScore < 0 ? colOverallNegative : colOverallPositive);
    overall->SetOutlineColor(iOverallScore < 0 ? colOutlineOverallNegative : colOutlineOverallPositive);
  }
}

// ---------------------------------------------------------------- placing and packs

void FeedbackManager::FeedbackOnBuildingPlace() {
  // Relies on the controller still holding the placed building as its preview when the event
  // fires.
  UiBuildingButtonManager* controller = UiBBM.get();
  pel::GameObject* placed = controller ? controller->GoBuildingPreview() : nullptr;
  if (placed) StartRoutine(WiggleBuilding(placed->transform()));
}

pel::Routine FeedbackManager::WiggleBuilding(pel::Ref<pel::Transform> _transBuilding) {
  // Read before any squash, as the curve values multiply this scale and the end of the routine
  // restores it.
  const pel::Vector3 authored = _transBuilding ? _transBuilding->localScale() : pel::vec3::one;
  const float length = fBuildingPlaceWiggleTime;
  // The first squashed frame comes after the placing: the undo snapshot, the autosave and the
  // covered-object sweep run right after this hook and must see the building at its own scale.
  co_await pel::Wait::Frame();
  float timer = 0;
  for (;;) {
    timer += pel::Time::deltaTime;
    // A length of 0 gives t = 1 at once: one frame at the curves' end values, then the restore.
    const float t = length > 0 ? pel::Clamp01(timer / length) : 1.0f;
    if (pel::Transform* b = _transBuilding.get()) {
      // x and z share one factor, so the footprint keeps its proportions.
      const float xz = acBuildingPlaceXZScale.Evaluate(t);
      b->SetLocalScale({authored.x * xz, authored.y * acBuildingPlaceYScale.Evaluate(t), authored.z * xz});
    }
    co_await pel::Wait::Frame();
    // Tested after the wait, so the pose at t = 1 is on screen for a frame before the restore.
    if (timer >= length) break;
  }
  // Exactly the scale it had, not the curves' last values.
  if (pel::Transform* b = _transBuilding.get()) b->SetLocalScale(authored);
}

void FeedbackManager::FeedbackOnLevelUp() {
  if (goLevelUpFX) pel::Instantiate(goLevelUpFX.get(), transLevelUpFXTarget.get());
}

// ---------------------------------------------------------------- flights into the bar

void FeedbackManager::OnBuildingAdd(pel::GameObject* _goNewBuilding) {
  // Recorded before the routine starts, because a building may queue behind others for a while and
  // must count as pending all that time. The same building gained twice has two entries.
  liGoResorcesInTransition.push_back(_goNewBuilding);
  ++iButtonsInTransition;
  StartRoutine(SpawnButton(_goNewBuilding));
}

pel::Routine FeedbackManager::ButtonCooldown() {
  // Must be set before the first wait: SpawnButton starts this routine and relies on the flag to
  // hold back the other waiting flights.
  buttonSpawnBusy = true;
  co_await pel::Wait::Seconds(fButtonSpawnIntervall);
  buttonSpawnBusy = false;
}

pel::Routine FeedbackManager::SpawnButton(pel::Ref<pel::GameObject> _goNewBuilding) {
  // The slot is there at once, empty until the building lands.
  pel::Ref<pel::GameObject> target;
  if (LocalGameManager* gm = LocalGameManager::singleton.get()) {
    // Must precede GetButton, which looks up the button this call makes sure of.
    gm->EnsureBuildingButtonIsPresent(_goNewBuilding.get());
    target = gm->GetButton(_goNewBuilding.get());
    // Marked only when none of this building is in the inventory yet, so a button already holding
    // stock is left alone.
    if (gm->IBuildingsInInventory(_goNewBuilding.get()) <= 0 && target)
      if (UiBuildingButton* button = target->GetComponent<UiBuildingButton>()) button->bPrewarm = true;
  }

  while (buttonSpawnBusy) co_await pel::Wait::Frame();
  // No wait separates the busy test from this call, so two queued routines cannot both pass. With
  // an interval of 0.2 seconds, three buildings gained together start about 0, 0.2 and 0.4 seconds
  // in.
  StartRoutine(ButtonCooldown());
  co_await pel::Wait::Frame();

  eventOnBuildingButtonSpawn.Invoke();
  const Building* building = _goNewBuilding ? _goNewBuilding->GetComponent<Building>() : nullptr;
  pel::GameObject* own = building ? building->goButtonImage.get() : nullptr;
  pel::GameObject* imageTemplate = own ? own : goDefaultButtonImage.get();
  pel::Ref<pel::GameObject> image = imageTemplate ? pel::Instantiate(imageTemplate, transButtonsParent.get()) : nullptr;
  // Only the default image gets the building's name as its caption; a building's own image is left
  // as authored.
  if (image && !own && building)
    if (pel::Text* caption = image->GetComponentInChildren<pel::Text>(true)) caption->text = building->strBuildingName.Get();
  // The size curve multiplies this starting scale each frame; multiplying the current scale would
  // compound.
  const pel::Vector3 scale = image ? image->transform()->localScale() : pel::vec3::one;

  const float length = fButtonAnimationTime;
  float timer = 0;
  bool credited = false;
  while (timer <= length) {
    // Time is added before t is computed, so the pass that ends the loop always has t = 1. Any
    // activation point up to 1 is therefore reached, even with an animation time of 0.
    timer += pel::Time::deltaTime;
    const float t = length > 0 ? pel::Clamp01(timer / length) : 1.0f;
    pel::Transform* canvas = pel::UICameraSpaceHelper::TransCnvs.get();
    if (pel::GameObject* go = image.get()) {
      go->transform()->SetLocalScale(scale * acButtonSizeCurve.Evaluate(t));
      if (canvas && target) {
        // Renewed every frame, so the flight follows a button the bar moves.
        const pel::Vector3 p = canvas->InverseTransformPoint(target->transform()->position());
        const pel::Vector3 start = p + v3ButtonSpawnOffset;
        // The path is worked out in canvas space and turned back into world space. Curve value 0
        // is the offset start and 1 the button itself: with an offset of (0, 100, 0), a value of
        // 0.25 puts the image 75 above the button.
        go->transform()->SetPosition(canvas->TransformPoint(start + (p - start) * acButtonMovemenCurve.Evaluate(t)));
      }
    }
    // Stands outside the image test, so a building without an image is credited too. The flag
    // limits this to one credit, as t stays past the point for the rest of the flight: with a
    // point of 0.8 and a 1-second animation it happens after about 0.8 seconds.
    if (!credited && t >= buttonActivationPoint) {
      credited = true;
      if (LocalGameManager* gm = LocalGameManager::singleton.get()) gm->AddBuildingToInventory(_goNewBuilding.get(), 1);
      --iButtonsInTransition;
      // Only the first match is erased, so a second copy of the same building still in flight
      // stays listed.
      auto it = std::find(liGoResorcesInTransition.begin(), liGoResorcesInTransition.end(), _goNewBuilding);
      if (it != liGoResorcesInTransition.end()) liGoResorcesInTransition.erase(it);
    }
    co_await pel::Wait::Frame();
  }
  // The image may have gone during the flight; the credit does not depend on it.
  if (pel::GameObject* go = image.get()) {
    go->transform()->SetLocalScale(scale);
    pel::Destroy(go);
  }
}

// The pending list, its counter and the spacing flag are run state and are not registered.
PEL_REGISTER_COMPONENT(FeedbackManager) {
  PEL_FIELD(transButtonsParent);
  PEL_FIELD(v3ButtonSpawnOffset);
  PEL_FIELD(acButtonMovemenCurve);
  PEL_FIELD(acButtonSizeCurve);
  PEL_FIELD(fButtonAnimationTime);
  PEL_FIELD(fButtonSpawnIntervall);
  PEL_FIELD(goDefaultButtonImage);
  PEL_FIELD(buttonActivationPoint);
  PEL_FIELD(goBuildingPackBackground);
  PEL_FIELD(scoreContributorPrefab);
  PEL_FIELD(transPreviewParent);
  PEL_FIELD(tOverallScore);
  PEL_FIELD(colOverallPositive);
  PEL_FIELD(colOverallNegative);
  PEL_FIELD(colContributorPositive);
  PEL_FIELD(colContributorNegative);
  PEL_FIELD(colOutlineOverallPositive);
  PEL_FIELD(colOutlineOverallNegative);
  PEL_FIELD(colOutlineContributorPositive);
  PEL_FIELD(colOutlineContributorNegative);
  PEL_FIELD(fScorePreviewOutlineWidth);
  PEL_FIELD(v3ContributorOffset);
  PEL_FIELD(v3OverallScoreOffset);
  PEL_FIELD(liGoRangeSphere);
  PEL_FIELD(bDeactivateRangeSphereWhenCantPlace);
  PEL_FIELD(bDeactivateMainNumberWhenCantPlace);
  PEL_FIELD(bDeactivateContributorNumbersWhenCantPlace);
  PEL_FIELD(goOverallScoreCanvas);
  PEL_FIELD(fBuildingPlaceWiggleTime);
  PEL_FIELD(acBuildingPlaceYScale);
  PEL_FIELD(acBuildingPlaceXZScale);
  PEL_FIELD(goLevelUpFX);
  PEL_FIELD(transLevelUpFXTarget);
  PEL_METHOD(FeedbackOnLevelUp);
}
