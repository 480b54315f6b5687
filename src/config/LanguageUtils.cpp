/*
 * Maps the system language name to a game language and announces it as a message, with the
 * IsInitLanguage flag in CommonDataHandler making later calls return at once.
 */
#include "config/LanguageUtils.h"

#include "config/LanguageHelper.h"
#include "state/CommonDataHandler.h"
#include "ui/MessageManager.h"

void LanguageUtils::SetLanguage() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (data.IsInitLanguage()) return;
  LanguagesType language = LanguageOfSystemLanguage(LanguageHelper::SystemLanguage());
  MessageManager::Instance().SendMessage(MessageName::ChangeLanguageAction, {language});
  // Set only after the send returns, so if the send throws, the next call tries again.
  data.SetIsInitLanguage(true);
}

LanguagesType LanguageUtils::LanguageOfSystemLanguage(std::string_view systemLanguage) {
  // German devices start in German: the table carries full German texts.
  if (systemLanguage == "French") return LanguagesType::French;
  if (systemLanguage == "Japanese") return LanguagesType::Japanese;
  if (systemLanguage == "German") return LanguagesType::German;
  return LanguagesType::English;
}
