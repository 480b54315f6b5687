#include "config/LocalizationController.h"

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/gui/Localization.h"
#include "platform/gui/PopupList.h"

void LocalizationController::ChangeLanguage(LanguagesType language) {
  std::string name(LanguagesTypeText(language));
  gui::PopupList* list = _popupList.Get();
  if (!list || std::find(list->items().begin(), list->items().end(), name) == list->items().end()) {
    engine::Log::Warning("LocalizationController: the language list does not offer ", name);
    return;
  }
  list->SetValue(name);
  // The list stays silent when it already shows the name (the language window sets it before
  // it sends the message), so the toolkit is told directly as well; it ignores a non-change.
  gui::Localization::SetLanguage(name);
}

std::string LocalizationController::Language() const {
  if (!_language.empty()) return _language;
  gui::PopupList* list = _popupList.Get();
  return list ? list->value() : std::string();
}

void LocalizationController::SetLanguage(std::string language) {
  _language = language;
  if (gui::PopupList* list = _popupList.Get()) list->SetValue(std::move(language));
}

void LocalizationController::SetPopupList(gui::PopupList* list) { _popupList = list; }

void LocalizationController::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_popupList", _popupList);
  visitor.Field("_language", _language);
}

void LocalizationController::OnComponentInit() {
  if (gui::PopupList* list = _popupList.Get()) {
    // The list opens on the language in use, without announcing it as a change.
    std::string current = gui::Localization::language();
    if (std::find(list->items().begin(), list->items().end(), current) != list->items().end()) list->SetValue(current);
    list->AddOnChange([](const std::string& value) { gui::Localization::SetLanguage(value); });
  }
  gui::Localization::LoadCsvResource(kTablePath);
}

std::vector<MessageName> LocalizationController::AddMessage() {
  messageList.push_back(MessageName::ChangeLanguageAction);
  return messageList;
}

void LocalizationController::HandleMessage(const MessageBody& message) {
  if (message.name == MessageName::ChangeLanguageAction) ChangeLanguage(message.ParamAs<LanguagesType>(0));
}
