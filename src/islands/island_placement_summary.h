// IslandPlacementSummary: what an island's recipe placed, counted per structure kind and hashed.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class TerrainGenerator;

struct IslandPlacementSummary {
  int iAssets = 0;
  /// Placed assets per structure kind (the structure name's term, else the object's name).
  std::map<std::string, int> dicKinds;
  /// Over every placed asset in order: its name, world position, world rotation and local scale,
  /// rounded finely enough that a rebuild from saved values hashes alike.
  uint64_t uHash = 0;

  static IslandPlacementSummary Of(const TerrainGenerator& _terrainGenerator);
  std::string StrHash() const;
};
