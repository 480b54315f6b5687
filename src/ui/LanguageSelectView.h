// LanguageSelectView: the language window. One switch per offered language (index = the
// LanguagesType value), the one in use switched on; switching another on makes it the game's
// language at once (ChangeLanguageAction), every visible label follows, and the window stays
// open on the new language until its close button is pressed.
#pragma once

#include <array>

#include "config/LanguagesType.h"
#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Button;
class Label;
class Toggle;
}  // namespace gui

class LanguageSelectView : public WindowBase {
 public:
  static constexpr int kLanguageCount = static_cast<int>(LanguagesType::Max);
  // The switches' radio group; the window's id, so that no other window's group meets it.
  static constexpr int kToggleGroup = static_cast<int>(WindowID::LanguageSelectView);

  // The switch of a language, null outside the four.
  gui::Toggle* LanguageToggle(LanguagesType language) const;

 protected:
  void OnCreatWindow() override;

 private:
  void OnToggleChange();
  // The language list of the scene's localization controller learns the choice first, as the
  // controller expects (it stays silent for a value it already shows).
  static void SelectInList(LanguagesType language);

  engine::Handle<gui::Button> _CloseBtn;
  engine::Handle<gui::Label> _TitleLabels;
  std::array<engine::Handle<gui::Toggle>, kLanguageCount> _Toggles;
  std::array<engine::Handle<gui::Label>, kLanguageCount> _NorLabels;
  std::array<engine::Handle<gui::Label>, kLanguageCount> _SelectLabels;
};
