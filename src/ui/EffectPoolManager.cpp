/*
 * Lends copies from two pools and remembers each shown copy in a queue, from whose front the
 * matching hide takes the one to recycle. Init builds both pools, so it comes before the first
 * show. A show that gets no copy queues nothing.
 */
#include "ui/EffectPoolManager.h"

#include "platform/engine/Log.h"
#include "ui/CurrencyAnimView.h"
#include "ui/ResourceConst.h"
#include "ui/ResourcePool.h"

void EffectPoolManager::Init() {
  coinBtnPool = PoolTemplate(PoolType::CoinBtnEffect, ResourcePool::Instance().GetTemplate(ResourceConst::COIN_EFFECT),
                             COIN_BTN_POOL_NUMBER);
  currencyAnimPool =
      PoolTemplate(PoolType::CurrencyAnimView, ResourcePool::Instance().GetTemplate(ResourceConst::CURRENCY_EFFECT),
                   CURRENCY_ANIM_POOL_NUMBER);
}

void EffectPoolManager::ShowCoinEffect(engine::GameObject* parent, engine::Vec3 localPos, engine::Vec3 localScale,
                                       engine::Vec3 localRoteta) {
  engine::GameObject* copy = coinBtnPool.SpwanGo(localPos, parent);
  if (!copy) return;
  copy->SetLocalScale(localScale);
  copy->SetLocalEulerAngles(localRoteta);
  copy->SetActive(true);
  coinBtnEffectQueue.emplace_back(copy);
}

void EffectPoolManager::HideCoinEffect() {
  if (coinBtnEffectQueue.empty()) return;
  engine::GameObject* oldest = coinBtnEffectQueue.front().Get();
  // The entry leaves the queue even if its copy no longer exists, so a dead handle cannot hold up
  // later hides.
  coinBtnEffectQueue.pop_front();
  coinBtnPool.RecycleGo(oldest, true);
}

void EffectPoolManager::ShowCurrencyAnimEffect(engine::GameObject* parent,
                                               const CurrencyAnimModel& currencyAnimMoodel) {
  engine::GameObject* copy = currencyAnimPool.SpwanGo({0, 0, 0}, parent);
  if (!copy) return;
  // The copy is activated before ShowWindow, which starts a coroutine on the view.
  copy->SetActive(true);
  if (auto* view = copy->GetComponent<CurrencyAnimView>()) {
    view->ShowWindow(currencyAnimMoodel);
  } else {
    engine::Log::Error(ResourceConst::CURRENCY_EFFECT, " has no CurrencyAnimView");
  }
  // A copy without the view component is queued too, so that its hide still returns it to the
  // pool.
  diamondAnimQueue.emplace_back(copy);
}

void EffectPoolManager::HideCurrencyAnimEffect() {
  if (diamondAnimQueue.empty()) return;
  engine::GameObject* oldest = diamondAnimQueue.front().Get();
  diamondAnimQueue.pop_front();
  currencyAnimPool.RecycleGo(oldest, true);
}
