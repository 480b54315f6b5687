// The shop window as a player uses it over the main screen: the lists it builds, buying packs,
// the free-diamond video, who hands the reward out, the shop-close interstitial, the list's
// growth on tall screens, and screenshots in every language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/BannerAds.h"
#include "analytics/EventStatsHelper.h"
#include "config/AutoCsvReaderManager.h"
#include "core/BigNumber.h"
#include "core/CoinItem.h"
#include "core/GameDataManager.h"
#include "core/GeneralRewardManager.h"
#include "core/MainView.h"
#include "core/ShopItem.h"
#include "core/ShopView.h"
#include "core/TrainerManager.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Sprite.h"
#include "state/CommonDataHandler.h"
#include "support/BigAmounts.h"
#include "support/WindowFixture.h"
#include "ui/BaseWindowContextData.h"
#include "ui/CurrencyAnimView.h"
#include "ui/EffectPoolManager.h"
#include "ui/GameUIUtils.h"
#include "ui/ResourcesHelper.h"
#include "ui/SpriteExtension.h"
#include "unit/ads/VideoFlowFixture.h"

namespace {

using testsupport::SameAmount;

// Plays the real shop window with clicks and follows a purchase or a watched video through the
// reward window to the player's balance. A pack's click spends the diamonds and opens the reward
// window, and claiming there pays the coins; a watched video opens the same window, but its
// diamonds fly in and land later. Video results come from a fake ad service that each test closes
// with success or failure. Where the payout is checked, the shop is opened over the main screen,
// since both could answer the same claim; the layout tests open the shop alone.
class ShopViewTest : public testsupport::WindowTest {
 protected:
  ShopViewTest() {
    ads.ready = true;
    ads.Install();
    // The upper bound is excluded, so a free reward is 5 to 9 diamonds.
    Config().shop_free_diamond_range = {5, 10};
  }

