// Pools: copies named by type and count, reused after a recycle, parked off screen, destroyed
// by RecycleAllGo without resetting the count; the effect queues and the general registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"
#include "ui/EffectPoolManager.h"
#include "ui/PoolManager.h"
#include "ui/PoolSpawn.h"
#include "ui/PoolTemplate.h"
#include "ui/ResourcePool.h"
#include "ui/ResourcesHelper.h"
#include "ui/Singleton.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Runs pools on real prefab files written into a temporary assets folder. The fixture builds an
// engine on that folder, and each test drives a PoolTemplate directly, through the effect queues,
// or through a registry built from a JSON template. Copies go from parked or newly made, to
// spawned, to recycled, and the tests follow them by name, parent and active flag. Singletons are
// shared state, so they are destroyed both before and after each test.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before anything loads it.
  std::ofstream(file) << text;
}

class PoolTemplateTest : public ::testing::Test {
 protected:
  PoolTemplateTest() {
    // The files are written after the engine member is built, which works because a prefab is read
    // only when it is asked for.
    WriteFile(assets.path() / "Prefabs/Effect/CoinButton.json", R"({"name": "CoinButton"})");
    WriteFile(assets.path() / "Prefabs/Pool/CurrencyAnimView.json", R"({"name": "CurrencyAnimView"})");
    // Lets the type string "PoolSpawn" in a prefab's component list resolve to the C++ class; the
    // registry test relies on it.
    engine::ComponentRegistry::Register<PoolSpawn>("PoolSpawn");
  }
  // Singletons go first, while the engine whose objects they may hold still exists.
  ~PoolTemplateTest() override {
    SingletonRegistry::DestroyAll();
    harness.reset();
  }
  static engine::EngineSettings WithAssets(const std::filesystem::path& folder) {
    engine::EngineSettings settings;
    settings.app.assetsPath = folder;
    return settings;
  }
  // With the default number of 0 nothing is made in advance, so the first spawn has to create copy
  // _0.
  PoolTemplate CoinPool(int number = 0) {
    return PoolTemplate(PoolType::CoinBtnEffect, ResourcePool::Instance().GetTemplate("Effect/CoinButton"), number);
  }
  void Step() { harness->Step(); }

  // Members initialise in declaration order, so leftovers of an earlier test are gone before the
  // new engine exists. The comma expression only turns the call into an initialiser.
  bool freshSingletons = (SingletonRegistry::DestroyAll(), true);
  testsupport::TempDir assets;
  // Must stay below assets, whose path it reads; the reverse order would use an unbuilt member.
  std::unique_ptr<testsupport::EngineHarness> harness =
      std::make_unique<testsupport::EngineHarness>(WithAssets(assets.path()));
};

TEST_F(PoolTemplateTest, InitPoolParksInactiveNumberedCopiesUnderTheRoot) {
  GameObject* root = GameObject::Create("Root");
  // The root is off the origin, so a copy parked by world instead of local position would fail the
  // check below.
  root->SetLocalPosition({10, 20, 0});
  PoolTemplate pool = CoinPool(3);
  pool.InitPool(root);
  ASSERT_EQ(root->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    GameObject* copy = root->Child(i);
    EXPECT_EQ(copy->Name(), "CoinBtnEffect_" + std::to_string(i));
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->localPosition(), ResourcesHelper::RECYCLE_POS);
    EXPECT_EQ(copy->localScale(), (Vec3{1, 1, 0}));
  }
  EXPECT_EQ(pool.UnusedCount(), 3);
  EXPECT_EQ(pool.CurrentCount(), 3);
}

TEST_F(PoolTemplateTest, SpawnPlacesAnInactiveCopyAndRecycleMakesItReusable) {
  GameObject* parent = GameObject::Create("Parent");
  PoolTemplate pool = CoinPool();
  // A null root is accepted here, since a pool of 0 has no copies to park.
  pool.InitPool(nullptr);

  GameObject* first = pool.SpwanGo({7, 8, 0}, parent);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "CoinBtnEffect_0");
  EXPECT_EQ(first->Parent(), parent);
  EXPECT_EQ(first->localPosition(), (Vec3{7, 8, 0}));
  // Spawning places the copy but leaves switching it on to the caller.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(pool.UsingCount(), 1);

  GameObject* second = pool.SpwanGo({}, parent);
  EXPECT_EQ(second->Name(), "CoinBtnEffect_1");

  first->SetActive(true);
  pool.RecycleGo(first, true);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->Parent(), parent);  // stays where it was used
  // If it were stacked twice, two later spawns could hand out the same object.
  pool.RecycleGo(first, true);         // already idle: not stacked twice
  EXPECT_EQ(pool.UnusedCount(), 1);
  EXPECT_EQ(pool.UsingCount(), 1);

  // The only idle copy is first, so it comes back. The next spawn finds none idle, and with _0 and
  // _1 already made it creates _2.
  EXPECT_EQ(pool.SpwanGo({}, parent), first);
  EXPECT_EQ(pool.SpwanGo({}, parent)->Name(), "CoinBtnEffect_2");
}

