// The main screen: its labels and bars, the trainer upgrade bar and button, the buttons that open
// other windows, the reward hand-out when the general reward window closes, and the tips.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/RewardType.h"
#include "ads/WatchVideoManager.h"
#include "config/AutoCsvReaderManager.h"
#include "core/GeneralRewardManager.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/Localization.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/Typewriter.h"
#include "state/CommonDataHandler.h"
#include "unit/core/MainViewFixture.h"

namespace mainviewtest {
namespace {

// Checks the main screen from the outside: a test sets balances, opens the window, then changes
// goods, sends messages or clicks, and reads labels, fills and active flags back. Values set
// before opening shape the first display, while later changes go through GoodsChange or a message
// so that the open screen reacts to them. Bars and tips move with game time, so the tests run the
// clock between a trigger and its check. Colours are compared per channel within a thousandth,
// since the expected ones are written as hex text.
void ExpectColor(engine::Color actual, const char* html) {
  unsigned r = 0, g = 0, b = 0;
  // Reads two hex digits per channel: "#2B7A12" gives 43, 122 and 18, which become about 0.169,
  // 0.478 and 0.071 after the division by 255.
  std::sscanf(html, "#%02x%02x%02x", &r, &g, &b);
  EXPECT_NEAR(actual.r, r / 255.0f, 1e-3) << html;
  EXPECT_NEAR(actual.g, g / 255.0f, 1e-3) << html;
  EXPECT_NEAR(actual.b, b / 255.0f, 1e-3) << html;
}

TEST_F(MainViewTest, LabelsShowTheBalancesAndTheTrainerRecord) {
  Goods().SetCoinCount(Big(1500));
  Goods().SetDiamondCount(42);
  Open();
  EXPECT_EQ(LabelOf("_CoinNumLabel").text(), "1.50K");
  EXPECT_EQ(LabelOf("_DiamonNumLabel").text(), "42");
  EXPECT_EQ(LabelOf("_CoinAddSpeedLabel").text(), "1/s");
  EXPECT_EQ(LabelOf("_StrengthAddSpeedLabel").text(), "1/s");
  EXPECT_EQ(LabelOf("_TrainerMuscleAddLabel").text(), "Muscle rate: 1.00");
  EXPECT_EQ(LabelOf("_TrainerUpgradeCostLabel").text(), "8");
  EXPECT_EQ(LabelOf("_ClickAddCoinLabel").text(), "Unlocks at Lv. 28");  // the coin button is still locked

  // With true the amount is added: 1500 + 500 coins read "2.00K", and 42 + 8 diamonds read "50".
  Goods().GoodsChange(ItemType::Coin, Big(500), true);
  Goods().GoodsChange(ItemType::Diamond, 8, true);
  EXPECT_EQ(LabelOf("_CoinNumLabel").text(), "2.00K");
  EXPECT_EQ(LabelOf("_DiamonNumLabel").text(), "50");
}

TEST_F(MainViewTest, TheStrengthBarPulsesOnlyWhileFull) {
  Goods().SetStrengthCount(Big(3));
  Open();
  auto& bar = SpriteOf("_StrengthTopProgress");
  auto* color = bar.gameObject()->GetComponent<gui::ColorTween>();
  auto* scale = bar.gameObject()->GetComponent<gui::ScaleTween>();
  EXPECT_EQ(LabelOf("_StrengthValueLabel").text(), "3/10");
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.3f);
  ExpectColor(bar.color(), "#2B7A12");
  EXPECT_FALSE(Obj("_StrengthIconRed").activeSelf());

  // 3 + 7 reaches the maximum of 10, which swaps the numbers for the full text and starts both
  // tweens.
  Goods().GoodsChange(ItemType::Strength, Big(7), true);
  EXPECT_EQ(LabelOf("_StrengthValueLabel").text(), "Strength full!");
  EXPECT_TRUE(Obj("_StrengthIconRed").activeSelf());
  EXPECT_TRUE(color->enabled());
  EXPECT_TRUE(scale->enabled());
  // Gives the tweens time to move colour and scale away from rest, so that the checks below prove
  // a reset.
  Run(0.2);

  // False spends: 10 - 1 leaves 9. Switching the tweens off is not enough, because the bar would
  // keep the colour and size of the moment they stopped; both must return to rest.
  Goods().GoodsChange(ItemType::Strength, Big(1), false);
  EXPECT_EQ(LabelOf("_StrengthValueLabel").text(), "9/10");
  EXPECT_FALSE(color->enabled());
  EXPECT_FALSE(scale->enabled());
  EXPECT_EQ(bar.gameObject()->localScale(), engine::Vec3::One());
  ExpectColor(bar.color(), "#2B7A12");
  EXPECT_FALSE(Obj("_StrengthIconRed").activeSelf());

