// The coin button of the main screen: taps pay coins, quick sequences speed the trainer figure
// up, and a streak of taps charges a speed-up training that ends with a coin bonus. The quick
// sequence is timed in real seconds (it goes on through pauses); the streak and the training
// in game seconds.
#include "ads/RewardType.h"
#include "ads/WatchVideoManager.h"
#include "core/GameDataManager.h"
#include "core/MainView.h"
#include "core/TrainerAnimation.h"
#include "core/TrainerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Label.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/TweenGroup.h"
#include "ui/EffectPoolManager.h"

namespace {

// The animation speed asked for by a training or the auto-tap boost: 20 taps' worth.
constexpr int kTrainingClickNum = 20;
// The charge bar rises at most this much per second, lagging behind the taps.
constexpr float kChargeRisePerSecond = 0.1f;
// The coin burst stays this long before it goes back to its pool.
constexpr float kCoinEffectSeconds = 0.37f;
// The bonus is paid in this many steps, one every kBonusStepSeconds.
constexpr double kBonusSteps = 20;
constexpr float kBonusStepSeconds = 0.05f;
constexpr float kBonusDelaySeconds = 0.3f;

bool AutoClickActive() { return WatchVideoManager::Instance().BuffIsActive(RewardType::AUTOCLICK); }

}  // namespace

void MainView::InitTapSettings() {
  fullClickCount = baseConfig.click_strength_time;
  clicKInterval = baseConfig.click_period_limited;
  speedUpTrainTime = baseConfig.speed_up_train_time;
  tempTrainUpTime = speedUpTrainTime;
}

void MainView::UpdateSportSpeed(int clickNum) {
  if (_TrainerAnimation) _TrainerAnimation->UpdateSportSpeed(clickNum);
}

void MainView::OnAddCoinBtnClick() {
  if (AutoClickActive()) return;
  GetCoin();

  float now = engine::Time::realtimeSinceStartup();
  float gap = now - startClickTime;
  if (continuousClickCuont == 0) {
    continuousClickCuont = 1;
  } else if (gap < againTime) {
    continuousClickCuont += 1;
    if (!clickFull) UpdateSportSpeed(continuousClickCuont);
  } else if (!clickFull) {
    continuousClickCuont = 1;
    UpdateSportSpeed(1);
  }
  startClickTime = now;
  isStartClick = true;

  // Taps during a charging or running training only pay.
  if (clickFull) return;
  tempTimeForClick = 0;
  clickInterrupt = false;
  currentClickCount += 1;
  if (currentClickCount >= fullClickCount) {
    showEffect = false;
    tempTrainUpTime = speedUpTrainTime;
    clickFull = true;
    UpdateSportSpeed(kTrainingClickNum);
    tempAddCoin = TrainerManager::Instance().TrainerSaveModel().CoinClickGetNum;
  }
}

void MainView::GetCoin() {
  if (_CoinAddScaleTween) {
    _CoinAddScaleTween->ResetToBeginning();
    _CoinAddScaleTween->PlayForward();
  }
  if (_AddCoinBtnSprite) {
    // Shown at a fifth of its authored size (the template's inner object is five times larger).
    // Untilted: our particles fly in the screen plane, and a tilt about x would flatten the
    // burst to a line, where an emitter facing into the depth needs it to face the viewer.
    EffectPoolManager::Instance().ShowCoinEffect(_AddCoinBtnSprite->gameObject(), {0, 60, 0}, {0.2f, 0.2f, 1},
                                                 {0, 0, 0});
    Invoke([this] { HideCoinBtnEffect(); }, kCoinEffectSeconds);
  }
  if (_CoinAddSpeedPlayTween) _CoinAddSpeedPlayTween->PlayForward();
  TrainerManager::Instance().ClickGetCoin();
  UpdateCoinNum();
}

void MainView::HideCoinBtnEffect() { EffectPoolManager::Instance().HideCoinEffect(); }

