// Asset descriptions: the draws, in the fixed order saved islands depend on.
#include "islands/asset_data.h"

#include "platform/content/registry.h"

// Turns an authored description into one concrete placement: template, scale and rotation. A
// container forwards to its single description or to its collection, and a collection draws an
// index before the chosen description makes its own draws. All of them use the shared pel::Random
// sequence, so the number and order of draws decide what later placements get. A missing or empty
// collection is logged and yields a default result without a template, before any draw.
AssetDataRandomized AssetData::GetAssetDataRandomized() const {
  AssetDataRandomized out;
  if (goAsset) {
    out.goAsset = goAsset;
  } else if (goList) {
    out.goAsset = goList->GoGetRandom();
  } else {
    // Carries on without a template, so the seven draws below are still taken.
    pel::Log::Error("[islands] asset description names no template and no template list");
  }
  // Drawn into named values first, because C++ leaves the evaluation order of function arguments
  // open and the axes could otherwise swap their draws.
  const float u1 = pel::Random::value(), u2 = pel::Random::value(), u3 = pel::Random::value();
  const float u4 = pel::Random::value();
  const float factor = pel::Lerp(fTotalScaleMultiplyerMin, fTotalScaleMultiplyerMax, u4);
  out.v3Scale = pel::Vector3(pel::Lerp(fScaleMinX, fScaleMaxX, u1), pel::Lerp(fScaleMinY, fScaleMaxY, u2),
                             pel::Lerp(fScaleMinZ, fScaleMaxZ, u3)) *
                factor;
  const float u5 = pel::Random::value(), u6 = pel::Random::value(), u7 = pel::Random::value();
  // The spread is centred on the base angle: base 0, spread 360 and a draw of 0.75 give 90
  // degrees.
  float y = fRotationDefaultY + fRotationSpreadY * (u6 - 0.5f);
  // Snaps the sum, so the base angle is rounded too. With a step of 90, 130 becomes 90, while the
  // exact halves 45 and 135 go to the even multiples 0 and 180.
  if (fSteppedYRotation > 0) y = pel::RoundHalfEven(y / fSteppedYRotation) * fSteppedYRotation;
  out.v3Rotation = pel::Vector3(fRotationDefaultX + fRotationSpreadX * (u5 - 0.5f), y,
                                fRotationDefaultZ + fRotationSpreadZ * (u7 - 0.5f));
  return out;
}

AssetDataRandomized AssetDataCollection::GetAssetDataRandomized() const {
  if (liAssetData.empty()) {
    pel::Log::Error("[islands] asset collection is empty; nothing to place");
    return AssetDataRandomized();
  }
  return liAssetData[pel::Random::Range(0, static_cast<int>(liAssetData.size()))].GetAssetDataRandomized();
}

AssetDataRandomized AssetDataDynamicContainer::GetAssetDataRandomized() const {
  if (eType == EType::AssetDataCollection) {
    if (assetDataCollection) return assetDataCollection->GetAssetDataRandomized();
    pel::Log::Error("[islands] asset container names no collection; nothing to place");
    return AssetDataRandomized();
  }
  return assetData.GetAssetDataRandomized();
}

PEL_REGISTER_RECORD(AssetData) {
  PEL_FIELD(goAsset);
  PEL_FIELD(goList);
  PEL_FIELD(fTotalScaleMultiplyerMin);
  PEL_FIELD(fTotalScaleMultiplyerMax);
  PEL_FIELD(fScaleMinX);
  PEL_FIELD(fScaleMinY);
  PEL_FIELD(fScaleMinZ);
  PEL_FIELD(fScaleMaxX);
  PEL_FIELD(fScaleMaxY);
  PEL_FIELD(fScaleMaxZ);
  PEL_FIELD(fRotationDefaultX);
  PEL_FIELD(fRotationDefaultY);
  PEL_FIELD(fRotationDefaultZ);
  PEL_FIELD(fRotationSpreadX);
  PEL_FIELD(fRotationSpreadY);
  PEL_FIELD(fRotationSpreadZ);
  PEL_FIELD(fSteppedYRotation);
  PEL_FIELD(bEditorFoldout);
}
PEL_REGISTER_ASSET(AssetDataCollection) { PEL_FIELD(liAssetData); }
PEL_REGISTER_ENUM(AssetDataDynamicContainer::EType) {
  PEL_VALUE(AssetData);
  PEL_VALUE(AssetDataCollection);
}
PEL_REGISTER_RECORD(AssetDataDynamicContainer) {
  PEL_FIELD(eType);
  PEL_FIELD(assetData);
  PEL_FIELD(assetDataCollection);
}