  // The full-bar text is a key: a change of language must not bring it back over the numbers.
  gui::Localization::SetLanguage("German");
  Step();
  EXPECT_EQ(LabelOf("_StrengthValueLabel").text(), "9/10");

  // The full text comes back through this message too, now in German because of the language
  // change above.
  Send(MessageName::VideoFillStrength, {true});
  EXPECT_EQ(LabelOf("_StrengthValueLabel").text(), "Kraft voll!");
}

TEST_F(MainViewTest, TheUpgradeBarOnlyDropsOnAnUpgradeAndClimbsBackAtOnePerSecond) {
  // 10 strength covers the first price of 8, so the bar opens full and the press is accepted.
  Goods().SetStrengthCount(Big(10));
  Open();
  EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 1);

  ASSERT_TRUE(Click(Obj("_TrainerUpgradeBtn")));
  EXPECT_EQ(Level(), 2);
  // 2 strength left of a new price of 8.72: the bar climbs from 0 to that share.
  EXPECT_NEAR(View()->TrainCostRate(), 2 / 8.72, 1e-4);
  // The bar gains 1 per second; the extra 1/60 in the expected value is one frame's climb, and the
  // tolerance is slightly more than another frame.
  Run(0.1);
  EXPECT_NEAR(Fill("_StrengthProgress"), 0.1 + 1.0 / 60, 0.02);
  // After 0.4 s in all, an unchecked climb would be near 0.4; the bar has instead stopped at its
  // target of about 0.23.
  Run(0.3);
  EXPECT_TRUE(View()->EndFill());
  float settled = Fill("_StrengthProgress");
  EXPECT_NEAR(settled, 2 / 8.72, 0.02);

  // Spending strength leaves the bar; a press before it is full does nothing.
  Goods().GoodsChange(ItemType::Strength, Big(1), false);
  // The 1 strength left would pay for only about 0.11 of the price, yet the fill stays at about
  // 0.23: spending does not pull the bar down.
  EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), settled);
  Click(Obj("_TrainerUpgradeBtn"));
  EXPECT_EQ(Level(), 2);

  // Enough strength again: the bar jumps to full at once and the press works.
  Goods().GoodsChange(ItemType::Strength, Big(8), true);
  // 1 + 8 = 9 strength covers the price of 8.72, and no time has to pass before the bar shows it.
  EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 1);
  Click(Obj("_TrainerUpgradeBtn"));
  EXPECT_EQ(Level(), 3);
}

TEST_F(MainViewTest, APressWorksAgainOnlyOnceTheBarHasClimbedToFull) {
  // Enough for several upgrades: 92 is left after the first, so the cost share is capped at 1 and
  // only the climbing bar can hold back the next press.
  Goods().SetStrengthCount(Big(100));
  Open();
  Click(Obj("_TrainerUpgradeBtn"));
  ASSERT_EQ(Level(), 2);
  EXPECT_FLOAT_EQ(View()->TrainCostRate(), 1);
  Run(0.5);
  EXPECT_NEAR(Fill("_StrengthProgress"), 0.5 + 1.0 / 60, 0.02);
  Click(Obj("_TrainerUpgradeBtn"));
  EXPECT_EQ(Level(), 2);
  // The second half second completes the climb from 0 to 1, after which the same press is
  // accepted.
  Run(0.5);
  Click(Obj("_TrainerUpgradeBtn"));
  EXPECT_EQ(Level(), 3);
}

TEST_F(MainViewTest, DuringTheFreeUpgradeBoostEachPressEmptiesTheBarAndItRefillsInOneSecond) {
  Open();
  ASSERT_FLOAT_EQ(Fill("_StrengthProgress"), 0);
  // The boost starts with an empty bar and no strength to pay with, so the fill that follows comes
  // from time alone.
  Send(MessageName::BuffStatusChange, {RewardType::STRENGTHLEVLUP, true});
  EXPECT_FALSE(Obj("_TrainerUpgradeCostLabel").activeSelf());
  EXPECT_TRUE(Obj("_StrengthFreeTimeLabel").activeSelf());
  Run(1.05);
  EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 1);

  for (int press = 0; press < 2; ++press) {
    // Calls the press handler directly rather than clicking. The two passes expect levels 2 and 3,
    // each starting from a bar that has refilled.
    View()->HandlerStrengthBtnClick(true);
    EXPECT_EQ(Level(), 2 + press);
    EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 0);
    Run(0.5);
    EXPECT_LT(Fill("_StrengthProgress"), 1);
    // 0.5 + 0.55 s goes just past the one-second refill, leaving the bar full for the next pass.
    Run(0.55);
    EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 1);
  }

  // The end of the boost sets the bar to what the strength pays for, at once.
  Send(MessageName::BuffStatusChange, {RewardType::STRENGTHLEVLUP, false});
  EXPECT_FLOAT_EQ(Fill("_StrengthProgress"), 0);
  EXPECT_TRUE(Obj("_TrainerUpgradeCostLabel").activeSelf());
  EXPECT_FALSE(Obj("_StrengthFreeTimeLabel").activeSelf());
}

