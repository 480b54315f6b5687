// Grey and normal looks of buy buttons: the grey material is made once and swapped in and out,
// the collider follows the state, and the custom sprite does the same with its own shader.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Sprite.h"
#include "support/EngineFixture.h"
#include "ui/CustomUISprite.h"
#include "ui/SpriteExtension.h"

namespace {

// The panel sits on the window and the button is a child of it, so a sprite on the button finds
// its panel by going up to the parent. The button starts bare: each test adds its own sprite, and
// a collider where one matters.
class SpriteStateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    window = engine::GameObject::Create("Window");
    panel = window->AddComponent<gui::Panel>();
    button = engine::GameObject::Create("BuyBtn", window);
    normal = std::make_shared<engine::Material>("UI/Sprite");
    normal->SetMainTexture("Atlas/Common");
  }
  engine::GameObject* window = nullptr;
  engine::GameObject* button = nullptr;
  gui::Panel* panel = nullptr;
  std::shared_ptr<engine::Material> normal;
};

TEST_F(SpriteStateTest, InactiveButtonIsGreyAndUnclickable) {
  auto* sprite = button->AddComponent<gui::Sprite>();
  sprite->SetMaterial(normal);
  auto* collider = button->AddComponent<gui::BoxCollider>();

  SpriteExtension::SetBtnState(*sprite, false);
  // Holding this shared pointer keeps the first grey material alive, so the later equality checks
  // can't be met by a new material made at a freed address.
  std::shared_ptr<engine::Material> grey = sprite->material();
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->shaderName(), "UI/Sprite/Gray");
  EXPECT_EQ(grey->mainTexture(), "Atlas/Common");
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(SpriteExtension::Of(*sprite)->isSetGray);
  EXPECT_EQ(SpriteExtension::Of(*sprite)->_ParentPanel, panel);
  EXPECT_TRUE(panel->enabled());  // refreshed, not left off

  SpriteExtension::SetBtnState(*sprite, false);
  EXPECT_EQ(sprite->material(), grey);  // made once per sprite

  SpriteExtension::SetBtnState(*sprite, true);
  EXPECT_EQ(sprite->material(), normal);
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(SpriteExtension::Of(*sprite)->isSetGray);

  // Greying again after a return to normal must bring back the same material, so going normal may
  // take it off the sprite but not discard it.
  SpriteExtension::SetBtnState(*sprite, false);
  EXPECT_EQ(sprite->material(), grey);
}

TEST_F(SpriteStateTest, TheButtonsIconsGreyAndComeBackWithIt) {
  auto* sprite = button->AddComponent<gui::Sprite>();
  sprite->SetAtlas("Common");
  // The icon is a child with its own sprite, and the state is set through the button's sprite
  // alone, so a grey icon shows that the change reaches down to children.
  auto* icon = engine::GameObject::Create("CoinIcon", button)->AddComponent<gui::Sprite>();
  icon->SetAtlas("Common");
  SpriteExtension::SetBtnState(*sprite, false);
  ASSERT_NE(icon->material(), nullptr);
  EXPECT_EQ(icon->material()->shaderName(), "UI/Sprite/Gray");
  SpriteExtension::SetBtnState(*sprite, true);
  EXPECT_EQ(icon->material(), nullptr);
}

TEST_F(SpriteStateTest, PlainSpriteGreysFromItsAtlasAndReturnsToNoMaterial) {
  auto* sprite = button->AddComponent<gui::Sprite>();
  sprite->SetAtlas("Common");

  SpriteExtension::SetBtnState(*sprite, false);  // no collider: only the look changes
  ASSERT_NE(sprite->material(), nullptr);
  // With no material to copy from, the texture takes the atlas name: Common, not Atlas/Common as
  // in the tests that set a material.
  EXPECT_EQ(sprite->material()->mainTexture(), "Common");

  SpriteExtension::SetNormal(*sprite);
  EXPECT_EQ(sprite->material(), nullptr);
}

TEST_F(SpriteStateTest, NormalBeforeGreyKeepsTheLook) {
  auto* sprite = button->AddComponent<gui::Sprite>();
  sprite->SetMaterial(normal);
  // Nothing was greyed, so no earlier look has been stored; writing back an empty one would wipe
  // the material the sprite already has.
  SpriteExtension::SetNormal(*sprite);
  EXPECT_EQ(sprite->material(), normal);
}

TEST_F(SpriteStateTest, CustomSpriteUsesItsOwnGreyShader) {
  auto* sprite = button->AddComponent<CustomUISprite>();
  sprite->SetMaterial(normal);

  sprite->SetGray();
  ASSERT_TRUE(sprite->IsGray());
  EXPECT_EQ(sprite->material(), sprite->_GrayMaterial);
  EXPECT_EQ(sprite->material()->shaderName(), "Custom/Gray");
  EXPECT_EQ(sprite->material()->mainTexture(), "Atlas/Common");
  auto grey = sprite->_GrayMaterial;
  sprite->SetGray();
  EXPECT_EQ(sprite->_GrayMaterial, grey);

  sprite->SetNormal();
  EXPECT_FALSE(sprite->IsGray());
  EXPECT_EQ(sprite->material(), normal);
  EXPECT_EQ(sprite->_ParentPanel, panel);
}

TEST_F(SpriteStateTest, CustomSpriteHidesByScale) {
  auto* sprite = button->AddComponent<CustomUISprite>();
  // Hiding is read from the scale, 0 on x and y, not from the object's active flag.
  sprite->SetVisible(false);
  EXPECT_EQ(button->localScale().x, 0);
  EXPECT_EQ(button->localScale().y, 0);
  sprite->SetVisible(true);
  EXPECT_EQ(button->localScale().x, 1);
  EXPECT_EQ(button->localScale().z, 1);
}

}  // namespace
