/*
 * Builds the language window and turns a switch change into a language change. OnCreatWindow finds
 * the widgets, labels them through localization keys, switches on the current language and only
 * then listens for changes. Each later change runs OnToggleChange, which finds the switch that is
 * on, updates the controllers' lists and sends the message.
 */
#include "ui/LanguageSelectView.h"

#include <string>

#include "config/LocalizationController.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/PopupList.h"
#include "platform/gui/Toggle.h"
#include "ui/GameUIUtils.h"
#include "ui/GameUtility.h"
#include "ui/MessageManager.h"

// The range check also turns Max into null, since it equals kLanguageCount.
gui::Toggle* LanguageSelectView::LanguageToggle(LanguagesType language) const {
  const int index = static_cast<int>(language);
  return index >= 0 && index < kLanguageCount ? _Toggles[index].Get() : nullptr;
}

// Template: "_Toggles" holds one child per language, named like the language, each with a
// "NorLabel" (shown while off) and a "SelectLabel" (shown while on) somewhere below it.
void LanguageSelectView::OnCreatWindow() {
  _CloseBtn = FindWidget<gui::Button>("_CloseBtn");
  _TitleLabels = FindWidget<gui::Label>("_TitleLabels");
  if (_CloseBtn) _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::LanguageSelectView); });
  if (_TitleLabels) SetUILocalize(*_TitleLabels, std::string(UILocalizeKey::LanguageSelectView_Title));

  engine::GameObject* toggles = FindWidget("_Toggles");
  // Text that matches no known language falls back to English.
  const auto current = LanguagesTypeFromText(gui::Localization::language()).value_or(LanguagesType::English);
  for (int i = 0; i < kLanguageCount; ++i) {
    const std::string name(LanguagesTypeText(static_cast<LanguagesType>(i)));
    engine::GameObject* item = toggles ? toggles->FindChild(name) : nullptr;
    _Toggles[i] = item ? item->GetComponent<gui::Toggle>() : nullptr;
    if (!_Toggles[i]) {
      // Logged only if "_Toggles" itself exists; otherwise this line would repeat for each
      // language. A missing toggle leaves its slot and labels null, and the other languages still
      // work.
      if (toggles) engine::Log::Error("LanguageSelectView: the template has no toggle _Toggles/", name);
      continue;
    }
    // The key ends in the enum value, such as the prefix followed by 0 for the first language, so
    // reordering LanguagesType would mismatch the localized texts.
    const std::string key = std::string(UILocalizeKey::LanguageSelectView_Prefix) + std::to_string(i);
    _NorLabels[i] = GameUtility::FindPart<gui::Label>(*item, "NorLabel");
    _SelectLabels[i] = GameUtility::FindPart<gui::Label>(*item, "SelectLabel");
    if (_NorLabels[i]) SetUILocalize(*_NorLabels[i], key);
    if (_SelectLabels[i]) SetUILocalize(*_SelectLabels[i], key);
    _Toggles[i]->SetGroup(kToggleGroup);
    _Toggles[i]->SetValue(i == static_cast<int>(current));
  }
  // Hooked up in a second loop, after all initial values are set, so that opening the window does
  // not itself send a language change.
  for (auto& toggle : _Toggles)
    if (toggle) toggle->AddOnChange([this](bool) { OnToggleChange(); });
}

// Every report comes here; in a radio group the one switched off reports before the new one is
// on, so each choice sends exactly one message.
void LanguageSelectView::OnToggleChange() {
  for (int i = 0; i < kLanguageCount; ++i) {
    // Skips missing switches and those that are off, so a report that comes while none is on sends
    // nothing.
    if (!_Toggles[i] || !_Toggles[i]->value()) continue;
    const auto language = static_cast<LanguagesType>(i);
    // The lists must show the new language before the message goes out, so this order matters.
    SelectInList(language);
    MessageManager::Instance().SendMessage(MessageName::ChangeLanguageAction, {language});
  }
}

void LanguageSelectView::SelectInList(LanguagesType language) {
  // Without a running engine there is no scene to search, and the lists are left alone.
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  for (LocalizationController* controller : engine->FindObjectsOfType<LocalizationController>())
    if (gui::PopupList* list = controller->popupList().Get()) list->SetValue(std::string(LanguagesTypeText(language)));
}
