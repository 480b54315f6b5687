// The clock warning: it shows its text in the player's language, blocks what is behind it, and
// its one button closes it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "support/WindowFixture.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"
#include "ui/WarningView.h"

namespace {

class WarningViewTest : public testsupport::WindowTest {};

TEST_F(WarningViewTest, ItsButtonClosesItAndAClickBesideItDoesNot) {
  std::vector<WindowID> closed;
  MessageManager::Instance().RegisterMessage(
      MessageName::OnWindowClose,
      MessageDelegate::FromCallable([&](const MessageBody& body) { closed.push_back(body.ParamAs<WindowID>(0)); }));
  Show(WindowID::WarningView);
  ASSERT_TRUE(Window<WarningView>(WindowID::WarningView));

  // The dimmed background takes the click and nothing happens.
  ASSERT_TRUE(Click(*Find(WindowID::WarningView, "WindowColliderBg(Cool)")));
  EXPECT_TRUE(GameUIUtils::HasShowWindow(WindowID::WarningView));

  ASSERT_TRUE(Click(*Find(WindowID::WarningView, "_CloseBtn")));
  EXPECT_FALSE(GameUIUtils::HasShowWindow(WindowID::WarningView));
  EXPECT_EQ(closed, std::vector<WindowID>{WindowID::WarningView});
}

TEST_F(WarningViewTest, TheMessageIsInThePlayersLanguage) {
  gui::Localization::SetLanguage("French");
  Show(WindowID::WarningView);
  auto* message = Find(WindowID::WarningView, "_MessageLabel")->GetComponent<gui::Label>();
  EXPECT_EQ(message->text(), gui::Localization::Get("Assets/Resources/Windows/WarningView_Text", "French"));
  EXPECT_NE(message->text().find("horloge"), std::string::npos);
}

}  // namespace
