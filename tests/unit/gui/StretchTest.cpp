// Stretch sizes a widget to the root's visible area (a window's background on any shape of
// screen), to another widget, or keeping its own shape.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Root.h"
#include "platform/gui/Stretch.h"
#include "platform/gui/Widget.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// A device screen of its own size, a root and a widget to stretch.
struct Screen {
  explicit Screen(int width, int height) : harness(Settings(width, height)) {
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<gui::Root>();
    GameObject* bg = GameObject::Create("WindowColliderBg(Cool)", rootObject);
    widget = bg->AddComponent<gui::Widget>();
    stretch = bg->AddComponent<gui::Stretch>();
  }
  static engine::EngineSettings Settings(int width, int height) {
    engine::EngineSettings settings;
    settings.app.screen = {width, height, 60};
    return settings;
  }
  testsupport::EngineHarness harness;
  gui::Widget* widget = nullptr;
  gui::Stretch* stretch = nullptr;
};

TEST(StretchTest, ABackgroundCoversTheVisibleAreaOfAnyScreen) {
  struct Case {
    int screenWidth, screenHeight;
    int width, height;  // at 1.5 × 1.5 of the visible area
  };
  // The reference shape, a taller phone (1080 × 2340: the area grows to 2340 units tall) and a
  // wider tablet (1536 × 2048: 1440 units wide).
  for (Case c : {Case{1080, 1920, 1620, 2880}, Case{1080, 2340, 1620, 3510}, Case{1536, 2048, 2160, 2880}}) {
    Screen screen(c.screenWidth, c.screenHeight);
    screen.stretch->SetRelativeSize({1.5f, 1.5f});
    screen.harness.Step();
    EXPECT_EQ(screen.widget->width(), c.width) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(screen.widget->height(), c.height) << c.screenWidth << "x" << c.screenHeight;
  }
}

TEST(StretchTest, ScaledParentsContainersPaddingAndKeptShapes) {
  Screen screen(1080, 1920);
  GameObject* bg = screen.widget->gameObject();
  GameObject* window = GameObject::Create("Window", bg->Parent());
  window->SetLocalScale({0.5f, 0.5f, 1});
  bg->SetParent(window, false);
  screen.stretch->Apply();
  EXPECT_EQ(screen.widget->width(), 2160) << "half-scale parent: twice the units";

  gui::Widget* box = GameObject::Create("Box", bg->Parent()->Parent())->AddComponent<gui::Widget>();
  box->SetDimensions(400, 300);
  screen.stretch->SetContainer(box);
  screen.stretch->SetBorderPadding({20, 10});
  screen.stretch->Apply();
  EXPECT_EQ(screen.widget->width(), 780);
  EXPECT_EQ(screen.widget->height(), 590);

  // A 2 : 1 picture keeps its shape: covering a 400 × 300 box, or fitting inside it.
  Screen picture(1080, 1920);
  picture.widget->SetDimensions(200, 100);
  gui::Widget* frame = GameObject::Create("Frame", picture.widget->gameObject()->Parent())->AddComponent<gui::Widget>();
  frame->SetDimensions(400, 300);
  picture.stretch->SetContainer(frame);
  picture.stretch->SetStyle(gui::StretchStyle::FillKeepingRatio);
  picture.stretch->Apply();
  EXPECT_EQ(picture.widget->width(), 600);
  EXPECT_EQ(picture.widget->height(), 300);
  picture.stretch->SetStyle(gui::StretchStyle::FitInternalKeepingRatio);
  picture.stretch->Apply();
  EXPECT_EQ(picture.widget->width(), 400);
  EXPECT_EQ(picture.widget->height(), 200);
}

}  // namespace
