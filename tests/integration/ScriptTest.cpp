// Headless scripts as a designer writes them: each command on a small scene (a main window with
// a coin button, and a shop window whose background blocks what lies below it), the way a
// failing line is reported, and the run stopping at the first failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Script.h"
#include "ScriptRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/gui/Widget.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "state/CommonDataHandler.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// Remembers the focus changes it hears, as the game manager would act on them.
class FocusProbe : public engine::Component {
 public:
  // One entry per focus message in order of arrival, false for lost and true for gained, so a test
  // can check both the order and that nothing came twice.
  std::vector<bool> heard;

 protected:
  void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
};

// Builds the scene once per test and plays script text against it through Play. Click handlers
// write into clicks and clickTimes, and tests compare those lists, the probe and the two clocks
// with what the script asked for.
class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() {
    gui::RegisterGuiComponents();
    gui::Pointer::Reset();
    uiRoot = GameObject::Create("UIRoot");
    uiRoot->AddComponent<gui::Root>();
    GameObject* main = Window("MainView", 2);
    // The coin sits one level down, under BottomGroup, so scripts can reach it both by its full
    // path and by its name alone.
    coin = Clickable("_CoinBtn", Object("BottomGroup", main), {0, -600}, {200, 200});
    Clickable("_SettingBtn", main, {400, 800}, {100, 100});
    // Inactive from the start, for the case where a click names an object that exists but cannot
    // be used.
    GameObject* hidden = Clickable("_HiddenBtn", main, {-400, 800}, {100, 100});
    hidden->SetActive(false);
    Object("_TitleLabel", main)->AddComponent<gui::Widget>();  // drawn, but not clickable
    probe = main->AddComponent<FocusProbe>();
  }
  // The click handlers hold a pointer to this fixture, and clicks and clickTimes are destroyed
  // before harness because they are declared after it. Ending the engine here means no handler can
  // outlive the lists it writes to.
  void TearDown() override {
    harness.engine.reset();
    gui::Pointer::Reset();
  }

  GameObject* Object(const std::string& name, GameObject* parent, engine::Vec2 position = {}) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLocalPosition({position.x, position.y, 0});
    return object;
  }
  // A window is a direct child of UIRoot with its own panel. Script paths start at its name, and
  // the sorting order decides which window gets a click where two overlap: the shop at 22 wins
  // over the main view at 2.
  GameObject* Window(const std::string& name, int sortingOrder) {
    GameObject* window = Object(name, uiRoot);
    window->AddComponent<gui::Panel>()->SetSortingOrder(sortingOrder);
    return window;
  }
  // A widget with a collider that records the game time of every click it takes.
  GameObject* Clickable(const std::string& name, GameObject* parent, engine::Vec2 position, engine::Vec2 size) {
    GameObject* object = Object(name, parent, position);
    object->AddComponent<gui::Widget>()->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    object->AddComponent<gui::BoxCollider>();
    // Name and time are pushed together, so the same index in both lists means the same click, as
    // long as no button in the test has had its handler replaced.
    gui::ClickListener::Get(*object).SetOnClick([this](GameObject& clicked) {
      clicks.push_back(clicked.Name());
      clickTimes.push_back(engine::Time::timeAsDouble());
    });
    return object;
  }
  // The shop: a window above the main view whose full-screen background takes every click.
  void OpenShop() {
    GameObject* shop = Window("ShopView", 22);
    // Centred and 1620 by 2880, it reaches 810 to each side and 1440 up and down, so it covers the
    // coin at (0, -600) and the setting button at (400, 800).
    Clickable("WindowColliderBg(Cool)", shop, {}, {1620, 2880});
    Clickable("_CloseBtn", shop, {400, 800}, {100, 100})
        ->GetComponent<gui::ClickListener>()
        ->SetOnClick([this, shop](GameObject& clicked) {
          // This handler takes the place of the recording one from Clickable and stores no time,
          // so after a click on _CloseBtn the indexes of clicks and clickTimes no longer match.
          clicks.push_back(clicked.Name());
          engine::Object::Destroy(shop);
        });
  }

  // Each call parses its own text, so line numbers start again at 1, but the engine and scene
  // carry over: a second Play continues from the state the first one left, without another launch
  // frame. With no window given, a screenshot command fails. Text that does not parse throws
  // ScriptError instead of returning a result.
  ScriptResult Play(const std::string& text, render::Window* window = nullptr) {
    ScriptRunnerSettings settings;
    settings.window = window;
    ScriptRunner runner(engine(), *harness.clock, settings);
    return runner.Run(Script::Parse(text, "test.script"));
  }
  engine::Engine& engine() { return *harness.engine; }
  // Device time passed since the test epoch. It is the difference of two large second counts and
  // so keeps fewer digits than game time, which is why tests compare it to within 1e-6.
  double DeviceSeconds() {
    return std::chrono::duration<double>(engine().DeviceTime().UtcNow().time_since_epoch()).count() -
           testsupport::kTestEpochSeconds;
  }

  // Declared first so that the engine exists before the constructor body creates the scene's
  // objects in it.
  testsupport::EngineHarness harness;
  GameObject* uiRoot = nullptr;
  GameObject* coin = nullptr;
  FocusProbe* probe = nullptr;
  std::vector<std::string> clicks;
  std::vector<double> clickTimes;
};

