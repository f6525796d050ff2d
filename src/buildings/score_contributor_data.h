// ScoreContributorData: one counted neighbour of a previewed building.
#pragma once
#include "platform/core/object.h"
#include "platform/core/transform.h"

class ScoreContributorData {
 public:
  ScoreContributorData() = default;
  ScoreContributorData(pel::Transform* _trans, int _iContribution) : trans(_trans), iScoreContribution(_iContribution) {}

  pel::Ref<pel::Transform> trans;
  int iScoreContribution = 0;
};
