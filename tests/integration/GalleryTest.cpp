// The toolkit's gallery as a person and a script meet it: its frame is drawn (not blank, every
// label's text on screen, nothing missing from the atlas), its buttons and windows answer clicks
// through the real routing, and `idle-trainer --gallery --script` plays it end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "Script.h"
#include "ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Label.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

// Passed to every DrawFrame call in this fixture, so the backdrop cannot account for a difference
// between two frames.
constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};

// Runs the gallery inside the test process on the harness's engine and clock. Scripts act on the
// same live scene the test then draws and inspects, so the state one script leaves is where the
// next begins.
class GalleryTest : public ::testing::Test {
 protected:
  // The harness is a member, so its engine already exists when this body builds the gallery. The
  // pointer state is static and would otherwise carry over from an earlier test.
  GalleryTest() {
    gui::Pointer::Reset();
    gui::Gallery::Build();
  }
  void TearDown() override {
    // The engine goes first, while the fixture is still whole, and the pointer is reset after it,
    // so no pointer state from this scene reaches the next test.
    harness.engine.reset();
    gui::Pointer::Reset();
  }

  // Draws without advancing the clock: between two calls only what the test itself changed can
  // differ, which the label check depends on.
  render::PixelImage Draw(render::Window& window) {
    gui::Root::DrawFrame(window, kBackground);
    return window.GetCanvas().ReadPixels();
  }
  // Where a label's rectangle is in the output.
  static render::RectF PixelRect(const gui::Label& label) {
    // Maps the label's own coordinates to its root's, then to pixels. Units grow upwards and
    // pixels downwards, so the corner (xMin, yMax) becomes the top left and the height p1.y - p0.y
    // comes out positive.
    const engine::GameObject& object = *label.gameObject();
    const gui::Root* root = gui::Root::Of(object);
    gui::Affine2D toPixels = root->viewport().UnitsToPixels() * gui::Affine2D::Between(object, root->gameObject());
    gui::Rect r = label.localRect();
    engine::Vec2 p0 = toPixels.Apply({r.xMin, r.yMax}), p1 = toPixels.Apply({r.xMax, r.yMin});
    return {p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
  }
  // Pixels of the rectangle that differ between two frames.
  static int Changed(const render::RectF& rect, const render::PixelImage& a, const render::PixelImage& b) {
    if (rect.IsEmpty()) return 0;
    // Rounds outwards to whole pixels and clamps to the image. A rectangle from x 10.4 to 15.6
    // covers columns 10 to 15, and one reaching past the border never reads outside the frame.
    int x0 = std::max(0, static_cast<int>(std::floor(rect.x))), y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
    int x1 = std::min(a.Width(), static_cast<int>(std::ceil(rect.Right())));
    int y1 = std::min(a.Height(), static_cast<int>(std::ceil(rect.Bottom())));
    int changed = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) changed += a.Pixel(x, y) != b.Pixel(x, y) ? 1 : 0;
    return changed;
  }
  // Each label below the object, taken away, changes its own rectangle: its text was on screen.
  // A label that its panel clips away (a list's rows past the edge) changes nothing; one cut in
  // half by the edge is left alone.
  void ExpectEveryLabelDrawn(render::Window& window, const render::PixelImage& frame, const char* under,
                             size_t atLeast) {
    engine::GameObject* page = engine::GameObject::Find(under);
    ASSERT_NE(page, nullptr) << under;
    gui::DrawList order;
    // The draw list tells which layer each widget is drawn in, and with it the rectangle that
    // clips the widget.
    order.Build(false);
    std::map<const gui::Widget*, render::RectF> clips;
    for (const gui::DrawList::Layer* layer : order.Layers())
      for (const gui::DrawList::Item& item : layer->items) clips[item.widget] = layer->clip;

    std::vector<gui::Label*> labels = page->GetComponentsInChildren<gui::Label>();
    EXPECT_GE(labels.size(), atLeast) << under;
    for (gui::Label* label : labels) {
      render::RectF rect = PixelRect(*label);
      // A label absent from the draw list gets an empty clip, so it counts as wholly hidden.
      render::RectF visible = rect.Intersect(clips.count(label) ? clips[label] : render::RectF{});
      // The visible share of the label's area. A label of 100 by 20 cut to 100 by 15 gives 0.75
      // and must be drawn; cut to 100 by 10 it gives 0.5 and is not judged.
      float shown = visible.IsEmpty() ? 0 : visible.width * visible.height / (rect.width * rect.height);
      // Hidden for one frame, then shown again before the next label's turn. The caller's frame
      // thus stays a valid baseline for the whole loop, and differences never pile up.
      label->SetEnabled(false);
      int changed = Changed(visible, frame, Draw(window));
      label->SetEnabled(true);
      std::string what = label->gameObject()->Path() + " \"" + label->text() + "\"";
      // The margin between 0 and 0.6 is there because a half-cut label may show only the blank
      // part of its rectangle. More than 20 changed pixels asks for real glyphs rather than a
      // stray dot.
      if (shown > 0.6f) {
        EXPECT_GT(changed, 20) << what << " is not drawn";
      } else if (shown == 0) {
        EXPECT_EQ(changed, 0) << what << " shows outside its clip";
      }
    }
  }
  // The text is parsed as a whole before the runner starts. Each call makes a new runner on the
  // same engine and clock, so windows opened by one script are still open for the next.
  ScriptResult Play(const std::string& text) {
    ScriptRunner runner(*harness.engine, *harness.clock);
    return runner.Run(Script::Parse(text, "gallery.script"));
  }
  // Returns what the label has printed, not the text it was given. A wrong path yields a readable
  // placeholder, so the comparison fails with the path instead of crashing.
  std::string PrintedText(const char* path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    return object ? object->GetComponent<gui::Label>()->printedText() : "(no " + std::string(path) + ")";
  }

