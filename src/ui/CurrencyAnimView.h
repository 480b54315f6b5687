// CurrencyAnimView: the currency fly-in, a burst of coin or diamond icons that pop up one after
// another around the view and then fly to the balance they feed. Started from code only, by
// EffectPoolManager::ShowCurrencyAnimEffect; the caller recycles the view 1 s after the show,
// and deactivating the view destroys every icon of the run. Main thread.
//
// Template "Prefabs/Pool/CurrencyAnimView" (placed at the origin of the pop-up layer, which is
// the centre of the 1080 × 1920 reference screen):
//   _ItemSpawnParent     where the icons appear; at the view's origin
//   _ItemCommonTagetPos  [0] the coin icon of the main screen's top bar     (-466, 900)
//                        [1] the diamond icon of the main screen's top bar  ( -34, 900)
//                        [2] the diamond balance in the shop's header       ( 250, 690)
//   _AnchorToTop         indices of the targets that stand for widgets anchored to the top edge
//                        ([0, 1]); on a taller screen they rise by half its extra height
// The targets and the spawn parent share the view's frame: the movers interpolate local positions.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "ui/CurrencyAnimModel.h"
#include "ui/PoolTemplate.h"

class CurrencyAnimView : public engine::Component {
 public:
  static constexpr const char* COIN_REWARD_ITEM_PATH = "Prefabs/Pool/RewardCoin";
  static constexpr const char* DIAMON_REWARD_ITEM_PATH = "Prefabs/Pool/RewardDiamond";
  static constexpr int COIN_EFFECT_COUNT = 20;
  static constexpr int DIAMOND_EFFECT_COUNT = 10;
  static constexpr int ITEM_TEMPLATE_NUMBER = 10;
  // Coins burst from higher up than diamonds.
  static constexpr float COIN_SPAWN_OFFSET_Y = 500;

  // Starts one run: fresh icons of the model's kind, popping up and then flying to its target.
  // A run still going on this view is dropped first.
  void ShowWindow(const CurrencyAnimModel& model);

  // --- what the current run is
  engine::GameObject* ItemTargetPos() const { return itemTargetPos.Get(); }
  const std::vector<engine::Handle<engine::GameObject>>& EffectList() const { return effectList; }
  const std::optional<CurrencyAnimModel>& Model() const { return model; }
  int EffectCount() const { return effectCount; }
  float Range() const { return range; }

  void VisitFields(engine::FieldVisitor& visitor) override;

  // --- template settings
  engine::Handle<engine::GameObject> _ItemSpawnParent;
  std::vector<engine::Handle<engine::GameObject>> _ItemCommonTagetPos;
  std::vector<int32_t> _AnchorToTop;

 protected:
  void OnDisable() override;

 private:
  engine::Routine PlayRun();
  // Recycles and destroys the icons of the run (the pool is left empty).
  void ClearRun();
  // Places the top-anchored targets for the current screen's height.
  void AnchorTargets();
  engine::Vec3 RandomSpawnPoint(bool isCoin);

  engine::Handle<engine::GameObject> itemTargetPos;
  std::optional<CurrencyAnimModel> model;
  PoolTemplate effectPool;
  float range = 250;
  int effectCount = 0;
  float spawnDiamondWait = 0.04f;
  float spawnCoinWait = 0.01f;
  std::vector<engine::Handle<engine::GameObject>> effectList;

  std::vector<engine::Vec3> targetBasePositions;  // as the template placed them, taken at the first run
};
