// ClickListener: plain handlers for the pointer events of one object, set from code (a window
// binding its buttons). Get adds the listener to the object the first time. Each slot holds one
// handler; setting it again replaces the old one.
#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/PointerHandler.h"

namespace gui {

class ClickListener : public engine::Component, public PointerHandler {
 public:
  using ClickHandler = std::function<void(engine::GameObject&)>;
  using StateHandler = std::function<void(engine::GameObject&, bool)>;

  static ClickListener& Get(engine::GameObject& object);

  void SetOnClick(ClickHandler handler) { onClick_ = std::move(handler); }
  void SetOnPress(StateHandler handler) { onPress_ = std::move(handler); }
  void SetOnHover(StateHandler handler) { onHover_ = std::move(handler); }

 protected:
  void OnPointerClick() override;
  void OnPointerPress(bool isPressed) override;
  void OnPointerHover(bool isOver) override;

 private:
  ClickHandler onClick_;
  StateHandler onPress_;
  StateHandler onHover_;
};

}  // namespace gui