TEST_F(MainViewTest, TheGuidedUpgradePressLevelsUpOnlyWithAFullBar) {
  // Set before Open, replacing the finished guide that the fixture's constructor stores.
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(1);
  Goods().SetStrengthCount(Big(5));
  Open();
  // 5 strength does not cover the price of 8, so this press is ignored; the 5 added next make 10,
  // and the same message then levels up.
  Send(MessageName::GuideStepClick);
  EXPECT_EQ(Level(), 1);
  Goods().GoodsChange(ItemType::Strength, Big(5), true);
  Send(MessageName::GuideStepClick);
  EXPECT_EQ(Level(), 2);
}

TEST_F(MainViewTest, TopBarButtonsOpenTheShopAndTheSettings) {
  Open();
  // Recording starts after Open, so the list holds just the windows that the presses below bring
  // up: three times the shop, then the settings.
  Record(MessageName::OnWindowShow);
  // The shop covers the main screen; each press is made with the shop closed again.
  for (const char* name : {"_CoinBtn", "_DiamondBtn", "_ShopBtn"}) {
    EXPECT_TRUE(Click(Obj(name))) << name;
    EXPECT_TRUE(View()->EnterShop()) << name;
    GameUIUtils::CloseWindow(WindowID::ShopView);
    // The frame after the close comes before the flag check and the next press, which needs the
    // main screen uncovered.
    Step();
    EXPECT_FALSE(View()->EnterShop()) << name;
  }
  EXPECT_TRUE(Click(Obj("_SettingBtn")));
  auto shown = Sent(MessageName::OnWindowShow);
  ASSERT_EQ(shown.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i].ParamAs<WindowID>(0), WindowID::ShopView);
  EXPECT_EQ(shown[3].ParamAs<WindowID>(0), WindowID::SettingView);
}

TEST_F(MainViewTest, TheFreeUpgradeOfferSwapsTheButtonAndOpensTheVideoWindow) {
  Open();
  EXPECT_FALSE(Obj("_TrainerFreeUpgradeBtn").activeSelf());
  Send(MessageName::FreeUpLevelStatusChange, {true});
  EXPECT_FALSE(Obj("_TrainerUpgradeBtn").activeSelf());
  EXPECT_TRUE(Obj("_TrainerFreeUpgradeBtn").activeSelf());

  Record(MessageName::OnWindowShow);
  EXPECT_TRUE(Click(Obj("_TrainerFreeUpgradeBtn")));
  // The press must also leave the video manager set to the upgrade reward, since the window alone
  // does not tell what the video pays.
  EXPECT_EQ(WatchVideoManager::Instance().CurrentRewardType(), RewardType::STRENGTHLEVLUP);
  ASSERT_EQ(Sent(MessageName::OnWindowShow).size(), 1u);
  EXPECT_EQ(Sent(MessageName::OnWindowShow)[0].ParamAs<WindowID>(0), WindowID::WatchVideoView);

  Send(MessageName::FreeUpLevelStatusChange, {false});
  EXPECT_TRUE(Obj("_TrainerUpgradeBtn").activeSelf());
  EXPECT_FALSE(Obj("_TrainerFreeUpgradeBtn").activeSelf());
}

TEST_F(MainViewTest, TheFreeCoinsOfferFliesInFromTheLeft) {
  Open();
  auto& flyCoin = Obj("_FlyCoin");
  // Moves the coin away from its start first, so the position check shows that the offer itself
  // places it.
  flyCoin.SetLocalPosition({200, 0, 0});
  Send(MessageName::FreeCoinGet, {true});
  EXPECT_TRUE(flyCoin.activeSelf());
  // Read before any time passes: this is where the flight begins, not where it ends.
  EXPECT_EQ(flyCoin.localPosition(), (engine::Vec3{-1350, 400, 0}));
  Send(MessageName::FreeCoinGet, {false});
  EXPECT_FALSE(flyCoin.activeSelf());
}

