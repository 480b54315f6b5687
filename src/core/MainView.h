// MainView: the home window, open under every other window for the whole run. It shows the
// balances, the stage with the trainer figure, the strength bar, the trainer upgrade bar and
// button, the four function items and the coin button, and hands out the general reward when
// its window closes over this screen. The coin button's tapping, streak and speed-up training
// live in MainViewTapping.cpp. Widgets are found by their object names, which are the fields'.
#pragma once

#include <string>
#include <vector>

#include "config/BaseConfigCSVAutoModel.h"
#include "config/TipsConfigCSVAutoModel.h"
#include "core/BigNumber.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "ui/WindowBase.h"

namespace engine {
class ParticleSystem;
}
namespace gui {
class ColorTween;
class Label;
class ScaleTween;
class Sprite;
class TweenGroup;
class Typewriter;
}  // namespace gui
class TrainerAnimation;
class TrainerFunctionItem;
enum class RewardType;

class MainView : public WindowBase {
 public:
  // The coin button's automatic tap and quick-sequence check period, in game seconds.
  static constexpr float COIN_CLICK_INTERVAL = 0.33f;
  // Where the flying free-coins offer starts its way.
  static constexpr engine::Vec3 FLY_COIN_START{-1350, 400, 0};

  // --- display refreshers
  void UpdateCoinNum();
  void UpdateDiamondNum();
  void UpdateOnLevelChange();
  void UpdateClickGetCoinBtnStatus();
  void UpdateMaskColor();
  void UpdateStrengthProgressStatus();
  void ShowFullStrengthProgress();
  void UpdateStrengthFreeTime();
  void UpdateCoinFreeTime();

  // --- actions
  void HandlerStrengthBtnClick(bool isFree);
  // One tap on the coin button; ignored while the auto-tap boost runs.
  void OnAddCoinBtnClick();
  // The pay-out and effects of one tap, manual or automatic.
  void GetCoin();
  void HideCoinBtnEffect();

