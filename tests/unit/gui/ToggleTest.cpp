// Toggles as the settings and language windows use them: a click flips the value and the
// change handlers hear it; the first report comes at the start, whatever the value; radio
// groups keep one toggle on; the looks follow the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Template.h"
#include "platform/gui/Toggle.h"
#include "unit/gui/GuiFixture.h"

namespace {

using engine::GameObject;

class ToggleTest : public guitest::GuiTest {
 protected:
  gui::Toggle* MakeToggle(const std::string& name, engine::Vec2 at, int group = 0) {
    gui::Toggle* toggle = MakeClickable(name, nullptr, 0, at)->gameObject()->AddComponent<gui::Toggle>();
    toggle->SetGroup(group);
    toggle->AddOnChange([this, name](bool on) { reports.push_back(name + (on ? " on" : " off")); });
    return toggle;
  }

  std::vector<std::string> reports;
};

TEST_F(ToggleTest, TheStartReportsTheValueOnceThenOnlyChangesAreReported) {
  gui::Toggle* music = MakeToggle("_MusicToggle", {0, 0});
  music->SetValue(true);  // set by the window before the toggle starts: taken silently
  EXPECT_TRUE(reports.empty());
  harness.Step();
  EXPECT_EQ(reports, (std::vector<std::string>{"_MusicToggle on"}));

  music->SetValue(true);
  EXPECT_EQ(reports.size(), 1u) << "no change, no report";
  gui::Pointer::ClickObject(*music->gameObject());
  EXPECT_FALSE(music->value());
  gui::Pointer::ClickObject(*music->gameObject());
  EXPECT_EQ(reports, (std::vector<std::string>{"_MusicToggle on", "_MusicToggle off", "_MusicToggle on"}));
}

TEST_F(ToggleTest, ARadioGroupTurnsTheOthersOffBeforeReportingTheNewOne) {
  std::vector<gui::Toggle*> languages = {MakeToggle("English", {0, 300}, 7), MakeToggle("German", {0, 100}, 7),
                                         MakeToggle("French", {0, -100}, 7)};
  languages[0]->SetValue(true);
  harness.Step();
  reports.clear();

  // The language window's handler, on every toggle, acts for each toggle that is on: when the
  // old one reports off, the new one must not be on yet, or the choice would be sent twice.
  std::vector<int> onAtReport;
  for (gui::Toggle* toggle : languages)
    toggle->AddOnChange([&](bool) {
      int on = 0;
      for (gui::Toggle* t : gui::Toggle::GroupMembers(7)) on += t->value() ? 1 : 0;
      onAtReport.push_back(on);
    });
  gui::Pointer::ClickObject(*languages[2]->gameObject());
  EXPECT_EQ(reports, (std::vector<std::string>{"English off", "French on"}));
  EXPECT_EQ(onAtReport, (std::vector<int>{0, 1}));

  gui::Pointer::ClickObject(*languages[2]->gameObject());
  EXPECT_TRUE(languages[2]->value()) << "the one on stays on";
  languages[2]->SetOptionCanBeNone(true);
  gui::Pointer::ClickObject(*languages[2]->gameObject());
  EXPECT_FALSE(languages[2]->value());
  EXPECT_EQ(reports.back(), "French off");
}

TEST_F(ToggleTest, TheLooksFollowTheValueThroughAlphaOrTheActiveFlag) {
  gui::Toggle* sound = MakeToggle("_SoundToggle", {0, 0});
  gui::Widget* check = MakeWidget("Check", sound->gameObject(), 1);
  GameObject* off = Object("OffMark", sound->gameObject());  // no widget: shown by activation
  sound->SetOnLook(check->gameObject());
  sound->SetOffLook(off);
  EXPECT_FLOAT_EQ(check->alpha(), 0);
  EXPECT_TRUE(off->activeSelf());

  sound->SetFadeDuration(0.2f);
  harness.Step();
  gui::Pointer::ClickObject(*sound->gameObject());
  EXPECT_FALSE(off->activeSelf());
  harness.Step(0.1);
  EXPECT_NEAR(check->alpha(), 0.5f, 1e-4f);
  harness.Step(0.1);
  EXPECT_FLOAT_EQ(check->alpha(), 1);
}

TEST_F(ToggleTest, TemplatesCarryTheValueTheGroupAndTheLooks) {
  auto window = engine::Template::Parse(R"({
    "name": "SettingView",
    "children": [{"name": "_SoundToggle", "components": [
      {"type": "Widget"}, {"type": "BoxCollider"},
      {"type": "Toggle", "fields": {"value": true, "group": 3, "onLook": "_SoundToggle/On"}}],
      "children": [{"name": "On", "components": [{"type": "Widget", "fields": {"color": "#FFFFFF00"}}]}]}]})");
  GameObject* view = engine::Instantiate(*window, rootObject);
  auto* toggle = view->FindChild("_SoundToggle")->GetComponent<gui::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->value());
  EXPECT_EQ(toggle->group(), 3);
  EXPECT_FLOAT_EQ(view->FindChild("_SoundToggle/On")->GetComponent<gui::Widget>()->alpha(), 1);
}

}  // namespace
