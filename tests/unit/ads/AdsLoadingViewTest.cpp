/*
 * Tests the window that waits for a rewarded video by driving it frame by frame and counting what
 * it reports. Each test opens it with a loading model whose two callbacks raise counters, while
 * the fixture's fake ad state decides whether a video is ready and counts the checks. The outcomes
 * covered are a wrong context, a timeout, a video ready from the start, and the look in several
 * languages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdsLoadingView.h"
#include "ads/VideoLoadingModel.h"
#include "platform/gui/Label.h"
#include "support/WindowFixture.h"
#include "unit/ads/VideoFlowFixture.h"

namespace {

class AdsLoadingViewTest : public videoflowtest::VideoFlowTest<testsupport::WindowTest> {
 protected:
  // Opens the window with a context that counts what it is told.
  void Open() {
    auto model = std::make_shared<VideoLoadingModel>();
    model->OnRewardVideoCanShowNow = [this] { ++canShowNow; };
    model->OnRewardVideoLoadingFailure = [this] { ++failures; };
    Show(WindowID::AdsLoadingView, model);
  }
  bool Shown() { return GameUIUtils::HasShowWindow(WindowID::AdsLoadingView); }

  int canShowNow = 0;
  int failures = 0;
};

TEST_F(AdsLoadingViewTest, ShowingItWithoutALoadingModelIsAnError) {
  struct Case {
    std::shared_ptr<BaseWindowContextData> context;
    const char* message;
  };
  for (const Case& c :
       {Case{nullptr, "baseWindowContextData can not be null"},
        Case{std::make_shared<BaseWindowContextData>(), "baseWindowContextData is not a VideoLoadingModel"}}) {
    try {
      Show(WindowID::AdsLoadingView, c.context);
      // Reached only when the window opened without throwing; the error may come from the show
      // call or from the frame that Show runs.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const AdsLoadingView::ContextError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // Closes the window after the error and runs a frame, so the next case opens it afresh.
    GameUIUtils::CloseWindow(WindowID::AdsLoadingView);
    Step();
  }
}

TEST_F(AdsLoadingViewTest, ItPollsAboutEveryThreeTenthsOfASecondAndGivesUpAfterFourSeconds) {
  Open();
  ASSERT_TRUE(Shown());
  float opened = Now();
  // The 5 s bound ends the loop even if the window never closes; the time check below then fails.
  while (Shown() && Now() - opened < 5.0f) {
    EXPECT_EQ(failures, 0);
    Frame();
  }
  EXPECT_NEAR(Now() - opened, AdsLoadingView::TOTAL_CHECK_TIME, 0.05f);
  // 4 s / 0.3 s: twelve or thirteen polls on 60 Hz frames, and the last one.
  EXPECT_GE(ads.readyChecks, 12);
  // At 60 Hz, 0.3 s is 18 frames, or 19 if rounding leaves the sum just short: 4 s holds 13 or 12
  // such intervals, and the last check makes 14 or 13.
  EXPECT_LE(ads.readyChecks, 14);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(canShowNow, 0);
  Frames(1.0);
  EXPECT_EQ(failures, 1) << "told once";
}

TEST_F(AdsLoadingViewTest, AVideoAlreadyReadyIsReportedAtTheFirstCheckAndTheWindowCloses) {
  ads.ready = true;
  Open();
  Frames(0.2);
  EXPECT_EQ(canShowNow, 0) << "no check before 0.3 s";
  // Now 0.4 s in all, past the first check at 0.3 s but short of a second at 0.6 s.
  Frames(0.2);
  EXPECT_EQ(canShowNow, 1);
  EXPECT_FALSE(Shown());
  // Runs well past the 4 s limit, so a timeout still pending after the success would show up as a
  // failure.
  Frames(5.0);
  EXPECT_EQ(canShowNow, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(AdsLoadingViewTest, ScreenshotsInEveryLanguageAndBothScreenHeights) {
  Open();
  Frames(0.25);
  engine::GameObject* label = Find(WindowID::AdsLoadingView, "_LoadingLabel");
  ASSERT_NE(label, nullptr);
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    gui::Localization::SetLanguage(language);
    // The label is read only after a frame in the new language. The four frames of this loop add
    // under 0.07 s to the 0.25 s above, far from the 4 s at which the window would close.
    Step();
    std::string text = label->GetComponent<gui::Label>()->text();
    EXPECT_FALSE(text.empty()) << language;
    EXPECT_EQ(text.find("Assets/"), std::string::npos) << language << ": " << text;
    for (int height : {1920, 2340}) {
      auto file = ScreenshotDir() / ("AdsLoadingView_" + std::string(language) + "_" + std::to_string(height) + ".png");
      EXPECT_TRUE(Shoot(file, 1080, height)) << file;
    }
  }
}

}  // namespace
