// SetUILocalize: puts a text key on a label. The label shows the key's text in the current
// language and is shown again, with the same key, whenever the language changes. The format
// variants put their arguments into "{0}" to "{2}" after every render, so the arguments
// survive a change of language; the callback variant runs its step after every render.
// Each call replaces what an earlier call set on the same label.
#pragma once

#include <functional>
#include <string>

namespace gui {
class Label;
}

void SetUILocalize(gui::Label& label, std::string key);
void SetUILocalize(gui::Label& label, std::string key, std::string format0);
void SetUILocalize(gui::Label& label, std::string key, std::string format0, std::string format1);
void SetUILocalize(gui::Label& label, std::string key, std::string format0, std::string format1, std::string format2);
void SetUILocalize(gui::Label& label, std::string key, std::function<void(gui::Label&)> afterRender);
