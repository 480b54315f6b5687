// RewardHelperBase: one reward panel of the watch-video window. The window shows the panel of
// WatchVideoManager's current reward type and calls InitView on all six each time it opens.
// A panel's widgets are the objects of its own subtree named like its members ("TimeLabel",
// "WatchVideoBtn"); the panels repeat those names, so they are never looked up window-wide.
#pragma once

#include <functional>
#include <string>

#include "ads/RewardType.h"
#include "platform/engine/GameObject.h"
#include "ui/ComponentBase.h"
#include "ui/GameUtility.h"

namespace gui {
class Label;
}

class RewardHelperBase : public ComponentBase {
 public:
  // The reward this panel is about.
  virtual RewardType Type() const = 0;
  // Fills the labels and binds the buttons; safe to call again on every opening.
  virtual void InitView() = 0;
  virtual void BindClickEvent() = 0;

 protected:
  // The object of that name in this panel (the panel itself excluded); null, logged, if absent.
  engine::GameObject* Member(const std::string& name) const;
  // Its component T; null, logged, when the object or the component is missing.
  template <class T>
  T* MemberAs(const std::string& name) const {
    return GameUtility::FindPart<T>(*gameObject(), name);
  }
  // Binds a click on the member to `action`; the binding dies with the panel.
  template <class Helper>
  void BindClick(const std::string& name, void (Helper::*action)()) {
    engine::GameObject* button = Member(name);
    if (!button) return;
    engine::Handle<Helper> self(static_cast<Helper*>(this));
    BindOnClick(*button, [self, action] {
      if (self) (self.Get()->*action)();
    });
  }
  // Sets a plain (untranslated) text, when the label exists.
  void SetLabel(const std::string& name, std::string text) const;
  // Sets an amount whose label sits beside an "Icon" sibling, and centres the two together
  // on their parent: amounts run from "+5" to "+152.34K", and a fixed layout would leave the
  // short ones off to one side. The label must be pivoted on its left edge.
  void SetAmountLabel(const std::string& name, std::string text) const;

 private:
  static void BindOnClick(engine::GameObject& button, std::function<void()> action);
};
