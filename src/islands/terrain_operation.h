// TerrainOperation: one step of an island's terrain recipe; the base every operation derives from.
#pragma once
#include "platform/core/core.h"

class TerrainGenerator;

class TerrainOperation : public pel::Component {
 public:
  bool BExecuteDone() const { return bExecuteDone; }
  void SetBExecuteDone(bool _b) { bExecuteDone = _b; }

  /// The operation's routine; the base one only finishes.
  virtual pel::Routine Execute(TerrainGenerator* _terrainGenerator);

  /// Runs `_child` the way a parent runs a child step: one step of its routine per frame until it
  /// says it is done (or its routine ends). Yields once per step; drive it with MoveNext.
  static pel::Routine Drive(TerrainOperation* _child, TerrainGenerator* _terrainGenerator);

 protected:
  bool bExecuteDone = false;
};
