/*
 * Loads the figure for the current trainer id and the player's chosen sex, and places it under
 * this object. Start and UpdateTrainerImage both lead to UpdateAnimation, which swaps the figure
 * and renews the skeleton handle that the speed methods use.
 */
#include "core/TrainerAnimation.h"

#include <string>

#include "core/TrainerManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "state/CommonDataHandler.h"

namespace {

// "{0}" of the path filled with the trainer id.
std::string FigurePath(const char* format, int32_t id) {
  std::string path = format;
  // Id 12 turns "Animation/Skinny_{0}" into "Animation/Skinny_12". The format must contain "{0}":
  // without it find returns npos and replace throws.
  path.replace(path.find("{0}"), 3, std::to_string(id));
  return path;
}

}  // namespace

void TrainerAnimation::Start() {
  ComponentBase::Start();
  UpdateAnimation();
}

std::vector<MessageName> TrainerAnimation::AddMessage() { return {MessageName::UpdateTrainerImage}; }

void TrainerAnimation::HandleMessage(const MessageBody& message) {
  if (message.name == MessageName::UpdateTrainerImage) UpdateAnimation();
}

void TrainerAnimation::UpdateAnimation() {
  // The effects belong to a replacement, so the first figure appears without them. The old figure
  // goes before the new one is loaded; if loading fails, none is shown.
  if (shownFigure) {
    engine::Object::Destroy(shownFigure.Get());
    shownFigure = nullptr;
    // This handle points into the destroyed figure, so it is dropped with it and speed changes are
    // ignored until a new one is bound.
    skeletonAnimation = nullptr;
    for (const auto& effect : _UpdateTrainerEffects)
      if (effect) effect->Play();
  }
  TrainerManager& trainer = TrainerManager::Instance();
  const char* format = CommonDataHandler::Instance().IsMaleCharacter() ? MALE : FEMALE;
  std::string path = FigurePath(format, trainer.CurrTrainerId());
  std::shared_ptr<const engine::Template> figure = engine::Resources::LoadFromCurrent<engine::Template>(path);
  if (!figure) {
    engine::Log::Error("trainer figure ", path, " not found");
    return;
  }
  engine::GameObject* shown = engine::Instantiate(*figure, gameObject());
  shownFigure = shown;
  skeletonAnimation = shown->GetComponentInChildren<skeleton::SkeletonAnimation>(true);
  if (skeletonAnimation) skeletonAnimation->SetTimeScale(1);
  engine::Vec2 position = trainer.GetTrainerShowPos();
  // Only x and y come from the stage; z is kept.
  gameObject()->SetLocalPosition({position.x, position.y, gameObject()->localPosition().z});
}

void TrainerAnimation::UpdateSportSpeed(int clickNum) {
  if (!skeletonAnimation) return;
  if (clickNum == 1) {
    skeletonAnimation->SetTimeScale(1);
    return;
  }
  float cap = TrainerManager::Instance().BaseConfig().trainer_speed_up_multi;
  // The speed follows from the tap count and does not accumulate: 3 taps give 1.3. With a cap of
  // 1.5, the fifth tap sets 1.5 and later ones change nothing until a count of 1 resets it.
  if (skeletonAnimation->TimeScale() < cap) skeletonAnimation->SetTimeScale(1 + 0.1f * static_cast<float>(clickNum));
}

float TrainerAnimation::TimeScale() const { return skeletonAnimation ? skeletonAnimation->TimeScale() : 1.0f; }

skeleton::SkeletonAnimation* TrainerAnimation::Figure() const { return skeletonAnimation.Get(); }

void TrainerAnimation::VisitFields(engine::FieldVisitor& v) {
  ComponentBase::VisitFields(v);
  v.Field("_UpdateTrainerEffects", _UpdateTrainerEffects);
}
