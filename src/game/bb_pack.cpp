// BBPack: the pack description and the pack's content registration.
#include "game/bb_pack.h"

#include "buildings/building.h"
#include "platform/content/registry.h"

namespace {

const char* const kAndTerm = "Tooltips/BuildingPacks/'And'";
const char* const kPlaceholder = "{building_names}";

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty, because an empty string matches at
// every position and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::string BBPack::GenerateTooltip() const {
  std::string text = strPackDescriptionTemplate.Get();
  std::string names;
  const size_t n = liGoBuildings.size();
  for (size_t i = 0; i < n; ++i) {
    const pel::GameObject* go = liGoBuildings[i].get();
    const Building* building = go ? go->GetComponent<Building>() : nullptr;
    if (!building) continue;
    // The separator goes in front of a name and depends on its position in the list. Three
    // buildings A, B and C give "A, B</style> and <style=GET>C" when the translated word is "and";
    // a single building gets no separator.
    if (i > 0 && i < n - 1) names += ", ";
    // The last name stands outside the highlight's list, joined by the translated "and".
    if (i == n - 1 && i > 0) names += "</style> " + pel::LocalizedString(kAndTerm).Get() + " <style=GET>";
    names += building->strBuildingName.Get();
  }
  // Without any name the template is returned as it stands, with the placeholder still in it.
  if (names.empty()) return text;
  ReplaceAll(text, kPlaceholder, names);
  return text;
}

PEL_REGISTER_ENUM(BBPack::EAvailableIn) {
  PEL_VALUE(Winter);
  PEL_VALUE(Summer);
  PEL_VALUE(Both);
}

PEL_REGISTER_ASSET(BBPack) {
  PEL_FIELD(strPackName);
  PEL_FIELD(strPackDescriptionTemplate);
  PEL_FIELD(goPackIcon);
  PEL_FIELD(liGoBuildings);
  PEL_FIELD(liGoRequirements);
  PEL_FIELD(iRequirementJokers);
  PEL_FIELD(iMinimumRequiredTotalUnlocks);
  PEL_FIELD(bRequiresGrass);
  PEL_FIELD(bRequiresSand);
  PEL_FIELD(bRequiresRock);
  PEL_FIELD(bRequiresWood);
  PEL_FIELD(bRequiresGold);
  PEL_FIELD(bRequiresNoSand);
  PEL_FIELD(eAvailableIn);
  PEL_FIELD(bAlwaysShowWhenAvailable);
}
