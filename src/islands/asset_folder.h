// AssetFolder: a grouping object inside asset templates, dissolved once an island is in place.
#pragma once
#include <vector>

#include "platform/core/core.h"

class AssetFolder : public pel::Component {
 public:
  /// Every enabled folder, in enable order.
  static inline std::vector<pel::Ref<AssetFolder>> liAssetFolderAll;

  /// Moves the children to the folder's parent, keeping their world placement, and destroys the folder.
  void Unpack();
  /// Unpacks every registered folder, the last registered first.
  static void UnpackAll();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
