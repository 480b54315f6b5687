/*
 * Plays one burst of reward icons. Showing a model drops the previous run, picks the template,
 * icon count and target by item kind, and spawns the icons inactive at random points of a disc. A
 * coroutine then switches them on one at a time and finally gives each a mover toward the target.
 * The pool and the icon list belong to the current run and are emptied together.
 */
#include "ui/CurrencyAnimView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "core/RandomUtils.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "ui/AdapterUtils.h"
#include "ui/RewardItemCollent.h"

void CurrencyAnimView::VisitFields(engine::FieldVisitor& v) {
  v.Field("_ItemSpawnParent", _ItemSpawnParent);
  v.Field("_ItemCommonTagetPos", _ItemCommonTagetPos);
  v.Field("_AnchorToTop", _AnchorToTop);
}

void CurrencyAnimView::OnDisable() { ClearRun(); }

void CurrencyAnimView::ShowWindow(const CurrencyAnimModel& showModel) {
  StopAllCoroutines();
  // The old icons must go back to the pool that made them, so this runs before effectPool is
  // replaced below.
  ClearRun();
  model = showModel;
  const bool isCoin = showModel.itemType == ItemType::Coin;
  const char* path = isCoin ? COIN_REWARD_ITEM_PATH : DIAMON_REWARD_ITEM_PATH;
  auto itemTemplate = engine::Resources::LoadFromCurrent<engine::Template>(path);
  if (!itemTemplate) {
    engine::Log::Error(path, " this prefab doesn't exit");
    return;
  }
  effectPool =
      PoolTemplate(isCoin ? PoolType::RewardCoinItem : PoolType::RewardDiamonItem, itemTemplate, ITEM_TEMPLATE_NUMBER);
  effectCount = isCoin ? COIN_EFFECT_COUNT : DIAMOND_EFFECT_COUNT;

  // Coins use target 0 whatever isMainView says; only diamonds choose between 1 and 2.
  const size_t targetIndex = isCoin ? 0 : (showModel.isMainView ? 1 : 2);
  if (targetIndex >= _ItemCommonTagetPos.size() || !_ItemCommonTagetPos[targetIndex]) {
    engine::Log::Error("CurrencyAnimView: no target ", targetIndex, " for the fly-in");
    return;
  }
  AnchorTargets();
  itemTargetPos = _ItemCommonTagetPos[targetIndex];

  engine::GameObject* parent = _ItemSpawnParent ? _ItemSpawnParent.Get() : gameObject();
  for (int i = 0; i < effectCount; ++i) {
    engine::GameObject* icon = effectPool.SpwanGo(RandomSpawnPoint(isCoin), parent);
    // A failed spawn ends the filling, and the run plays with the icons made so far.
    if (!icon) break;
    icon->SetActive(false);
    effectList.emplace_back(icon);
  }
  StartCoroutine(PlayRun());
}

engine::Routine CurrencyAnimView::PlayRun() {
  const float wait = model->itemType == ItemType::Coin ? spawnCoinWait : spawnDiamondWait;
  // The size is read again after each wait, so a list cleared meanwhile ends the loop. Twenty
  // coins at 0.01 s take about 0.2 s, ten diamonds at 0.04 s about 0.4 s.
  for (size_t i = 0; i < effectList.size(); ++i) {
    if (engine::GameObject* icon = effectList[i].Get()) icon->SetActive(true);
    co_await engine::WaitForSeconds{wait};
  }
  for (const auto& icon : effectList)
    if (icon) icon->AddComponent<RewardItemCollent>()->SetTarget(itemTargetPos.Get());
}

void CurrencyAnimView::ClearRun() {
  effectPool.RecycleAllGo();
  effectList.clear();
}

void CurrencyAnimView::AnchorTargets() {
  // Half the extra height: the reference layout stays centred on a taller screen.
  const float rise = std::max(0.0f, AdapterUtils::GetAddHight()) / 2;
  // Positions are saved before any rise is added, and later runs start from them. With 200 extra
  // height, a target at y 900 goes to 1000 on every run instead of climbing by 100 each time.
  if (targetBasePositions.size() != _ItemCommonTagetPos.size()) {
    targetBasePositions.clear();
    for (const auto& target : _ItemCommonTagetPos)
      targetBasePositions.push_back(target ? target->localPosition() : engine::Vec3{});
  }
  for (int32_t index : _AnchorToTop) {
    if (index < 0 || static_cast<size_t>(index) >= _ItemCommonTagetPos.size()) continue;
    if (engine::GameObject* target = _ItemCommonTagetPos[index].Get())
      target->SetLocalPosition(targetBasePositions[index] + engine::Vec3{0, rise, 0});
  }
}

engine::Vec3 CurrencyAnimView::RandomSpawnPoint(bool isCoin) {
  // The square root of a uniform radius spreads the points evenly over the disc's area.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::mt19937& random = RandomUtils::Generator();
  // A draw of 0.25 gives radius 125, half of 250, so a quarter of the points fall in the inner
  // quarter of the area.
  const float radius = std::sqrt(unit(random)) * range;
  const float angle = unit(random) * 2 * std::numbers::pi_v<float>;
  engine::Vec3 point{radius * std::cos(angle), radius * std::sin(angle), 0};
  if (isCoin) point.y += COIN_SPAWN_OFFSET_Y;
  return point;
}