TEST(ScriptParseTest, EveryCommandReadsItsArguments) {
  Script script = Script::Parse(R"(# a whole session
wait 1.5
click MainView/_CoinBtn   # the coin
tap MainView/Image (1) 10 0.2
focus lost

focus gained
clock +7200
clock -30.5
expect-window ShopView
expect-no-window Shop View
screenshot shots/after shop.png
quit
)",
                                "all.script");
  const std::vector<ScriptCommand>& c = script.Commands();
  // Thirteen lines of text, less the opening comment and the blank line, leave eleven commands.
  ASSERT_EQ(c.size(), 11u);
  EXPECT_EQ(c[0].verb, ScriptVerb::Wait);
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[0].lineNumber, 2);
  EXPECT_EQ(c[1].verb, ScriptVerb::Click);
  EXPECT_EQ(c[1].target, "MainView/_CoinBtn") << "the comment is not part of the path";
  EXPECT_EQ(c[1].line, "click MainView/_CoinBtn");
  EXPECT_EQ(c[2].verb, ScriptVerb::Tap);
  // With spaces allowed in the path, the count and the gap have to be the last two words: "10" and
  // "0.2" come off the end and the rest is the target.
  EXPECT_EQ(c[2].target, "MainView/Image (1)") << "object names may hold spaces";
  EXPECT_EQ(c[2].count, 10);
  // For a tap, seconds holds the gap between clicks, not a total length.
  EXPECT_DOUBLE_EQ(c[2].seconds, 0.2);
  EXPECT_EQ(c[3].verb, ScriptVerb::FocusLost);
  EXPECT_EQ(c[4].verb, ScriptVerb::FocusGained);
  EXPECT_EQ(c[4].lineNumber, 7) << "blank lines still count";
  EXPECT_DOUBLE_EQ(c[5].seconds, 7200);
  EXPECT_DOUBLE_EQ(c[6].seconds, -30.5);
  EXPECT_EQ(c[7].verb, ScriptVerb::ExpectWindow);
  EXPECT_EQ(c[8].target, "Shop View");
  EXPECT_EQ(c[9].target, "shots/after shop.png");
  EXPECT_EQ(c[10].verb, ScriptVerb::Quit);
}