TEST_F(PoolTemplateTest, RecycleAllDestroysEveryCopyAndTheCountGoesOn) {
  GameObject* parent = GameObject::Create("Parent");
  PoolTemplate pool = CoinPool();
  // Handles rather than raw pointers, because they can still be asked after the object is
  // destroyed.
  engine::Handle<GameObject> a = pool.SpwanGo({}, parent);
  engine::Handle<GameObject> b = pool.SpwanGo({}, parent);
  // One copy is now idle and one in use, so RecycleAllGo has to clear both groups.
  pool.RecycleGo(b.Get(), true);

  pool.RecycleAllGo();
  Step();
  EXPECT_FALSE(a.Get());
  EXPECT_FALSE(b.Get());
  EXPECT_EQ(pool.UnusedCount(), 0);
  EXPECT_EQ(pool.UsingCount(), 0);
  // Two copies were made before, so numbering continues at _2 instead of repeating _0.
  EXPECT_EQ(pool.SpwanGo({}, parent)->Name(), "CoinBtnEffect_2");
}

TEST_F(PoolTemplateTest, CoinEffectsReuseTheOldestHiddenCopy) {
  GameObject* button = GameObject::Create("CoinBtn");
  EffectPoolManager& effects = EffectPoolManager::Instance();
  effects.Init();
  EXPECT_EQ(effects.CoinBtnPool().CurrentCount(), 0);  // nothing made up front

  effects.ShowCoinEffect(button, {1, 2, 0}, {2, 2, 2}, {0, 0, 30});
  ASSERT_EQ(effects.CoinBtnEffectQueue().size(), 1u);
  GameObject* burst = effects.CoinBtnEffectQueue().front().Get();
  EXPECT_EQ(burst->Name(), "CoinBtnEffect_0");
  EXPECT_TRUE(burst->activeSelf());
  EXPECT_EQ(burst->Parent(), button);
  EXPECT_EQ(burst->localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(burst->localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(burst->localEulerAngles(), (Vec3{0, 0, 30}));

  effects.ShowCoinEffect(button, {}, {1, 1, 1}, {});
  EXPECT_EQ(effects.CoinBtnEffectQueue().back()->Name(), "CoinBtnEffect_1");

  // The queue holds _0 then _1. This hide recycles _0 and leaves _1; the next show reuses _0 and
  // appends it, giving _1, _0.
  effects.HideCoinEffect();  // the oldest goes first
  EXPECT_FALSE(burst->activeSelf());
  EXPECT_EQ(effects.CoinBtnPool().UsingCount(), 1);
  effects.ShowCoinEffect(button, {}, {1, 1, 1}, {});
  EXPECT_EQ(effects.CoinBtnEffectQueue().back().Get(), burst);

  effects.HideCoinEffect();
  effects.HideCoinEffect();
  effects.HideCoinEffect();  // more hides than shows: nothing left to recycle
  EXPECT_EQ(effects.CoinBtnPool().UsingCount(), 0);
  // Three shows needed just two copies, because the third reused _0.
  EXPECT_EQ(effects.CoinBtnPool().CurrentCount(), 2);
}

TEST_F(PoolTemplateTest, ARegistryFromItsTemplateFillsItsPoolsAndRefusesDuplicates) {
  // The three arrays are parallel: index i describes one pool. Both entries have type 1, so the
  // second, with 4 copies, is the duplicate.
  WriteFile(assets.path() / "Prefabs/Pool/PoolSpawn.json", R"({
    "name": "PoolSpawn",
    "components": [{"type": "PoolSpawn", "fields": {
      "_PoolTemplates.poolType": [1, 1],
      "_PoolTemplates.templateGo": ["Prefabs/Effect/CoinButton", "Prefabs/Effect/CoinButton"],
      "_PoolTemplates.templateNumber": [2, 4]}}]})");
  GameObject* player = GameObject::Create("Player");
  // Capturing starts before Init, which is where the duplicate is reported.
  engine::LogCapture log;
  PoolManager& manager = PoolManager::Instance();
  EXPECT_FALSE(manager.Spawn(PoolType::CoinBtnEffect, nullptr));  // before Init

  manager.Init();
  PoolSpawn* spawn = manager.Spawner();
  ASSERT_TRUE(spawn);
  EXPECT_EQ(spawn->gameObject()->Parent(), player);
  EXPECT_TRUE(log.Contains("PoolSpawn already has a pool of type CoinBtnEffect"));
  // The first entry asks for 2 copies; accepting the second as well would give 6.
  EXPECT_EQ(spawn->gameObject()->ChildCount(), 2);  // only the first pool of the type

  GameObject* parent = GameObject::Create("Parent");
  GameObject* copy = manager.Spawn(PoolType::CoinBtnEffect, parent);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->localPosition(), (Vec3{0, 0, 0}));
  // A type without a pool yields null rather than a pool made on demand.
  EXPECT_FALSE(manager.Spawn(PoolType::CurrencyCollect, parent));

  manager.Recycle(PoolType::CoinBtnEffect, copy);
  EXPECT_EQ(spawn->Pool(PoolType::CoinBtnEffect)->UsingCount(), 0);
  manager.RecycleAll(PoolType::CoinBtnEffect);
  Step();
  // The idle copies parked under the registry must be destroyed, not just hidden, for its child
  // list to be empty.
  EXPECT_EQ(spawn->gameObject()->ChildCount(), 0);
}

}  // namespace
