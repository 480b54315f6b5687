// The trainer figure on the main screen: the stage's template shown under the component at the
// stage's trainer position, replaced (with the change effects) when the image changes, nothing
// shown when the template is missing, and the exercise speed set by the tapping rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/TrainerAnimation.h"
#include "core/TrainerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"

namespace {

class TrainerAnimationTest : public testsupport::GameTest {
 protected:
  TrainerAnimation* Make() {
    engine::GameObject* object = engine::GameObject::Create("_TrainerAnimation");
    auto* animation = object->AddComponent<TrainerAnimation>();
    Step();  // starts it
    return animation;
  }
  // The figure objects under the component that are not on their way out.
  static std::vector<engine::GameObject*> Shown(const TrainerAnimation& animation) {
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* child : animation.gameObject()->Children())
      if (!child->IsPendingDestroy()) shown.push_back(child);
    return shown;
  }
};

TEST_F(TrainerAnimationTest, ShowsTheStagesFigureAtTheStagesPositionForTheChosenCharacter) {
  for (bool male : {true, false}) {
    CommonDataHandler::Instance().SetIsMaleCharacter(male);
    TrainerAnimation* animation = Make();
    std::vector<engine::GameObject*> shown = Shown(*animation);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Name(), male ? "Skinny_1" : "Candy_1");
    ASSERT_TRUE(animation->Figure());
    EXPECT_TRUE(animation->Figure()->GetSkeleton()) << "the skeleton data loaded";
    EXPECT_EQ(animation->Figure()->AnimationName(), "exercise");
    engine::Vec2 position = TrainerManager::Instance().GetTrainerShowPos();
    EXPECT_EQ(animation->gameObject()->localPosition().x, position.x);
    EXPECT_EQ(animation->gameObject()->localPosition().y, position.y);
    engine::Object::Destroy(animation->gameObject());
    Step();
  }
}

TEST_F(TrainerAnimationTest, AnImageChangeReplacesTheFigurePlaysTheEffectsAndResetsTheSpeed) {
  TrainerAnimation* animation = Make();
  auto* effect = engine::GameObject::Create("Effect", animation->gameObject())->AddComponent<engine::ParticleSystem>();
  effect->settings().playOnAwake = false;
  effect->Stop();
  animation->_UpdateTrainerEffects = {effect};
  animation->UpdateSportSpeed(5);
  engine::GameObject* before = Shown(*animation).front();

  MessageManager::Instance().SendMessage(MessageName::UpdateTrainerImage, {});
  EXPECT_TRUE(before->IsPendingDestroy());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_FLOAT_EQ(animation->TimeScale(), 1);
  Step();
  std::vector<engine::GameObject*> shown = Shown(*animation);
  ASSERT_EQ(shown.size(), 2u) << "the new figure and the effect";
  EXPECT_NE(shown[0], before);
}

void ResetGameState() {
  SingletonRegistry::DestroyAll();
  InitState::IsInit = false;
}

// Assets with the game's tables but no figures: every template path is missing.
TEST(TrainerAnimationWithoutFiguresTest, AMissingTemplateLeavesTheAreaEmpty) {
  testsupport::TempDir assets;
  for (const char* folder : {"CSV", "Config"})
    std::filesystem::create_directory_symlink(std::filesystem::path(IT_ASSETS_DIR) / folder, assets.path() / folder);
  ResetGameState();
  {
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    testsupport::EngineHarness harness(std::move(settings));
    GameScenes::RegisterComponents();
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("_TrainerAnimation");
    object->SetLocalPosition({12, 34, 0});
    auto* animation = object->AddComponent<TrainerAnimation>();
    harness.Step();
    EXPECT_EQ(object->ChildCount(), 0);
    EXPECT_FALSE(animation->Figure());
    EXPECT_FLOAT_EQ(animation->TimeScale(), 1);
    EXPECT_TRUE(log.Contains("Animation/Skinny_1"));
    EXPECT_EQ(object->localPosition().x, 12) << "nothing shown, nothing moved";
    animation->UpdateSportSpeed(5);  // no figure: nothing to speed up
    EXPECT_FLOAT_EQ(animation->TimeScale(), 1);
    harness.engine.reset();
  }
  ResetGameState();
}

TEST_F(TrainerAnimationTest, TapsSpeedTheExerciseUpToTheCapAndOneTapResetsIt) {
  float cap = TrainerManager::Instance().BaseConfig().trainer_speed_up_multi;
  ASSERT_FLOAT_EQ(cap, 3);
  struct Case {
    float before;
    int clickNum;
    float after;
  };
  const Case cases[] = {
      {1, 2, 1.2f},      // a quick tap: 0.1 per tap of the sequence
      {1.2f, 7, 1.7f},   // set from the count, not added to the speed
      {1, 20, 3},        // a training asks for 20 taps' worth
      {2.9f, 25, 3.5f},  // below the cap: set even past it
      {3, 5, 3},         // at the cap: unchanged
      {3.5f, 0, 3.5f},   // the end of auto-tapping leaves a fast figure fast
      {2, 0, 1},         // ... and a slower one back at normal speed
      {3.5f, 1, 1},      // one tap always resets
  };
  TrainerAnimation* animation = Make();
  ASSERT_TRUE(animation->Figure());
  for (const Case& c : cases) {
    animation->Figure()->SetTimeScale(c.before);
    animation->UpdateSportSpeed(c.clickNum);
    EXPECT_FLOAT_EQ(animation->TimeScale(), c.after) << "from " << c.before << " with " << c.clickNum;
  }
}

}  // namespace