TEST(ScriptParseTest, ALineThatIsNoCommandStopsTheScriptBeforeItRuns) {
  struct Case {
    const char* line;
    const char* problem;  // a part of the reason
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "wait takes a number of seconds"},
      {"wait soon", "not 'soon'"},
      {"wait -1", "wait takes a number of seconds"},
      {"wait 1.5s", "not '1.5s'"},
      {"wait 100000", "at most 86400"},
      {"click", "click needs a path"},
      {"tap MainView/_CoinBtn 10", "tap takes a path, a count and a gap"},
      {"tap MainView/_CoinBtn 0 0.2", "count from 1"},
      {"tap MainView/_CoinBtn ten 0.2", "tap takes a path, a count and a gap"},
      {"focus maybe", "'lost' or 'gained'"},
      {"clock 60", "clock takes a signed number"},
      {"clock +", "clock takes a signed number"},
      {"away", "away takes a number of seconds"},
      {"away -60", "away takes a number of seconds"},
      {"expect-window", "needs a window name"},
      {"screenshot", "needs a file name"},
      {"quit now", "quit takes nothing"},
  };
  for (const Case& c : cases) {
    std::string text = "wait 1\n# fine so far\n" + std::string(c.line) + "\nquit\n";
    try {
      Script::Parse(text, "bad.script");
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.lineNumber(), 3) << c.line;
      EXPECT_EQ(error.line(), c.line);
      EXPECT_NE(error.problem().find(c.problem), std::string::npos) << c.line << " → " << error.problem();
      std::string message = error.what();
      // Comparing rfind from position 0 with 0 tests that the message starts with the file, line
      // and severity.
      EXPECT_EQ(message.rfind("bad.script:3: error: ", 0), 0u) << message;
      EXPECT_NE(message.find(std::string("3 | ") + c.line), std::string::npos) << message;
    }
  }
}

TEST(ScriptParseTest, AMissingFileIsReportedByName) {
  try {
    Script::Load("/nonexistent/run.script");
    ADD_FAILURE() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.lineNumber(), 0);
    EXPECT_NE(std::string(error.what()).find("/nonexistent/run.script: error: cannot read"), std::string::npos);
  }
}

TEST_F(ScriptTest, WaitRunsWholeFramesOfTheStepAndTheDeviceClockFollows) {
  // At 60 frames a second, wait 1 is 60 frames, wait 0.01 is rounded up to one frame, and wait 0
  // adds none.
  ScriptResult result = Play("wait 1\nwait 0.01\nwait 0");
  ASSERT_TRUE(result.passed) << result.message;
  // The launch frame, 60 frames, then one frame for a wait shorter than a frame.
  EXPECT_EQ(engine().GetTime().frameCount, 62);
  EXPECT_NEAR(engine::Time::timeAsDouble(), 62.0 / 60, 1e-9);
  EXPECT_NEAR(DeviceSeconds(), 62.0 / 60, 1e-6);
}

TEST_F(ScriptTest, WithoutFocusNoGameTimePassesButTheDeviceClockMovesOn) {
  ScriptResult result = Play("wait 1\nfocus lost\nwait 600\nfocus gained\nwait 1");
  ASSERT_TRUE(result.passed) << result.message;
  // The launch frame and two waits of 60 frames each; the 600 seconds without focus and the focus
  // commands themselves add nothing.
  EXPECT_NEAR(engine::Time::timeAsDouble(), 2 + 1.0 / 60, 1e-6) << "the ten minutes away are not game time";
  EXPECT_NEAR(DeviceSeconds(), 602 + 1.0 / 60, 1e-6) << "but the phone's clock went on";
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));

  ScriptResult away = Play("focus lost\nclick MainView/_CoinBtn");
  EXPECT_FALSE(away.passed);
  EXPECT_EQ(away.lineNumber, 2);
  EXPECT_NE(away.message.find("no focus"), std::string::npos) << away.message;
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ScriptTest, ClockMovesOnlyTheDeviceClockEitherWay) {
  ScriptResult result = Play("clock +7200\nclock -60.5");
  ASSERT_TRUE(result.passed) << result.message;
  // 7200 - 60.5 = 7139.5, plus the launch frame. The jumps add up, and neither of them runs a
  // frame.
  EXPECT_NEAR(DeviceSeconds(), 7139.5 + 1.0 / 60, 1e-6);
  EXPECT_NEAR(engine::Time::timeAsDouble(), 1.0 / 60, 1e-9) << "only the launch frame";
}