  testsupport::EngineHarness harness;  // the repository's assets
};

TEST_F(GalleryTest, BothPagesAreFullOfColourAndEveryLabelIsDrawn) {
  // Installed before the first step and draw, so that errors logged while either page is drawn are
  // among the records checked at the end.
  engine::LogCapture log;
  auto window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  harness.Step();
  render::PixelImage frame = Draw(*window);

  // Counts the pixels of each colour. Many distinct colours rule out a flat frame, and the
  // commonest one must stay under half: at 540 by 960 that is 259,200 of 518,400 pixels.
  std::map<uint32_t, int> colours;
  for (uint32_t pixel : frame.Pixels()) ++colours[pixel];
  int commonest =
      std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->second;
  EXPECT_GT(colours.size(), 500u) << "gradients, art and text, not a blank frame";
  EXPECT_LT(commonest, frame.Width() * frame.Height() / 2) << "no colour (not even the cards' white) covers half";

  ExpectEveryLabelDrawn(*window, frame, "UIRoot/Gallery/BasicsPage", 25);
  ExpectEveryLabelDrawn(*window, frame, "UIRoot/Gallery/Header", 2);
  ExpectEveryLabelDrawn(*window, frame, "UIRoot/Gallery/Tabs", 2);

  // The second page, once its tab is clicked and its typewriter has typed for a while.
  ASSERT_TRUE(Play("click Gallery/MoreTab\nwait 3").passed);
  // The page has changed, so the old frame is no use as a baseline. It is taken again at the
  // clock's present position, where the typewriter stands still between draws.
  frame = Draw(*window);
  ExpectEveryLabelDrawn(*window, frame, "UIRoot/Gallery/MorePage", 20);
  for (const engine::LogRecord& record : log.Records())
    EXPECT_NE(record.level, engine::LogLevel::Error) << record.text << " (missing art or fonts?)";
}

TEST_F(GalleryTest, ItsButtonsAndWindowsAnswerClicksThroughTheRouting) {
  // One click and two taps make the three the label has to report.
  ScriptResult taps = Play("expect-window Gallery\nclick Gallery/TapCoin\ntap Gallery/TapCoin 2 0.1");
  ASSERT_TRUE(taps.passed) << taps.message;
  EXPECT_EQ(PrintedText("UIRoot/Gallery/BasicsPage/Buttons/TapCountLabel"), "Tapped 3 times")
      << "the click listener's label";

  // A disabled button must fail the script with the reason, not swallow the click in silence.
  ScriptResult locked = Play("click Gallery/LockedBtn");
  EXPECT_NE(locked.message.find("\"Gallery/LockedBtn\" cannot be clicked now: its collider is disabled"),
            std::string::npos)
      << locked.message;

  ScriptResult blocked = Play(
      "expect-no-window GalleryPopup\nclick Gallery/OpenPopupBtn\n"
      "expect-window GalleryPopup\nclick Gallery/PlayBtn");
  EXPECT_FALSE(blocked.passed);
  EXPECT_EQ(blocked.lineNumber, 4);
  EXPECT_NE(blocked.message.find("was caught by \"UIRoot/GalleryPopup/Background\""), std::string::npos)
      << blocked.message;

  // Carries on with the popup left open above; once it is closed, the click on PlayBtn gets
  // through.
  ScriptResult closed = Play("click GalleryPopup/CloseBtn\nexpect-no-window GalleryPopup\nclick Gallery/PlayBtn");
  EXPECT_TRUE(closed.passed) << closed.message;

  // Windows that widgets open at run time are windows too: the popup list's items.
  ScriptResult language = Play(
      "click Gallery/MoreTab\nclick Gallery/LanguageList\nexpect-window PopupList(Items)\n"
      "click PopupList(Items)/Japanese\nexpect-no-window PopupList(Items)");
  EXPECT_TRUE(language.passed) << language.message;
  EXPECT_EQ(PrintedText("UIRoot/Gallery/MorePage/Toggles/GreetingLabel"), "今日もトレーニングしよう！");
}