  // The game's screen stack: the main screen (offline offer skipped), then the shop over it.
  void OpenShopOverMain() {
    // A player past the first-time guide, whose overlay would catch the clicks.
    CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(ResourcesHelper::MaxGuideStep);
    // Set up before any window opens, since the diamond fly-ins are queued in this pool.
    EffectPoolManager::Instance().Init();
    auto context = std::make_shared<BaseWindowContextData>();
    // Parameter 0 is the main screen's flag for skipping the offline offer.
    context->parameter[0] = true;
    Show(WindowID::MainView, context);
    ASSERT_NE(Window<MainView>(WindowID::MainView), nullptr);
    OpenShop();
  }
  void OpenShop() {
    Show(WindowID::ShopView);
    ASSERT_NE(View(), nullptr);
  }
  ShopView* View() { return Window<ShopView>(WindowID::ShopView); }
  // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in a void
  // function. The name in the message tells which object was looked for.
  engine::GameObject& Obj(WindowID id, const std::string& name) {
    engine::GameObject* found = Find(id, name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Counts list positions from 0, while Row takes the pack's id: Pack(0) shows Row(1). The window
  // is looked up on each call, as tests close and reopen it.
  engine::GameObject& Pack(size_t index) { return *View()->CoinItems().at(index)->gameObject(); }
  static std::string TextIn(engine::GameObject& root, const char* name) {
    return root.FindDescendant(name)->GetComponent<gui::Label>()->text();
  }
  // The grey state is kept in the sprite's SpriteExtension; a sprite that has none counts as not
  // grey.
  static bool IsGrey(engine::GameObject& root, const char* name) {
    const SpriteExtension* state = SpriteExtension::Of(*root.FindDescendant(name)->GetComponent<gui::Sprite>());
    return state && state->isSetGray;
  }
  bool ClickIn(engine::GameObject& root, const char* name) { return Click(*root.FindDescendant(name)); }
  // This click triggers the payout: coins are in the balance right after it, diamonds only once
  // their fly-in lands.
  void Claim() { ASSERT_TRUE(Click(Obj(WindowID::GeneralRewardView, "_ClaimBtn"))); }
  // The player watches the free-diamond video to its end; the game clock's tick delivers it.
  void WatchFreeDiamondVideo() {
    ASSERT_TRUE(ClickIn(*View()->FreeDiamondItem()->gameObject(), "_FreeBtn"));
    ads.Close(true);
    // Stands in for the clock's tick: closing the ad settles the outcome, and this call hands it
    // to the shop.
    PlayVideoUtils::Instance().UpdateVideoStatus();
    Step();
  }
  void CloseShop() { ASSERT_TRUE(Click(Obj(WindowID::ShopView, "_CloseBtn"))); }

  static BaseConfigCSVAutoModel& Config() { return AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative(); }
  static const ShopCoinConfigCSVAutoModel& Row(int coinId) {
    return AutoCsvReaderManager::Instance().ShopCoinConfigCSVAutoModelDic().at(coinId);
  }
  // Follows the trainer's speed at the moment of the call, so a test that needs the amount from
  // before a level-up must keep it first.
  static BigNumber Income(int seconds) {
    BigNumber coins = TrainerManager::Instance().TrainerSaveModel().CoinAddSpeed;
    coins.Multiply(seconds);
    return coins;
  }
  GameDataManager& Goods() { return GameDataManager::Instance(); }

  videoflowtest::FakeAds ads;
};

TEST_F(ShopViewTest, ListsTheFreeItemAndEveryPackInTableOrder) {
  // The balance equals the second pack's price, which puts the grey check below on its boundary:
  // that pack is just affordable, and only dearer ones are grey.
  Goods().SetDiamondCount(Row(2).goods_diamond_cost);
  OpenShop();

  EXPECT_EQ(Obj(WindowID::ShopView, "_DiamondValueLabel").GetComponent<gui::Label>()->text(),
            std::to_string(Row(2).goods_diamond_cost));
  EXPECT_TRUE(EventStatsHelper::IsContainRepeatStatsEvent("Shop_Free_Diamondactionshow"));

  engine::GameObject& free = *View()->FreeDiamondItem()->gameObject();
  EXPECT_EQ(TextIn(free, "_NumLabel"), "Free diamonds");
  EXPECT_EQ(free.FindDescendant("_IconSprite")->GetComponent<gui::Sprite>()->spriteName(), "icon_diamond1");
  EXPECT_TRUE(free.FindDescendant("_FreeBtn")->activeInHierarchy());
  // The free item carries the pack's button and price too, only switched off, so their absence
  // shows as inactive and not as a missing object.
  EXPECT_FALSE(free.FindDescendant("_BuyBtn")->activeInHierarchy());
  EXPECT_FALSE(free.FindDescendant("_PriceLabel")->activeInHierarchy());

  const auto& table = AutoCsvReaderManager::Instance().ShopCoinConfigCSVAutoModelDic();
  ASSERT_EQ(View()->CoinItems().size(), table.size());
  size_t index = 0;
  // The list index and the table are walked in step, so a pack out of table order fails on its id.
  // The size check above keeps the index in range.
  for (const auto& [coinId, row] : table) {
    SCOPED_TRACE(row.coin_resource);
    engine::GameObject& pack = Pack(index++);
    EXPECT_EQ(pack.GetComponent<CoinItem>()->Config().coin_id, coinId);
    EXPECT_EQ(pack.FindDescendant("_IconSprite")->GetComponent<gui::Sprite>()->spriteName(), row.coin_resource);
    EXPECT_EQ(TextIn(pack, "_CoinNumLabel"), Income(row.coin_time_count).ToString());
    EXPECT_EQ(TextIn(pack, "_DiamondCostLabel"), std::to_string(row.goods_diamond_cost));
    EXPECT_EQ(IsGrey(pack, "_BuyBtnSprite"), row.goods_diamond_cost > Row(2).goods_diamond_cost);
  }
}

TEST_F(ShopViewTest, TheBalanceAndTheBuyButtonsFollowDiamondChanges) {
  Goods().SetDiamondCount(0);
  OpenShop();
  ASSERT_TRUE(IsGrey(Pack(0), "_BuyBtnSprite"));
  EXPECT_FALSE(ClickIn(Pack(0), "_BuyBtnSprite")) << "a grey button takes no click";

  // Raises the balance from 0 to exactly the first price while the shop is open. The second button
  // staying grey relies on the table pricing that pack higher.
  Goods().GoodsChange(ItemType::Diamond, Row(1).goods_diamond_cost, true);
  Step();
  EXPECT_EQ(Obj(WindowID::ShopView, "_DiamondValueLabel").GetComponent<gui::Label>()->text(),
            std::to_string(Row(1).goods_diamond_cost));
  EXPECT_FALSE(IsGrey(Pack(0), "_BuyBtnSprite"));
  EXPECT_TRUE(IsGrey(Pack(1), "_BuyBtnSprite"));
}

TEST_F(ShopViewTest, APackCostingTheWholeBalanceIsBoughtAndPaidOutByTheShop) {
  Goods().SetDiamondCount(Row(1).goods_diamond_cost);
  // From zero, the balance after the claim is the payout itself, and a second payment by the main
  // screen would show as double.
  Goods().SetCoinCount(BigNumber());
  OpenShopOverMain();

  ASSERT_TRUE(ClickIn(Pack(0), "_BuyBtnSprite"));
  EXPECT_EQ(Goods().DiamondCount(), 0);
  ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
  EXPECT_TRUE(SameAmount(Goods().CoinCount(), BigNumber())) << "nothing before the claim";

  Claim();
  EXPECT_TRUE(SameAmount(Goods().CoinCount(), Income(Row(1).coin_time_count)))
      << "paid once, by the shop; the main screen stays out of it";
  bool effectPlays = false;
  // The effect is made of several particle systems; one of them playing is enough.
  for (auto* system : Obj(WindowID::ShopView, "_CoinEffect").GetComponentsInChildren<engine::ParticleSystem>(true))
    effectPlays = effectPlays || system->isPlaying();
  EXPECT_TRUE(effectPlays);
  // The purchase left no diamonds, so the same button has turned grey again.
  EXPECT_TRUE(IsGrey(Pack(0), "_BuyBtnSprite"));
}

TEST_F(ShopViewTest, AfterALevelUpAPackPaysTheNewIncomeThoughItsLabelKeepsTheOpeningAmount) {
  Goods().SetDiamondCount(100);
  Goods().SetCoinCount(BigNumber());
  OpenShopOverMain();
  // Kept as text before the level-up, because Income gives the new amount afterwards.
  const std::string opening = Income(Row(1).coin_time_count).ToString();

  TrainerManager::Instance().UpgradeTrainerLevel();
  Step();
  BigNumber now = Income(Row(1).coin_time_count);
  // Without a visible difference the checks below could not tell the label's old amount from the
  // new one paid out.
  ASSERT_NE(now.ToString(), opening);

  ASSERT_TRUE(ClickIn(Pack(0), "_BuyBtnSprite"));
  EXPECT_EQ(TextIn(Pack(0), "_CoinNumLabel"), opening);
  Claim();
  EXPECT_TRUE(SameAmount(Goods().CoinCount(), now));
}

TEST_F(ShopViewTest, FreeDiamondsFlyToTheShopsBalanceAndLandOneSecondAfterTheClaim) {
  Goods().SetDiamondCount(3);
  OpenShopOverMain();

  WatchFreeDiamondVideo();
  ASSERT_EQ(ads.videosShown, std::vector<ShowAdPlace>{ShowAdPlace::ShopFreeDiamond});
  ASSERT_TRUE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
  // The amount is random, so it is read while the reward is still pending.
  const int diamonds = GeneralRewardManager::Instance().DiamondReward();
  Claim();

  const auto& flyIns = EffectPoolManager::Instance().DiamondAnimQueue();
  ASSERT_EQ(flyIns.size(), 1u) << "one fly-in: the main screen shows none of its own";
  const CurrencyAnimView* flyIn = flyIns.front()->GetComponent<CurrencyAnimView>();
  // Stops the test before the optional model is dereferenced when it is empty.
  ASSERT_TRUE(flyIn->Model().has_value());
  // Marks the fly-in as the shop's own and not the main screen's.
  EXPECT_FALSE(flyIn->Model()->isMainView);
  EXPECT_EQ(Goods().DiamondCount(), 3);

  // The two runs enclose the landing: at 0.9 seconds the balance is still 3, at 1.1 the reward has
  // been added and the queue is empty.
  Run(0.9f);
  EXPECT_EQ(Goods().DiamondCount(), 3);
  Run(0.2f);
  EXPECT_EQ(Goods().DiamondCount(), 3 + diamonds);
  EXPECT_TRUE(EffectPoolManager::Instance().DiamondAnimQueue().empty());
  EXPECT_EQ(Obj(WindowID::ShopView, "_DiamondValueLabel").GetComponent<gui::Label>()->text(),
            std::to_string(3 + diamonds));
}

TEST_F(ShopViewTest, DiamondsInFlightStillLandWhenTheShopClosesAtOnce) {
  Goods().SetDiamondCount(0);
  OpenShopOverMain();
  WatchFreeDiamondVideo();
  const int diamonds = GeneralRewardManager::Instance().DiamondReward();
  Claim();
  // No frame runs between the claim and the close, so the flight has barely begun when its window
  // goes.
  CloseShop();
  // Longer than the one-second flight. Starting from 0, a lost reward would read 0 and a double
  // one twice the amount.
  Run(1.2f);
  EXPECT_EQ(Goods().DiamondCount(), diamonds) << "once: neither lost with the shop nor paid by the main screen too";
}

TEST_F(ShopViewTest, AFailedFreeDiamondVideoGrantsNothingAndTheItemStaysUsable) {
  OpenShop();
  ASSERT_TRUE(ClickIn(*View()->FreeDiamondItem()->gameObject(), "_FreeBtn"));
  ads.Close(false);
  PlayVideoUtils::Instance().UpdateVideoStatus();
  Step();
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
  EXPECT_FALSE(CommonDataHandler::Instance().HavePayAction());

  WatchFreeDiamondVideo();
  // The failed video counts as shown too, so the second attempt makes two.
  EXPECT_EQ(ads.videosShown.size(), 2u);
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
}

TEST_F(ShopViewTest, OnlyVisitsWithoutAWatchedVideoCountTowardTheCloseInterstitial) {
  // The second counted close shows the interstitial and sets the count back to 0.
  Config().interstitial_ad_shop_show_time = 2;
  CommonDataHandler& data = CommonDataHandler::Instance();
  struct Visit {
    bool watchVideo;
    int countAfter;
    // The total since the loop began, not the number for this visit.
    size_t interstitials;
  };
  // With a threshold of 2, the first visit takes the count to 1 and the video visit leaves it
  // there. The third reaches 2, so one interstitial appears and the count returns to 0. The last,
  // again with a video, changes neither number.
  const std::vector<Visit> visits = {
      {false, 1, 0},
      {true, 1, 0},  // the video visit neither counts nor shows one
      {false, 0, 1},
      {true, 0, 1},
  };
  OpenShopOverMain();
  CloseShop();
  // The helper has already opened the shop once, and closing it may leave traces; the count and
  // the recorded ads are cleared so that the loop starts from zero.
  data.SetShopViewCloseCount(0);
  ads.interstitials.clear();
  for (size_t i = 0; i < visits.size(); ++i) {
    SCOPED_TRACE("visit " + std::to_string(i + 1));
    OpenShop();
    if (visits[i].watchVideo) {
      WatchFreeDiamondVideo();
      // The video leaves the reward window open, so it is claimed before the shop is closed.
      Claim();
    }
    CloseShop();
    EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::ShopView));
    EXPECT_EQ(data.ShopViewCloseCount(), visits[i].countAfter);
    EXPECT_EQ(ads.interstitials.size(), visits[i].interstitials);
    EXPECT_FALSE(data.HavePayAction()) << "every close clears the visit's flag";
  }
  EXPECT_EQ(ads.interstitials, std::vector<ShowAdPlace>{ShowAdPlace::ShopViewClose});
}

TEST_F(ShopViewTest, OnATallScreenTheHeaderKeepsToTheTopAndTheListGrowsDownward) {
  struct Edges {
    float clipHeight, topGap, bottomGap;  // the list's clip, and its distance to the screen edges
  };
  // Opens the shop at the given height, measures it and closes it again, so the next height gets a
  // freshly opened window.
  auto measure = [this](int height) {
    SetScreen(1080, height);
    OpenShop();
    engine::GameObject& list = Obj(WindowID::ShopView, "_ScrollView");
    gui::Rect clip = list.GetComponent<gui::Panel>()->finalClipRegion();
    float y = list.position().y;
    // World y is 0 at the screen's centre and grows upward, so a 1920 screen runs from 960 down to
    // -960. The clip is relative to the list's position, which is therefore added to both its
    // edges.
    Edges edges{clip.Height(), height / 2.0f - (y + clip.yMax), (y + clip.yMin) + height / 2.0f};
    engine::GameObject& close = Obj(WindowID::ShopView, "_CloseBtn");
    // 960 - 872 = 88, the button's distance from the top edge. At height 2340 it must therefore
    // sit at 1170 - 88 = 1082.
    EXPECT_NEAR(height / 2.0f - close.position().y, 1920 / 2.0f - 872, 0.01) << "the header rides with the top edge";
    GameUIUtils::CloseWindow(WindowID::ShopView);
    Step();
    return edges;
  };
  const Edges reference = measure(1920);
  const Edges tall = measure(2340);
  // 2340 - 1920 = 420: all the extra height goes to the clip, and the gaps above and below it stay
  // as they were.
  EXPECT_NEAR(tall.clipHeight, reference.clipHeight + 420, 0.01);
  EXPECT_NEAR(tall.topGap, reference.topGap, 0.01);
  EXPECT_NEAR(tall.bottomGap, reference.bottomGap, 0.01);
  EXPECT_GT(reference.bottomGap, 0);
}

TEST_F(ShopViewTest, DraggingFromABuyButtonScrollsTheListAndBuysNothing) {
  // Enough diamonds that the button is enabled and a drag mistaken for a click would really buy
  // the pack.
  Goods().SetDiamondCount(1000);
  OpenShop();
  engine::GameObject& list = Obj(WindowID::ShopView, "_ScrollView");
  // Scrolling moves the list object itself, so its local y tells how far the content has gone.
  const float before = list.localPosition().y;
  std::optional<engine::Vec2> start = gui::Pointer::CenterOf(*Pack(2).FindDescendant("_BuyBtnSprite"));
  ASSERT_TRUE(start.has_value());

  gui::Pointer::Press(*start);
  for (int i = 1; i <= 4; ++i) {
    // Pointer y falls as the finger goes up: four moves of 50 end 200 higher, where the release
    // then happens.
    gui::Pointer::Move({start->x, start->y - 50.0f * i});
    Step();
  }
  gui::Pointer::Release({start->x, start->y - 200});
  Step();

  EXPECT_GT(list.localPosition().y, before + 50) << "the content went up with the finger";
  EXPECT_EQ(Goods().DiamondCount(), 1000);
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView));
}

