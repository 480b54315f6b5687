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
#include "ui/MessageManager.h"

namespace {

template <class T>
T* PartOf(engine::GameObject* object, std::string_view name) {
  T* part = object ? object->GetComponent<T>() : nullptr;
  if (!part) engine::Log::Error("LanguageSelectView: the template lacks ", name);
  return part;
}

}  // namespace

gui::Toggle* LanguageSelectView::LanguageToggle(LanguagesType language) const {
  const int index = static_cast<int>(language);
  return index >= 0 && index < kLanguageCount ? _Toggles[index].Get() : nullptr;
}

// Template: "_Toggles" holds one child per language, named like the language, each with a
// "NorLabel" (shown while off) and a "SelectLabel" (shown while on) somewhere below it.
void LanguageSelectView::OnCreatWindow() {
  auto find = [this](const std::string& name) -> engine::GameObject* {
    auto found = allObjects.find(name);
    return found != allObjects.end() ? found->second.Get() : nullptr;
  };
  _CloseBtn = PartOf<gui::Button>(find("_CloseBtn"), "_CloseBtn");
  _TitleLabels = PartOf<gui::Label>(find("_TitleLabels"), "_TitleLabels");
  if (_CloseBtn) _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::LanguageSelectView); });
  if (_TitleLabels) SetUILocalize(*_TitleLabels, std::string(UILocalizeKey::LanguageSelectView_Title));

  engine::GameObject* toggles = find("_Toggles");
  const auto current = LanguagesTypeFromText(gui::Localization::language()).value_or(LanguagesType::English);
  for (int i = 0; i < kLanguageCount; ++i) {
    const std::string name(LanguagesTypeText(static_cast<LanguagesType>(i)));
    engine::GameObject* item = toggles ? toggles->FindChild(name) : nullptr;
    _Toggles[i] = PartOf<gui::Toggle>(item, "_Toggles/" + name);
    if (!_Toggles[i]) continue;
    const std::string key = std::string(UILocalizeKey::LanguageSelectView_Prefix) + std::to_string(i);
    _NorLabels[i] = PartOf<gui::Label>(item->FindDescendant("NorLabel"), name + "/NorLabel");
    _SelectLabels[i] = PartOf<gui::Label>(item->FindDescendant("SelectLabel"), name + "/SelectLabel");
    if (_NorLabels[i]) SetUILocalize(*_NorLabels[i], key);
    if (_SelectLabels[i]) SetUILocalize(*_SelectLabels[i], key);
    _Toggles[i]->SetGroup(kToggleGroup);
    _Toggles[i]->SetValue(i == static_cast<int>(current));
  }
  for (auto& toggle : _Toggles)
    if (toggle) toggle->AddOnChange([this](bool) { OnToggleChange(); });
}

// Every report comes here; in a radio group the one switched off reports before the new one is
// on, so each choice sends exactly one message.
void LanguageSelectView::OnToggleChange() {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (!_Toggles[i] || !_Toggles[i]->value()) continue;
    const auto language = static_cast<LanguagesType>(i);
    SelectInList(language);
    MessageManager::Instance().SendMessage(MessageName::ChangeLanguageAction, {language});
  }
}

void LanguageSelectView::SelectInList(LanguagesType language) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  for (LocalizationController* controller : engine->FindObjectsOfType<LocalizationController>())
    if (gui::PopupList* list = controller->popupList().Get()) list->SetValue(std::string(LanguagesTypeText(language)));
}
