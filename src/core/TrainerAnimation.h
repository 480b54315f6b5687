// TrainerAnimation: shows the trainer figure of the current stage (male or female skeleton from
// "Animation/Skinny_{id}" or "Animation/Candy_{id}") and sets how fast it exercises.
#pragma once

#include "platform/engine/Component.h"

class TrainerAnimation : public engine::Component {
 public:
  static constexpr const char* MALE = "Animation/Skinny_{0}";
  static constexpr const char* FEMALE = "Animation/Candy_{0}";

  // Replaces the shown figure with the current stage's (playing the change effects).
  void UpdateAnimation();
  // 1 resets the exercise speed; other values speed it up by 0.1 per tap up to the cap.
  void UpdateSportSpeed(int clickNum);
  // The figure's animation time scale (1 when no figure is shown).
  float TimeScale() const;

 protected:
  void Start() override;
};
