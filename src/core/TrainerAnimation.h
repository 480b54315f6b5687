// TrainerAnimation: shows the trainer figure of the current stage and sets how fast it
// exercises. The figure is an object template, "Animation/Skinny_{id}" (male) or
// "Animation/Candy_{id}" (female): assets/Animation/<name>.json, whose root carries a
// skeleton::SkeletonAnimation playing its "exercise" loop from the skeleton data of the same
// path (assets/Animation/<name>.skel.json). The figure stands on its feet at its origin; this
// component's object is moved to the stage's trainer position. It replaces the figure when it
// starts and on UpdateTrainerImage.
#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/ParticleSystem.h"
#include "ui/ComponentBase.h"

namespace skeleton {
class SkeletonAnimation;
}

class TrainerAnimation : public ComponentBase {
 public:
  static constexpr const char* MALE = "Animation/Skinny_{0}";
  static constexpr const char* FEMALE = "Animation/Candy_{0}";

  // Replaces the shown figure with the current stage's (playing the change effects).
  void UpdateAnimation();
  // 1 resets the exercise speed; other values speed it up by 0.1 per tap up to the cap.
  void UpdateSportSpeed(int clickNum);
  // The figure's animation time scale (1 when no figure is shown).
  float TimeScale() const;

  // The skeletal animation of the figure shown; null when none is.
  skeleton::SkeletonAnimation* Figure() const;

  // Played each time a figure replaces another.
  std::vector<engine::Handle<engine::ParticleSystem>> _UpdateTrainerEffects;

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void Start() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& message) override;

 private:
  engine::Handle<engine::GameObject> shownFigure;  // the template's copy, under this object
  engine::Handle<skeleton::SkeletonAnimation> skeletonAnimation;
};
