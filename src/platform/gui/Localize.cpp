/*
 * Writes the looked-up text of a key, with its format arguments put in, to the Label on the same
 * object. Each setter stores its value and renders at once when the component is active; otherwise
 * the value waits for OnEnable.
 */
#include "platform/gui/Localize.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"

namespace gui {

Localize& Localize::Of(Label& label) {
  engine::GameObject& object = *label.gameObject();
  if (Localize* localize = object.GetComponent<Localize>()) return *localize;
  // Must be set before AddComponent, because takesTextAsKey_ reads it while the new component is
  // constructed. Reset clears it on every way out, so components added later by other means still
  // take their label's text.
  addingFromCode_ = true;
  struct Reset {
    ~Reset() { addingFromCode_ = false; }
  } reset;
  return *object.AddComponent<Localize>();
}

void Localize::SetKey(std::string key) {
  key_ = std::move(key);
  RenderIfActive();
}

void Localize::SetFormatArguments(std::vector<std::string> arguments) {
  arguments_ = std::move(arguments);
  RenderIfActive();
}

void Localize::SetAfterRender(std::function<void(Label&)> step) {
  afterRender_ = std::move(step);
  RenderIfActive();
}

void Localize::RenderIfActive() {
  if (isActiveAndEnabled()) Render();
}

void Localize::Render() {
  Label* label = gameObject() ? gameObject()->GetComponent<Label>() : nullptr;
  if (!label || rendering_) return;
  rendering_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{rendering_};
  // Happens once for a label with text, since the key is no longer empty afterwards.
  if (key_.empty() && takesTextAsKey_) key_ = label->text();
  if (!key_.empty()) {
    std::string text = Localization::Get(key_);
    label->SetText(arguments_.empty() ? std::move(text) : Localization::Format(text, arguments_));
  }
  if (afterRender_) afterRender_(*label);
}

void Localize::VisitFields(engine::FieldVisitor& v) {
  v.Field("key", key_);
  v.Field("formatArguments", arguments_);
}

}  // namespace gui
