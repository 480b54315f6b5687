// A running engine whose assets are the test fixtures, with the toolkit registered, one root,
// and helpers to build small UI trees in a line each. The pointer starts fresh in every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/gui/Widget.h"
#include "support/EngineFixture.h"

namespace guitest {

inline engine::EngineSettings FixtureSettings() {
  engine::EngineSettings settings;
  settings.app.assetsPath = std::string(IT_TEST_FIXTURES_DIR) + "/assets";
  return settings;
}

class GuiTest : public ::testing::Test {
 protected:
  GuiTest() : harness(FixtureSettings()) {
    gui::RegisterGuiComponents();
    gui::Pointer::Reset();
    rootObject = engine::GameObject::Create("UIRoot");
    root = rootObject->AddComponent<gui::Root>();
  }
  void TearDown() override {
    harness.engine.reset();
    gui::Pointer::Reset();
  }

  engine::GameObject* Object(const std::string& name, engine::GameObject* parent, engine::Vec2 position = {}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent : rootObject);
    object->SetLocalPosition({position.x, position.y, 0});
    return object;
  }
  gui::Panel* MakePanel(const std::string& name, int sortingOrder, int depth, engine::GameObject* parent = nullptr) {
    gui::Panel* panel = Object(name, parent)->AddComponent<gui::Panel>();
    panel->SetSortingOrder(sortingOrder);
    panel->SetDepth(depth);
    return panel;
  }
  template <class W = gui::Widget>
  W* MakeWidget(const std::string& name, engine::GameObject* parent, int depth, engine::Vec2 position = {},
                engine::Vec2 size = {100, 100}) {
    W* widget = Object(name, parent, position)->template AddComponent<W>();
    widget->SetDepth(depth);
    widget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return widget;
  }
  // A widget with a collider sized to it.
  template <class W = gui::Widget>
  W* MakeClickable(const std::string& name, engine::GameObject* parent, int depth, engine::Vec2 position = {},
                   engine::Vec2 size = {100, 100}) {
    W* widget = MakeWidget<W>(name, parent, depth, position, size);
    widget->gameObject()->template AddComponent<gui::BoxCollider>();
    return widget;
  }
  // Where a UI point (units from the screen's centre, y up) is in the output.
  engine::Vec2 Pixel(engine::Vec2 units) const { return root->viewport().ToPixels(units); }

  testsupport::EngineHarness harness;
  engine::GameObject* rootObject = nullptr;
  gui::Root* root = nullptr;
};

}  // namespace guitest
