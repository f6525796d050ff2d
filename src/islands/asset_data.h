// Asset descriptions: what an asset placement puts down, with its random template, scale and rotation.
#pragma once
#include <memory>
#include <vector>

#include "islands/go_list.h"
#include "platform/core/core.h"

/// The result of one draw from an asset description.
class AssetDataRandomized {
 public:
  pel::Ref<pel::GameObject> goAsset;
  pel::Vector3 v3Scale{1, 1, 1};
  /// Euler degrees.
  pel::Vector3 v3Rotation{0, 0, 0};
  pel::Quaternion qRotation() const { return pel::Euler(v3Rotation); }
};

class AssetData {
 public:
  /// The template to place; when none, one is drawn from goList.
  pel::Ref<pel::GameObject> goAsset;
  std::shared_ptr<GoList> goList;
  /// Range of a factor applied to all three axes.
  float fTotalScaleMultiplyerMin = 1, fTotalScaleMultiplyerMax = 1;
  float fScaleMinX = 1, fScaleMinY = 1, fScaleMinZ = 1;
  float fScaleMaxX = 1, fScaleMaxY = 1, fScaleMaxZ = 1;
  /// Base Euler angles in degrees.
  float fRotationDefaultX = 0, fRotationDefaultY = 0, fRotationDefaultZ = 0;
  /// Full width of the random spread around each base angle.
  float fRotationSpreadX = 0, fRotationSpreadY = 360, fRotationSpreadZ = 0;
  /// Above 0: the Y angle snaps to multiples of it.
  float fSteppedYRotation = 0;
  bool bEditorFoldout = true;

  AssetDataRandomized GetAssetDataRandomized() const;
};

/// An authored list of descriptions; a draw picks one uniformly.
class AssetDataCollection {
 public:
  std::vector<AssetData> liAssetData;
  AssetDataRandomized GetAssetDataRandomized() const;
};

/// Lets an operation take either one description or a collection of them.
class AssetDataDynamicContainer {
 public:
  enum class EType { AssetData = 0, AssetDataCollection = 1 };
  EType eType = EType::AssetData;
  AssetData assetData;
  std::shared_ptr<AssetDataCollection> assetDataCollection;
  AssetDataRandomized GetAssetDataRandomized() const;
};
