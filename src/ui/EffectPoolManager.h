// EffectPoolManager: the two pools of short screen effects, the coin-button burst and the
// currency fly-in. Each show is matched by one hide scheduled by the caller, so the queues give
// copies back in the order they were shown.
#pragma once

#include <deque>

#include "platform/engine/GameObject.h"
#include "ui/CurrencyAnimModel.h"
#include "ui/PoolTemplate.h"
#include "ui/Singleton.h"

class EffectPoolManager : public Singleton<EffectPoolManager> {
 public:
  static constexpr int COIN_BTN_POOL_NUMBER = 5;
  static constexpr int CURRENCY_ANIM_POOL_NUMBER = 3;

  // Loads both templates; no copies are made until the first show.
  void Init();
  void ShowCoinEffect(engine::GameObject* parent, engine::Vec3 localPos, engine::Vec3 localScale,
                      engine::Vec3 localRoteta);
  // Recycles the oldest burst on screen; nothing when none is.
  void HideCoinEffect();
  // Spawns a fly-in under parent at (0, 0, 0) and starts its run with the model.
  void ShowCurrencyAnimEffect(engine::GameObject* parent, const CurrencyAnimModel& currencyAnimMoodel);
  // Recycles the oldest fly-in on screen; nothing when none is.
  void HideCurrencyAnimEffect();

  PoolTemplate& CoinBtnPool() { return coinBtnPool; }
  PoolTemplate& CurrencyAnimPool() { return currencyAnimPool; }
  const std::deque<engine::Handle<engine::GameObject>>& CoinBtnEffectQueue() const { return coinBtnEffectQueue; }
  const std::deque<engine::Handle<engine::GameObject>>& DiamondAnimQueue() const { return diamondAnimQueue; }

 private:
  friend class Singleton<EffectPoolManager>;
  EffectPoolManager() = default;

  PoolTemplate coinBtnPool;
  PoolTemplate currencyAnimPool;
  std::deque<engine::Handle<engine::GameObject>> coinBtnEffectQueue;
  std::deque<engine::Handle<engine::GameObject>> diamondAnimQueue;
};
