// The currency fly-in as the screens start it: icons of the right kind spawned around the view,
// popping up one by one, flying to the balance the run belongs to and gone once the pool takes
// the view back; and how a run looks, half-way, on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "support/WindowFixture.h"
#include "ui/CurrencyAnimView.h"
#include "ui/EffectPoolManager.h"
#include "ui/ResourcesHelper.h"
#include "ui/RewardItemCollent.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;

class CurrencyAnimViewTest : public testsupport::WindowTest {
 protected:
  CurrencyAnimViewTest() { EffectPoolManager::Instance().Init(); }

  // Shows a fly-in on the pop-up layer, as the main screen and the shop do.
  CurrencyAnimView* Fly(ItemType type, bool isMainView) {
    EffectPoolManager::Instance().ShowCurrencyAnimEffect(ResourcesHelper::UIPopUpWindowRoot(),
                                                         CurrencyAnimModel(type, {}, isMainView));
    const auto& queue = EffectPoolManager::Instance().DiamondAnimQueue();
    return queue.empty() || !queue.back() ? nullptr : queue.back()->GetComponent<CurrencyAnimView>();
  }
  static std::vector<Handle<GameObject>> Icons(const CurrencyAnimView& view) { return view.EffectList(); }
  static int ActiveCount(const std::vector<Handle<GameObject>>& icons) {
    int active = 0;
    for (const auto& icon : icons) active += icon && icon->activeSelf();
    return active;
  }
};

TEST_F(CurrencyAnimViewTest, EachRunSpawnsItsKindAroundTheViewAndAimsAtItsBalance) {
  struct Case {
    ItemType type;
    bool isMainView;
    const char* target;
    const char* iconPrefix;
    int count;
    float centreY;  // of the disc the icons appear in
  };
  const Case cases[] = {
      {ItemType::Coin, true, "CoinTarget", "RewardCoinItem_", 20, 500},
      {ItemType::Diamond, true, "DiamondTarget", "RewardDiamonItem_", 10, 0},
      {ItemType::Diamond, false, "ShopDiamondTarget", "RewardDiamonItem_", 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    CurrencyAnimView* view = Fly(c.type, c.isMainView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->gameObject()->Parent(), ResourcesHelper::UIPopUpWindowRoot());
    EXPECT_EQ(view->gameObject()->localPosition(), (Vec3{0, 0, 0}));
    ASSERT_TRUE(view->ItemTargetPos());
    EXPECT_EQ(view->ItemTargetPos()->Name(), c.target);

    const auto icons = Icons(*view);
    ASSERT_EQ(static_cast<int>(icons.size()), c.count);
    for (int i = 0; i < c.count; ++i) {
      ASSERT_TRUE(icons[i]);
      // Every run has a pool of its own, so the names start again at 0.
      EXPECT_EQ(icons[i]->Name(), c.iconPrefix + std::to_string(i));
      EXPECT_EQ(icons[i]->Parent()->Name(), "ItemSpawnParent");
      const Vec3 p = icons[i]->localPosition();
      EXPECT_LE(std::hypot(p.x, p.y - c.centreY), view->Range() + 1e-3f);
    }
    // The first icon pops up at once, the rest wait their turn.
    EXPECT_EQ(ActiveCount(icons), 1);
    EffectPoolManager::Instance().HideCurrencyAnimEffect();
    Step();
  }
}

TEST_F(CurrencyAnimViewTest, DiamondsPopUpOneByOneThenAllLandOnTheTarget) {
  CurrencyAnimView* view = Fly(ItemType::Diamond, true);
  ASSERT_TRUE(view);
  const auto icons = Icons(*view);
  const Vec3 target = view->ItemTargetPos()->localPosition();

  Run(0.2, 0.01);  // half of the 10 × 0.04 s pop-up
  EXPECT_GT(ActiveCount(icons), 3);
  EXPECT_LT(ActiveCount(icons), 8);
  EXPECT_FALSE(icons[0]->GetComponent<RewardItemCollent>());  // nothing flies before all are up

  Run(0.25, 0.01);  // all up since 0.4 s, and on their way
  EXPECT_EQ(ActiveCount(icons), 10);
  for (const auto& icon : icons) {
    auto* mover = icon->GetComponent<RewardItemCollent>();
    ASSERT_TRUE(mover);
    EXPECT_EQ(mover->Target(), view->ItemTargetPos());
    EXPECT_NE(icon->localPosition(), target);
  }

  Run(0.5, 0.01);  // 0.5 s of flight, still inside the 1 s the view is shown
  for (const auto& icon : icons) EXPECT_EQ(icon->localPosition(), target);
}

TEST_F(CurrencyAnimViewTest, RecyclingTheViewDestroysTheIconsAndTheNextRunMakesFreshOnes) {
  CurrencyAnimView* first = Fly(ItemType::Diamond, true);
  ASSERT_TRUE(first);
  GameObject* viewObject = first->gameObject();
  EXPECT_EQ(viewObject->Name(), "CurrencyAnimView_0");
  const auto firstIcons = Icons(*first);

  Run(1.0);  // the callers hide the fly-in 1 s after the show
  EffectPoolManager::Instance().HideCurrencyAnimEffect();
  Step();
  EXPECT_FALSE(viewObject->activeSelf());
  EXPECT_TRUE(first->EffectList().empty());
  for (const auto& icon : firstIcons) EXPECT_FALSE(icon.Get());

  // The idle view is reused, with new icons under the old names.
  CurrencyAnimView* second = Fly(ItemType::Coin, true);
  ASSERT_EQ(second, first);
  const auto secondIcons = Icons(*second);
  ASSERT_EQ(secondIcons.size(), 20u);
  EXPECT_EQ(secondIcons[0]->Name(), "RewardCoinItem_0");
  EXPECT_EQ(viewObject->FindChild("ItemSpawnParent")->ChildCount(), 20);

  // Two fly-ins at once take two views; the hide gives back the older one first.
  CurrencyAnimView* third = Fly(ItemType::Diamond, false);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->gameObject()->Name(), "CurrencyAnimView_1");
  EffectPoolManager::Instance().HideCurrencyAnimEffect();
  Step();
  EXPECT_FALSE(viewObject->activeSelf());
  EXPECT_TRUE(third->gameObject()->activeSelf());
}