void MainView::UpdateTapping() {
  float dt = engine::Time::deltaTime();
  tempTimeForCoinClick += dt;
  tempTimeForClick += dt;

  // Lost streak: after the count is reached the charge can no longer be lost.
  if (tempTimeForClick >= clicKInterval && !clickFull) {
    currentClickCount = 0;
    clickInterrupt = true;
    if (_ClickProcess) _ClickProcess->SetFillAmount(0);
  }

  // Charge: a training starts only once the bar has risen to full.
  if (currentClickCount > 0 && !showEffect && _ClickProcess && fullClickCount > 0) {
    float target = static_cast<float>(currentClickCount) / static_cast<float>(fullClickCount);
    if (_ClickProcess->fillAmount() < target) {
      _ClickProcess->SetFillAmount(_ClickProcess->fillAmount() + dt * kChargeRisePerSecond);
    } else if (clickFull) {
      showEffect = true;
    }
  }

  // Training: the bar drains over the training time.
  if (clickFull && showEffect) {
    for (const auto& system : _ClickEffects)
      if (system && !system->isPlaying()) system->Play();
    currentClickCount = 0;
    tempTrainUpTime -= dt;
    if (_ClickProcess && speedUpTrainTime > 0) _ClickProcess->SetFillAmount(tempTrainUpTime / speedUpTrainTime);
    if (tempTrainUpTime <= 0) {
      for (const auto& system : _ClickEffects)
        if (system) system->Stop();
      UpdateSportSpeed(1);
      for (const auto& system : _CoinEffect)
        if (system) system->Play();
      StartCoroutine(ShowCoinChange());
      clickFull = false;
      showEffect = false;
      continuousClickCuont = 0;
      tempTrainUpTime = speedUpTrainTime;
    }
  }

  if (tempTimeForCoinClick >= intervalForCoinClick) {
    tempTimeForCoinClick = 0;
    if (AutoClickActive()) {
      GetCoin();
    } else if (isStartClick && engine::Time::realtimeSinceStartup() - startClickTime >= againTime) {
      // The quick sequence ended: the figure calms down.
      if (continuousClickCuont > 1 && !clickFull) UpdateSportSpeed(1);
      continuousClickCuont = 0;
      isStartClick = false;
    }
  }
}

void MainView::OnAutoClickBuff(bool isActive) {
  if (isActive) {
    continuousClickCuont = kTrainingClickNum;
    UpdateSportSpeed(kTrainingClickNum);
    if (_ClickAddCoinLabel) _ClickAddCoinLabel->gameObject()->SetActive(false);
    if (_CoinFreeTimeLabel) _CoinFreeTimeLabel->gameObject()->SetActive(true);
    UpdateCoinFreeTime();
    return;
  }
  continuousClickCuont = 0;
  // Not 1: a figure at or above the cap stays fast until the next quick sequence ends.
  UpdateSportSpeed(0);
  if (_AddCoinBtnSprite)
    if (auto* collider = _AddCoinBtnSprite->gameObject()->GetComponent<gui::BoxCollider>()) collider->SetEnabled(true);
  if (_ClickAddCoinLabel) _ClickAddCoinLabel->gameObject()->SetActive(true);
  if (_CoinFreeTimeLabel) _CoinFreeTimeLabel->gameObject()->SetActive(false);
}

engine::Routine MainView::ShowCoinChange() {
  co_await engine::WaitForSeconds{kBonusDelaySeconds};
  BigNumber total = tempAddCoin.Multiply(baseConfig.speed_up_reward);
  GameDataManager& goods = GameDataManager::Instance();
  BigNumber target = total;
  target.Add(goods.CoinCount());
  BigNumber share = total;
  BigNumber step = BigNumber().SetNumber(share.Divide(BigNumber().SetNumber(kBonusSteps)));
  // Coins earned meanwhile count toward the target, so the routine may end early.
  while (true) {
    BigNumber coins = goods.CoinCount();
    if (!target.IsBiggerAndNotEquals(coins)) break;
    goods.GoodsChange(ItemType::Coin, step, true);
    co_await engine::WaitForSeconds{kBonusStepSeconds};
  }
}