// Scrolled to the end with the mouse wheel and at rest, the last pack's buy button sits whole
// above the banner strip at the bottom of the screen, on both screen shapes.
TEST_F(ShopViewTest, AtRestTheLastPackIsAboveTheBannerStrip) {
  // Every pack must be affordable, since a grey button would not take the click on the last one.
  Goods().SetDiamondCount(1000);
  for (int height : {1920, 2340}) {
    SCOPED_TRACE(height);
    SetScreen(1080, height);
    OpenShop();
    // The wheel acts on what lies under the pointer, so a point inside the list is needed; the
    // first pack's button provides one.
    std::optional<engine::Vec2> over = gui::Pointer::CenterOf(*Pack(0).FindDescendant("_BuyBtnSprite"));
    ASSERT_TRUE(over.has_value());
    gui::Pointer::Scroll(*over, -50);
    // Gives the scrolling a second to come to rest before positions are read.
    Run(1);
    engine::GameObject& last = *Pack(View()->CoinItems().size() - 1).FindDescendant("_BuyBtnSprite");
    // The position is the button's middle; half the height below it is the lower edge.
    const float bottom = last.position().y - last.GetComponent<gui::Widget>()->height() / 2.0f;
    // The strip takes up the lowest BANNER_HEIGHT units of the screen, measured from -960 or -1170
    // for the two heights.
    EXPECT_GE(bottom, -height / 2.0f + BannerAds::BANNER_HEIGHT);
    // The position alone would not show that the button can be reached, so it is also clicked.
    ASSERT_TRUE(Click(last));
    EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::GeneralRewardView)) << "the last pack was bought";
    // Both windows go, so that the second height starts with a newly opened shop.
    GameUIUtils::CloseWindow(WindowID::GeneralRewardView);
    GameUIUtils::CloseWindow(WindowID::ShopView);
    Step();
  }
}

