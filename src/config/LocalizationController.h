// LocalizationController: the scene component that owns the language list and the translation
// table. When it starts it ties its list to the toolkit's current language (choosing an item
// switches and stores the language and re-renders every label), merges the table into the
// toolkit's dictionary, and from then on follows ChangeLanguageAction on the bus.
#pragma once

#include <string>
#include <string_view>

#include "config/LanguagesType.h"
#include "platform/engine/Object.h"
#include "ui/ComponentBase.h"

namespace gui {
class PopupList;
}

class LocalizationController : public ComponentBase {
 public:
  static constexpr std::string_view kTablePath = "CSV/Localization/LocalizationDynamic";

  // Selects the language in the list when the list offers it, which switches the toolkit's
  // language; nothing (logged) when it does not.
  void ChangeLanguage(LanguagesType language);

  // The controller's language, or the list's value while it has none; writing sets both.
  std::string Language() const;
  void SetLanguage(std::string language);

  engine::Handle<gui::PopupList> popupList() const { return _popupList; }
  void SetPopupList(gui::PopupList* list);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnComponentInit() override;
  std::vector<MessageName> AddMessage() override;
  void HandleMessage(const MessageBody& message) override;

 private:
  engine::Handle<gui::PopupList> _popupList;
  std::string _language;
};