TEST_F(MainViewTest, TheGeneralRewardIsHandedOutHereOnlyWhenTheShopIsClosed) {
  struct Case {
    const char* name;
    GeneralRewardType type;
    bool overShop;
    double coins, strength;
    int64_t diamonds;
  };
  // The amounts are what must arrive. The coins-only reward pays 300 and the combined one 200
  // coins with 4 strength, so a mix-up of the two coin fields would show.
  const Case cases[] = {
      {"coins", GeneralRewardType::COIN_ONLY, false, 300, 0, 0},
      {"strength and coins", GeneralRewardType::STRENGTH_AND_COIN, false, 200, 4, 0},
      {"diamonds", GeneralRewardType::DIAMOND, false, 0, 0, 7},
      {"nothing", GeneralRewardType::None, false, 0, 0, 0},
      {"coins over the shop", GeneralRewardType::COIN_ONLY, true, 0, 0, 0},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Goods().SetCoinCount(Big(0));
    Goods().SetStrengthCount(Big(0));
    Goods().SetDiamondCount(0);
    GeneralRewardManager& reward = GeneralRewardManager::Instance();
    // All the amounts are filled in for each case, so the type alone decides what is paid out.
    reward.SetCurrentRewardType(c.type);
    reward.SetCoinRewardOnly(Big(300));
    reward.SetCointhReward(Big(200));
    reward.SetStrengthReward(Big(4));
    reward.SetDiamondReward(7);

    // The message alone tells the screen which window is showing; no real window opens. With the
    // shop reported, closing the reward window must grant nothing here.
    Send(MessageName::OnWindowShow, {c.overShop ? WindowID::ShopView : WindowID::SettingView});
    Send(MessageName::OnWindowClose, {WindowID::GeneralRewardView});
    // Diamonds land with the fly-in, a second later.
    EXPECT_EQ(Goods().DiamondCount(), 0);
    // Covers the one-second diamond fly-in; the coins and strength are read at the same point.
    Run(1.1);
    EXPECT_DOUBLE_EQ(Coins(), c.coins);
    EXPECT_DOUBLE_EQ(StrengthNow(), c.strength);
    EXPECT_EQ(Goods().DiamondCount(), c.diamonds);
    // Clears the shop flag, which would otherwise carry over into a case added after the shop one.
    Send(MessageName::OnWindowClose, {WindowID::ShopView});
    EXPECT_FALSE(View()->EnterShop());
  }
}

TEST_F(MainViewTest, TipsCycleInTableOrderOnceTheGuideIsDone) {
  BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  // Both times are set before Open, and the waits below exceed them by 0.05 s: 2.05 s for the
  // pause, 1.05 s for the stay.
  config.tips_show_cd = 2;
  config.tips_show_time = 1;
  auto& tips = AutoCsvReaderManager::Instance().TipsConfigCSVAutoModelList();
  // Two tips make the wrap visible: the three rounds expect indices 0, 1 and 0 again.
  tips.resize(2);
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(5);
  Open();
  auto& bubble = Obj("_Tips");
  auto& typewriter = *Obj("_TipsLabel").GetComponent<gui::Typewriter>();
  // The second tip's translation writes its commas as "#".
  std::string second = gui::Localization::Get(tips[1].tips_key);
  std::replace(second.begin(), second.end(), '#', ',');
  // Guards the test itself: if the translation had no "#", the replacement would change nothing
  // and the text check would prove nothing.
  ASSERT_NE(second, gui::Localization::Get(tips[1].tips_key));

  EXPECT_FALSE(bubble.activeSelf());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Run(2.05);  // the pause between tips
    ASSERT_TRUE(bubble.activeSelf());
    EXPECT_TRUE(View()->ShowTips());
    EXPECT_EQ(View()->CurrentTipsIndex(), round % 2);
    while (typewriter.isActive()) Step(0.1);
    std::string expected = round % 2 == 0 ? gui::Localization::Get(tips[0].tips_key) : second;
    EXPECT_EQ(LabelOf("_TipsLabel").text(), expected);
    Run(1.05);  // the time a typed tip stays
    EXPECT_FALSE(bubble.activeSelf());
  }
}

TEST_F(MainViewTest, NoTipsBeforeTheGuideIsDone) {
  CommonDataHandler::Instance().SetCurrentCompleteGuideIndex(4);
  Open();
  // Many times the pause used in the test above, with the guide one step short of the 5 that lets
  // the tips run there.
  Run(40, 0.5);
  EXPECT_FALSE(Obj("_Tips").activeSelf());
  EXPECT_FALSE(View()->ShowTips());
}

}  // namespace
}  // namespace mainviewtest