TEST_F(ShopViewTest, ScreenshotsInEveryLanguageAndScreenShape) {
  Goods().SetDiamondCount(42);
  for (int height : {1920, 2340}) {
    for (const char* language : {"English", "German", "French", "Japanese"}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(height));
      // Set before the shop opens, so its texts are built in this language from the start.
      gui::Localization::SetLanguage(language);
      SetScreen(1080, height);
      OpenShop();
      Step();
      EXPECT_TRUE(Shoot(ScreenshotDir() / ("ShopView_" + std::string(language) + "_" + std::to_string(height) + ".png"),
                        1080, height));
      GameUIUtils::CloseWindow(WindowID::ShopView);
      Step();
    }
  }
  // The coins of a bought pack burst over the list once the reward is claimed.
  gui::Localization::SetLanguage("English");
  SetScreen(1080, 1920);
  OpenShop();
  ASSERT_TRUE(ClickIn(Pack(1), "_BuyBtnSprite"));
  EXPECT_TRUE(Shoot(ScreenshotDir() / "ShopView_Reward.png"));
  Claim();
  // A short wait, so the picture catches the coins in mid-burst.
  Run(0.3f);
  EXPECT_TRUE(Shoot(ScreenshotDir() / "ShopView_CoinEffect.png"));
}

}  // namespace
