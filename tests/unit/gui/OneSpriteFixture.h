// A running engine whose assets are one SVG sprite written for the test (atlas "Test", sprite
// "Shape"), shown by one sprite widget under a root and a panel, drawn on a 540 × 960 offscreen
// window where a UI unit is half a pixel, y up from the window's centre.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

namespace guitest {

class OneSpriteTest : public ::testing::Test {
 protected:
  explicit OneSpriteTest(const std::string& svg) : harness(Settings(assets, svg)) {
    gui::RegisterGuiComponents();
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->AddComponent<gui::Root>();
    parent = engine::GameObject::Create("Panel", root);
    parent->AddComponent<gui::Panel>();
    sprite = engine::GameObject::Create("Shape", parent)->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Test");
    sprite->SetSpriteName("Shape");
  }
  void TearDown() override { harness.engine.reset(); }

  render::PixelImage Draw() {
    gui::Root::DrawFrame(*window, {0, 0, 0, 1});
    return window->GetCanvas().ReadPixels();
  }

  testsupport::TempDir assets;
  testsupport::EngineHarness harness;
  std::unique_ptr<render::Window> window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  engine::GameObject* parent = nullptr;
  gui::Sprite* sprite = nullptr;

 private:
  static engine::EngineSettings Settings(const testsupport::TempDir& assets, const std::string& svg) {
    std::filesystem::path atlas = assets.path() / "Atlas" / "Test";
    std::filesystem::create_directories(atlas);
    std::ofstream(atlas / "Shape.svg") << svg;
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }
};

}  // namespace guitest
