// AssetFolder: the register of enabled folders and the dissolving.
#include "islands/asset_folder.h"

#include "platform/content/registry.h"

void AssetFolder::OnEnable() { liAssetFolderAll.push_back(this); }

void AssetFolder::OnDisable() {
  for (size_t i = liAssetFolderAll.size(); i-- > 0;)
    if (liAssetFolderAll[i].get() == this || !liAssetFolderAll[i]) liAssetFolderAll.erase(liAssetFolderAll.begin() + i);
}

void AssetFolder::Unpack() {
  pel::Transform* t = transform();
  pel::Transform* parent = t->parent();
  while (t->childCount() > 0) t->GetChild(0)->SetParent(parent, true);
  pel::Destroy(gameObject());
}

void AssetFolder::UnpackAll() {
  // Unpacking destroys only at the end of the frame, so the folders stay listed: walk a copy.
  const std::vector<pel::Ref<AssetFolder>> all = liAssetFolderAll;
  for (size_t i = all.size(); i-- > 0;)
    if (AssetFolder* f = all[i].get()) f->Unpack();
}

PEL_REGISTER_COMPONENT(AssetFolder) {}
PEL_RESET_HOOK(asset_folder) { AssetFolder::liAssetFolderAll.clear(); }