TEST_F(ScriptTest, AwayDatesTheSavedStampsBackAndLeavesTheDeviceClock) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  // Set before Play, because an away at the top of the script shifts the stamps already stored.
  data.SetOfflineStamp(1'000'000);
  data.SetFirstLoginTime(900'000);
  data.SetLastInterstitialAdPlayTime(0);  // never shown: stays so
  // At the top, before the launch frame: the save the game starts from, no focus change.
  ScriptResult result = Play("away 7200\nwait 1");
  ASSERT_TRUE(result.passed) << result.message;
  EXPECT_EQ(data.OfflineStamp(), 1'000'000 - 7200);
  EXPECT_EQ(data.FirstLoginTime(), 900'000 - 7200);
  // Zero means that no ad was ever shown; shifting it would turn it into -7200, a time that never
  // was.
  EXPECT_EQ(data.LastInterstitialAdPlayTime(), 0);
  EXPECT_TRUE(probe->heard.empty());

  // Mid-script the game leaves and comes back around it, as a player would.
  result = Play("away 60");
  ASSERT_TRUE(result.passed) << result.message;
  // The shifts add up: 7200 from the first script and 60 from this one.
  EXPECT_EQ(data.OfflineStamp(), 1'000'000 - 7260);
  EXPECT_EQ(probe->heard, (std::vector<bool>{false, true}));
  EXPECT_NEAR(DeviceSeconds(), 1 + 1.0 / 60, 1e-6) << "the device clock agrees with a server's";
}

TEST_F(ScriptTest, ClicksReachObjectsByPathOrByNameAnywhereInTheWindow) {
  // The full path, then the name alone with BottomGroup left out, then a direct child of the
  // window.
  ScriptResult result =
      Play("click MainView/BottomGroup/_CoinBtn\nclick MainView/_CoinBtn\nclick MainView/_SettingBtn");
  ASSERT_TRUE(result.passed) << result.message;
  EXPECT_EQ(clicks, (std::vector<std::string>{"_CoinBtn", "_CoinBtn", "_SettingBtn"}));
  EXPECT_EQ(engine().GetTime().frameCount, 4) << "the frame after each click runs, so the game has seen it";
}

TEST_F(ScriptTest, TapClicksCountTimesGapSecondsApart) {
  ScriptResult result = Play("tap MainView/_CoinBtn 5 0.25\ntap MainView/_SettingBtn 2 0");
  ASSERT_TRUE(result.passed) << result.message;
  ASSERT_EQ(clicks.size(), 7u);
  // A gap of 0.25 seconds is 15 frames. The loop stays within the first five clicks, since the
  // sixth belongs to the next tap command.
  for (size_t i = 1; i < 5; ++i) EXPECT_NEAR(clickTimes[i] - clickTimes[i - 1], 0.25, 1e-9) << "tap " << i;
  EXPECT_NEAR(clickTimes[6] - clickTimes[5], 1.0 / 60, 1e-9) << "a gap shorter than a frame: a tap a frame";
}

TEST_F(ScriptTest, AClickThatAWindowBackgroundCatchesFailsAndNamesWhatCaughtIt) {
  OpenShop();
  // The click goes to whatever is on top at the coin's position, as a finger would, and the run
  // fails because that is not the object named.
  ScriptResult result = Play("expect-window ShopView\nclick MainView/_CoinBtn\nclick ShopView/_CloseBtn");
  EXPECT_FALSE(result.passed);
  EXPECT_EQ(result.ExitStatus(), 1);
  EXPECT_EQ(result.lineNumber, 2);
  EXPECT_NE(result.message.find("test.script:2: error: the click at"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("on \"MainView/_CoinBtn\" was caught by \"UIRoot/ShopView/WindowColliderBg(Cool)\""),
            std::string::npos)
      << result.message;
  EXPECT_NE(result.message.find("2 | click MainView/_CoinBtn"), std::string::npos) << result.message;
  EXPECT_EQ(clicks, (std::vector<std::string>{"WindowColliderBg(Cool)"})) << "the coin never heard it; the run stopped";

  clicks.clear();
  // The frame that runs after the click on _CloseBtn lets the destroyed shop go before the next
  // line looks for it.
  ScriptResult closed = Play("click ShopView/_CloseBtn\nexpect-no-window ShopView\nclick MainView/_CoinBtn");
  EXPECT_TRUE(closed.passed) << closed.message;
  EXPECT_EQ(clicks, (std::vector<std::string>{"_CloseBtn", "_CoinBtn"}));
}

TEST_F(ScriptTest, WhatCannotBeFoundOrClickedIsExplained) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"click ShopView/_CloseBtn", "no window \"ShopView\" is open (open: MainView)"},
      {"click MainView/_BuyBtn", "window \"MainView\" has no active object named \"_BuyBtn\""},
      {"click MainView/_HiddenBtn", "(\"UIRoot/MainView/_HiddenBtn\" is inactive)"},
      {"click MainView/BottomGroup/_BuyBtn", "\"MainView/BottomGroup\" has no child \"_BuyBtn\" (children: _CoinBtn)"},
      {"click MainView/_TitleLabel", "\"MainView/_TitleLabel\" has no collider"},
      {"expect-window ShopView", "no window \"ShopView\" is open (open: MainView)"},
      {"expect-no-window MainView", "window \"MainView\" is open"},
      {"screenshot shot.png", "no screen to take a screenshot of"},
  };
  for (const Case& c : cases) {
    ScriptResult result = Play(std::string("wait 0.1\n") + c.line + "\nclick MainView/_CoinBtn");
    EXPECT_FALSE(result.passed) << c.line;
    EXPECT_EQ(result.lineNumber, 2) << c.line;
    EXPECT_NE(result.message.find(c.problem), std::string::npos) << c.line << " → " << result.message;
  }
  EXPECT_TRUE(clicks.empty()) << "no command after a failed one runs";

  // Left until last because the change stays for later Play calls. A disabled collider gets its
  // own message, different from the one for an object with none.
  coin->GetComponent<gui::BoxCollider>()->SetEnabled(false);
  ScriptResult disabled = Play("click MainView/_CoinBtn");
  EXPECT_NE(disabled.message.find("its collider is disabled"), std::string::npos) << disabled.message;
}

TEST_F(ScriptTest, ScreenshotWritesTheFrameAsAPng) {
  auto window = render::Window::Open({.width = 270, .height = 480, .headless = true});
  testsupport::TempDir folder;
  std::filesystem::path file = folder.path() / "shots" / "main.png";
  ScriptResult result = Play("screenshot " + file.string(), window.get());
  // Play borrows the window as a plain pointer, so the owner above has to live until the run is
  // over.
  ASSERT_TRUE(result.passed) << result.message;
  std::optional<render::PixelImage> image = render::PixelImage::Load(file);
  ASSERT_TRUE(image) << "the folder is made as needed";
  EXPECT_EQ(image->Width(), 270);
  EXPECT_EQ(image->Height(), 480);
}

TEST_F(ScriptTest, QuitEndsTheScriptThere) {
  ScriptResult result = Play("click MainView/_SettingBtn\nquit\nclick MainView/_CoinBtn");
  EXPECT_TRUE(result.passed);
  EXPECT_TRUE(result.quit);
  // For a run that passes, the line number is that of the quit which ended it, not of a failure.
  EXPECT_EQ(result.lineNumber, 2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"_SettingBtn"}));
}

}  // namespace
