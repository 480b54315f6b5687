/*
 * Puts text keys on labels through each label's gui::Localize. The public overloads all end in
 * Attach; those with format arguments go by way of AttachFormatted, which turns the arguments into
 * an after-render step.
 */
#include "config/UILocalizeExtension.h"

#include <utility>
#include <vector>

#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Localize.h"

namespace {

// An empty callback clears the step an earlier call left. The step goes in before the key, so a
// render of the new key can't run the old step.
void Attach(gui::Label& label, std::string key, std::function<void(gui::Label&)> afterRender) {
  gui::Localize& localize = gui::Localize::Of(label);
  localize.SetFormatArguments({});
  localize.SetAfterRender(std::move(afterRender));
  localize.SetKey(std::move(key));
  // Also when the key was already there (and even inactive), so the label is right at once.
  localize.Render();
}

// Formats the text looked up afresh at each render, not the label's own, so the placeholders are
// there again after a language change. formatKey is a copy because key is moved away.
void AttachFormatted(gui::Label& label, std::string key, std::vector<std::string> arguments) {
  std::string formatKey = key;
  Attach(label, std::move(key), [formatKey, arguments = std::move(arguments)](gui::Label& shown) {
    shown.SetText(gui::Localization::Format(gui::Localization::Get(formatKey), arguments));
  });
}

}  // namespace

void SetUILocalize(gui::Label& label, std::string key) { Attach(label, std::move(key), {}); }

void SetUILocalize(gui::Label& label, std::string key, std::string format0) {
  AttachFormatted(label, std::move(key), {std::move(format0)});
}

void SetUILocalize(gui::Label& label, std::string key, std::string format0, std::string format1) {
  AttachFormatted(label, std::move(key), {std::move(format0), std::move(format1)});
}

void SetUILocalize(gui::Label& label, std::string key, std::string format0, std::string format1, std::string format2) {
  AttachFormatted(label, std::move(key), {std::move(format0), std::move(format1), std::move(format2)});
}

void SetUILocalize(gui::Label& label, std::string key, std::function<void(gui::Label&)> afterRender) {
  Attach(label, std::move(key), std::move(afterRender));
}
