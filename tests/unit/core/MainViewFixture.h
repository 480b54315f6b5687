// The main screen opened as the game opens it (offline offer skipped), on a trainer of a chosen
// level, with the coin-burst pool ready; helpers to reach its widgets and set balances.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/BigNumber.h"
#include "core/GameDataManager.h"
#include "core/MainView.h"
#include "core/TrainerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "support/BigAmounts.h"
#include "support/MessageLog.h"
#include "support/WindowFixture.h"
#include "ui/BaseWindowContextData.h"
#include "ui/EffectPoolManager.h"
#include "ui/MessageManager.h"
#include "ui/ResourcesHelper.h"

namespace mainviewtest {

using testsupport::Big;

class MainViewTest : public testsupport::WindowTest, protected testsupport::MessageLog {
 protected:
  // The main screen on its own: the first-time guide counts as finished (its overlay would
  // catch the clicks) unless a test sets another step.
  MainViewTest() { CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(ResourcesHelper::MaxGuideStep); }

  // Levels the trainer up (strength or not) to `level`, then shows the main screen. A quiz that
  // a milestone on the way opened is closed unanswered.
  void Open(int level = 1) {
    ReachLevel(level);
    EffectPoolManager::Instance().Init();
    auto context = std::make_shared<BaseWindowContextData>();
    context->parameter[0] = true;  // skip the offline offer
    Show(WindowID::MainView, context);
    ASSERT_NE(View(), nullptr);
  }
  static void ReachLevel(int level) {
    TrainerManager& trainer = TrainerManager::Instance();
    while (trainer.TrainerSaveModel().TrainerLevel < level) trainer.UpgradeTrainerLevel();
    if (GameUIUtils::HasShowWindow(WindowID::AnswerView)) GameUIUtils::CloseWindow(WindowID::AnswerView);
  }

  MainView* View() { return Window<MainView>(WindowID::MainView); }
  engine::GameObject& Obj(const std::string& name) {
    engine::GameObject* found = Find(WindowID::MainView, name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  gui::Label& LabelOf(const std::string& name) { return *Obj(name).GetComponent<gui::Label>(); }
  gui::Sprite& SpriteOf(const std::string& name) { return *Obj(name).GetComponent<gui::Sprite>(); }
  float Fill(const std::string& name) { return SpriteOf(name).fillAmount(); }

  static void Send(MessageName name, std::vector<MessageParam> param = {}) {
    MessageManager::Instance().SendMessage(name, std::move(param));
  }

  GameDataManager& Goods() { return GameDataManager::Instance(); }
  TrainerManager& Trainer() { return TrainerManager::Instance(); }
  double Coins() { return Goods().CoinCount().CurrentDoubleNumber(); }
  double StrengthNow() { return Goods().StrengthCount().CurrentDoubleNumber(); }
  int Level() { return Trainer().TrainerSaveModel().TrainerLevel; }
};

}  // namespace mainviewtest
