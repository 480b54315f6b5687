// Localize: keeps the Label on its object showing the text of a key in the current language.
// It renders when it becomes active, when its key or arguments change, and whenever the
// language changes: the key's text, with its format arguments put in ("{0}", "{1}", …), then
// its after-render step, which may change the label further (and runs again after every
// render, so that what it does survives a change of language). Without a key, the label's
// own text at the first render is taken as the key, as templates write it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace gui {

class Label;

class Localize : public engine::Component {
 public:
  // The label's Localize, added when it has none. One added so is given its key by the code
  // that asked for it: the label's text at that moment (a number, a sentence) is not taken as
  // a key.
  static Localize& Of(Label& label);

  const std::string& key() const { return key_; }
  void SetKey(std::string key);
  const std::vector<std::string>& formatArguments() const { return arguments_; }
  void SetFormatArguments(std::vector<std::string> arguments);
  // Replaces the step before; an empty one removes it.
  void SetAfterRender(std::function<void(Label&)> step);

  // Shows the key's text now; nothing without a label on the object.
  void Render();

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override { Render(); }

 private:
  void RenderIfActive();

  std::string key_;
  std::vector<std::string> arguments_;
  std::function<void(Label&)> afterRender_;
  bool rendering_ = false;  // a step that sets the key or itself does not render again inside
  bool takesTextAsKey_ = !addingFromCode_;
  inline static bool addingFromCode_ = false;
};

}  // namespace gui