  // --- state, for the screen's tests and tools
  float TrainCostRate() const { return trainCostRate; }
  bool EndFill() const { return endFill; }
  bool EnterShop() const { return enterShop; }
  bool ShowTips() const { return showTips; }
  int CurrentTipsIndex() const { return currentTipsIndex; }
  int CantUpgradeCoutn() const { return cantUpgradeCoutn; }
  int ContinuousClickCuont() const { return continuousClickCuont; }
  int CurrentClickCount() const { return currentClickCount; }
  int FullClickCount() const { return fullClickCount; }
  bool ClickFull() const { return clickFull; }
  bool IsShowEffect() const { return showEffect; }
  const std::vector<engine::Handle<TrainerFunctionItem>>& FunctionItems() const { return _FunctionItems; }

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override;
  void OnWindowUpdate() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& notification) override;

 private:
  // --- creation
  void BindWidgets();
  void BindButtons();
  void InitView();
  // On a tall screen: the top bar up and the bottom group down by half the extra height, and
  // the stage scaled to fill the height between them.
  void AnchorToScreenEdges();
  // Fill of the upgrade bar for the strength now: 1 once it holds the price.
  float StrengthToUpgradeRatio();

  // --- messages
  void OnWindowClosed(WindowID id);
  void OnBuffStatusChange(RewardType type, bool isActive);
  void OnAutoClickBuff(bool isActive);
  void HandOutGeneralReward();
  void OnFreeCoinGet(bool isShow);

  // --- per frame
  void UpdateFunctionItems();
  void UpdateTrainerUpgradeBar();

  // --- tips
  engine::Routine TipsRoutine();
  void StartTips();
  void HideTip();

  // --- tapping (MainViewTapping.cpp)
  void InitTapSettings();
  void UpdateTapping();
  void UpdateSportSpeed(int clickNum);
  engine::Routine ShowCoinChange();

  // --- widgets
  engine::Handle<engine::GameObject> _CoinBtn, _DiamondBtn, _ShopBtn, _SettingBtn;
  engine::Handle<engine::GameObject> _TrainerUpgradeBtn, _TrainerFreeUpgradeBtn;
  engine::Handle<gui::Label> _CoinNumLabel, _DiamonNumLabel;
  engine::Handle<gui::Label> _CoinAddSpeedLabel, _StrengthAddSpeedLabel, _TrainerMuscleAddLabel;
  engine::Handle<gui::Label> _StrengthValueLabel, _TrainerUpgradeCostLabel, _StrengthFreeTimeLabel;
  engine::Handle<gui::Label> _AddCoinSpeedLabel, _ClickAddCoinLabel, _CoinFreeTimeLabel;
  engine::Handle<gui::Sprite> _StrengthTopProgress, _StrengthIconRed, _StrengthProgress;
  engine::Handle<gui::ColorTween> _StrengthTopProgressTweenColor;
  engine::Handle<gui::ScaleTween> _StrengthTopProgressTweenScale;
  engine::Handle<gui::Sprite> _AddCoinBtnSprite;
  std::vector<engine::Handle<TrainerFunctionItem>> _FunctionItems;
  engine::Handle<TrainerAnimation> _TrainerAnimation;
  engine::Handle<gui::Sprite> _BackgroundSprite, _BackgroundMaskSprite;
  std::vector<engine::Handle<engine::ParticleSystem>> _UpgradeEffects;
  std::vector<engine::Handle<engine::ParticleSystem>> _FullScreenCoin;
  engine::Handle<engine::GameObject> _FlyCoin, _BainnerAdWidgetGo, _BottomGo;
  // Layout groups: what rides with the top edge, with the bottom edge, and the stage between.
  engine::Handle<engine::GameObject> _TopGo, _BottomAnchor, _StageGo;
  engine::Handle<engine::GameObject> _CoinLockGo;
  engine::Handle<engine::GameObject> _Tips;
  engine::Handle<gui::Label> _TipsLabel;
  engine::Handle<gui::Typewriter> _TipsEffect;
  engine::Handle<gui::ScaleTween> _CoinAddScaleTween;
  engine::Handle<gui::TweenGroup> _CoinAddSpeedPlayTween;
  engine::Handle<gui::Sprite> _ClickProcess;
  std::vector<engine::Handle<engine::ParticleSystem>> _ClickEffects;
  std::vector<engine::Handle<engine::ParticleSystem>> _CoinEffect;

  // --- screen state
  BaseConfigCSVAutoModel baseConfig;
  std::vector<TipsConfigCSVAutoModel> tipsConfigs;
  int tipsCount = 0;
  bool showTips = false;
  bool tipsEffectFinish = false;
  int currentTipsIndex = 0;
  float showTipsTime = 0;
  float tipsInterval = 0;
  engine::CoroutineHandle tipsRoutine;
  engine::Color notFullColor;
  engine::Color fullColor;
  engine::Color maskColor;
  BigNumber currentStrength;
  float trainCostRate = 0;
  bool endFill = true;
  bool enterShop = false;
  bool isShowFreeUpLevelBtn = false;
  int itmeCount = 0;
  float interval = 1.0f;
  float tempTime = 0;
  int cantUpgradeCoutn = 0;

  // --- tap state
  int continuousClickCuont = 0;
  float startClickTime = 0;
  float againTime = 0.5f;
  bool isStartClick = false;
  int fullClickCount = 0;
  int currentClickCount = 0;
  float clicKInterval = 0;
  float tempTimeForClick = 0;
  bool clickInterrupt = true;
  bool clickFull = false;
  bool showEffect = false;
  float speedUpTrainTime = 0;
  float tempTrainUpTime = 0;
  BigNumber tempAddCoin;
  float intervalForCoinClick = COIN_CLICK_INTERVAL;
  float tempTimeForCoinClick = 0;
};