TEST_F(CurrencyAnimViewTest, OnATallerScreenTheTopBarTargetsRiseWithTheTopEdge) {
  engine().App().screen = {1080, 2340, 60};
  CurrencyAnimView* view = Fly(ItemType::Diamond, true);
  ASSERT_TRUE(view);
  EXPECT_FLOAT_EQ(view->ItemTargetPos()->localPosition().y, 900 + 210);
  EffectPoolManager::Instance().HideCurrencyAnimEffect();
  Step();

  // The shop's header rides up with the top edge too; a second run does not raise the targets again.
  view = Fly(ItemType::Diamond, false);
  EXPECT_FLOAT_EQ(view->ItemTargetPos()->localPosition().y, 872 + 210);
  EXPECT_FLOAT_EQ(view->gameObject()->FindChild("DiamondTarget")->localPosition().y, 900 + 210);
}

TEST_F(CurrencyAnimViewTest, Screenshots) {
  // Diamonds a few frames into their flight to the top bar.
  Fly(ItemType::Diamond, true);
  Run(0.44, 0.01);
  ASSERT_TRUE(Shoot(ScreenshotDir() / "CurrencyFlyIn_Diamond_MidFlight.png"));
  Run(0.5);
  EffectPoolManager::Instance().HideCurrencyAnimEffect();
  Step();

  // Coins still popping up, and on their way.
  Fly(ItemType::Coin, true);
  Run(0.12, 0.01);
  ASSERT_TRUE(Shoot(ScreenshotDir() / "CurrencyFlyIn_Coin_PopUp.png"));
  Run(0.13, 0.01);
  ASSERT_TRUE(Shoot(ScreenshotDir() / "CurrencyFlyIn_Coin_MidFlight.png"));
  engine().App().screen = {1080, 2340, 60};
  Run(0.8);
  EffectPoolManager::Instance().HideCurrencyAnimEffect();
  Step();
  Fly(ItemType::Coin, true);
  Run(0.25, 0.01);
  ASSERT_TRUE(Shoot(ScreenshotDir() / "CurrencyFlyIn_Coin_MidFlight_2340.png", 1080, 2340));
}

}  // namespace
