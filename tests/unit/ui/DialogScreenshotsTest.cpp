// Pictures of the common atlas and of the common dialogs in every language, written to
// ScreenshotDir() for a person to look at. The checks only make sure a frame was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Sprite.h"
#include "platform/render/Atlas.h"
#include "platform/render/PixelImage.h"
#include "state/CommonDataHandler.h"
#include "support/WindowFixture.h"
#include "ui/GameUIUtils.h"

namespace {

class DialogScreenshots : public testsupport::WindowTest {
 protected:
  // True when the saved frame has more than one colour in it.
  static bool HasContent(const std::filesystem::path& file) {
    auto image = render::PixelImage::Load(file);
    if (!image || image->Width() == 0) return false;
    const uint32_t first = image->Pixel(0, 0);
    for (int y = 0; y < image->Height(); y += 7)
      for (int x = 0; x < image->Width(); x += 7)
        if (image->Pixel(x, y) != first) return true;
    return false;
  }
};

TEST_F(DialogScreenshots, ContactSheetOfTheCommonAtlas) {
  auto atlas = render::Atlas::Find("Common");
  ASSERT_TRUE(atlas);
  engine::GameObject* sheet = engine::GameObject::Create("Sheet", uiRoot);
  sheet->AddComponent<gui::Panel>();
  auto* backdrop = engine::GameObject::Create("Backdrop", sheet)->AddComponent<gui::Sprite>();
  backdrop->SetAtlas("Common");
  backdrop->SetSpriteName("Panel");
  backdrop->SetType(gui::SpriteType::Sliced);
  backdrop->SetDimensions(1060, 1900);

  const auto names = atlas->SpriteNames();
  constexpr int kColumns = 5;
  constexpr float kCell = 200;
  for (size_t i = 0; i < names.size(); ++i) {
    const render::AtlasSprite* entry = atlas->FindSprite(names[i]);
    const float x = -400 + kCell * static_cast<float>(i % kColumns);
    const float y = 860 - 184 * static_cast<float>(i / kColumns);
    engine::GameObject* cell = engine::GameObject::Create(names[i], sheet);
    cell->SetLocalPosition({x, y - 70, 0});
    auto* sprite = cell->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Common");
    sprite->SetSpriteName(names[i]);
    sprite->SetPivot({0.5f, 0});
    sprite->SetDepth(2);
    const bool sliced = !entry->border.IsEmpty();
    sprite->SetType(sliced ? gui::SpriteType::Sliced : gui::SpriteType::Simple);
    // Sliced sprites are stretched wider than they are drawn, to show that the slicing holds.
    const float scale = std::min(1.0f, 130 / std::max(entry->size.x, entry->size.y));
    sprite->SetDimensions(sliced ? 190 : static_cast<int>(entry->size.x * scale),
                          static_cast<int>(entry->size.y * scale));
    auto* caption = engine::GameObject::Create("Caption", cell)->AddComponent<gui::Label>();
    caption->gameObject()->SetLocalPosition({0, -18, 0});
    caption->SetDimensions(216, 30);  // the longest name at full size; the names are short enough not to meet
    caption->SetFontSize(22);
    caption->SetColor({0.17f, 0.18f, 0.26f, 1});
    caption->SetDepth(3);
    caption->SetText(names[i]);
  }
  Step();
  const auto file = ScreenshotDir() / "CommonAtlas.png";
  ASSERT_TRUE(Shoot(file));
  EXPECT_TRUE(HasContent(file));
}

// Each dialog in each language at the reference size, and the settings window on a taller phone.
TEST_F(DialogScreenshots, TheDialogsInEveryLanguage) {
  CommonDataHandler::Instance().SetUserId("80412237");
  engine().App().version = "1.4.2";
  struct Shot {
    WindowID id;
    const char* language;
    int height;
  };
  std::vector<Shot> shots;
  for (WindowID id : {WindowID::SettingView, WindowID::WarningView, WindowID::LanguageSelectView})
    for (const char* language : {"English", "German", "French", "Japanese"}) shots.push_back({id, language, 1920});
  shots.push_back({WindowID::SettingView, "German", 2340});

  for (const Shot& shot : shots) {
    const std::string name =
        std::string(WindowIDText(shot.id)) + "_" + shot.language + "_" + std::to_string(shot.height);
    SCOPED_TRACE(name);
    gui::Localization::SetLanguage(shot.language);
    // The simulated phone has the screen the frame is drawn at, so the UI fills it.
    engine().App().screen = {1080, shot.height, 60};
    Show(shot.id);
    Run(0.5);
    const auto file = ScreenshotDir() / (name + ".png");
    ASSERT_TRUE(Shoot(file, 1080, shot.height));
    EXPECT_TRUE(HasContent(file));
    GameUIUtils::CloseWindow(shot.id);
    Step();
  }
}

}  // namespace