// --- through the executable

using testsupport::Outcome;
using testsupport::RunGame;

// Plays scripts through the real executable in a folder of its own, so exit status, messages and
// files are judged as a caller of the program sees them.
class GalleryScriptTest : public ::testing::Test {
 protected:
  // The stream closes with this statement, so the script is on disk before the game is started
  // with the returned path.
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(folder.path() / name) << text;
    return (folder.path() / name).string();
  }
  Outcome Play(const std::string& scriptFile) {
    return testsupport::PlayScriptFile(folder.path(), scriptFile, "--gallery");
  }

  testsupport::TempDir folder;
};

TEST_F(GalleryScriptTest, APassingScriptExitsCleanlyAndLeavesItsScreenshots) {
  // Nothing in the test creates the shots folder, so the image can be there only if the run makes
  // the folder too.
  std::string shot = (folder.path() / "shots" / "popup.png").string();
  Outcome run = Play(Write("tour.script",
                           "# a tour of the gallery\n"
                           "expect-window Gallery\n"
                           "tap Gallery/TapCoin 3 0.2\n"
                           "click Gallery/OpenPopupBtn\n"
                           "expect-window GalleryPopup\n"
                           "screenshot " +
                               shot +
                               "\n"
                               "click GalleryPopup/CloseBtn\n"
                               "expect-no-window GalleryPopup\n"));
  // The script has no quit: reaching its last line is enough to end the run with status 0.
  EXPECT_EQ(run.status, 0) << run.output;
  std::optional<render::PixelImage> image = render::PixelImage::Load(shot);
  ASSERT_TRUE(image) << run.output;
  EXPECT_EQ(image->Width(), 540);
  EXPECT_EQ(image->Height(), 960);
  // Column 270 is the middle of the 540 pixels. Row 480 is the centre of the screen, where the
  // popup is, and row 100 lies near the top.
  EXPECT_NE(image->Pixel(270, 100), image->Pixel(270, 480)) << "the popup over the gallery, not a blank frame";
}

TEST_F(GalleryScriptTest, AFailingLineEndsTheRunWithItsPlaceAndStatusOne) {
  Outcome blocked = Play(Write("blocked.script", "click Gallery/OpenPopupBtn\nclick Gallery/PlayBtn\nquit\n"));
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.output.find("blocked.script:2: error: the click at"), std::string::npos) << blocked.output;
  EXPECT_NE(blocked.output.find("caught by \"UIRoot/GalleryPopup/Background\""), std::string::npos) << blocked.output;
  EXPECT_NE(blocked.output.find("2 | click Gallery/PlayBtn"), std::string::npos) << blocked.output;

  Outcome missing = Play(Write("missing.script", "expect-window ShopView\n"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("no window \"ShopView\" is open (open: Gallery)"), std::string::npos) << missing.output;

  // Every line is read before the first one runs: the screenshot of line 1 is never taken.
  std::string shot = (folder.path() / "early.png").string();
  // The first line is valid and would write the image if lines were run as they are read.
  Outcome typo = Play(Write("typo.script", "screenshot " + shot + "\nwiat 1\n"));
  EXPECT_EQ(typo.status, 1);
  EXPECT_NE(typo.output.find("typo.script:2: error: unknown command 'wiat'"), std::string::npos) << typo.output;
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(GalleryCommandLineTest, TheHelpListsTheScriptAndGalleryOptions) {
  Outcome help = RunGame("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--script"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--gallery"), std::string::npos) << help.output;
  // Status 2 sets bad input apart from status 1, which a script that fails while being read or
  // played gives.
  EXPECT_EQ(RunGame("--headless --script /nonexistent/x.script").status, 2) << "a missing script is bad input";
}

}  // namespace
