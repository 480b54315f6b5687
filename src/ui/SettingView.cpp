#include "ui/SettingView.h"

#include <string>

#include "config/LanguagesType.h"
#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Toggle.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"
#include "ui/GameUIUtils.h"
#include "ui/SoundManager.h"

void SettingView::OnCreatWindow() {
  _CloseBtn = FindWidget<gui::Button>("_CloseBtn");
  _LanguageBtn = FindWidget<gui::Button>("_LanguageBtn");
  _SoundToggle = FindWidget<gui::Toggle>("_SoundToggle");
  _MusicToggle = FindWidget<gui::Toggle>("_MusicToggle");
  _UserIDLabel = FindWidget<gui::Label>("_UserIDLabel");
  _VersionLabel = FindWidget<gui::Label>("_VersionLabel");
  _LanguageLabel = FindWidget<gui::Label>("_LanguageLabel");

  if (_CloseBtn) _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::SettingView); });
  if (_LanguageBtn) _LanguageBtn->AddOnClick([] { GameUIUtils::ShowWindow(WindowID::LanguageSelectView); });
  InitView();
}

void SettingView::InitView() {
  isInit = true;
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (_SoundToggle) {
    _SoundToggle->SetValue(data.GameSourceState());
    _SoundToggle->AddOnChange([this](bool value) { SoundToggleValueChange(value); });
  }
  if (_MusicToggle) {
    _MusicToggle->SetValue(data.GameMusicState());
    _MusicToggle->AddOnChange([this](bool value) { MusicToggleValueChange(value); });
  }
  UserBasicInfo& user = UserBasicInfo::Instance();
  if (_UserIDLabel) SetUILocalize(*_UserIDLabel, std::string(UILocalizeKey::SettingView_uid), user.GetUID());
  if (_VersionLabel)
    SetUILocalize(*_VersionLabel, std::string(UILocalizeKey::SettingView_version), user.GetAppVersion());
  ShowLanguageName();
}

void SettingView::ShowLanguageName() {
  if (!_LanguageLabel) return;
  // Each language is listed under its own name, so the text follows the language in use rather
  // than the key: the step runs again after the re-render a change of language brings.
  auto nameKey = [] {
    auto current = LanguagesTypeFromText(gui::Localization::language()).value_or(LanguagesType::English);
    return std::string(UILocalizeKey::LanguageSelectView_Prefix) + std::to_string(static_cast<int>(current));
  };
  SetUILocalize(*_LanguageLabel, nameKey(),
                [nameKey](gui::Label& label) { label.SetText(gui::Localization::Get(nameKey())); });
}

// The sound switch starts first and its start-up report comes while isInit still holds.
void SettingView::SoundToggleValueChange(bool value) {
  if (isInit) return;
  SoundManager::Instance().ChangeSourceState(value);
}

// The music switch's start-up report ends the opening: from then on every report is the player's.
void SettingView::MusicToggleValueChange(bool value) {
  if (isInit) {
    isInit = false;
    return;
  }
  SoundManager::Instance().ChangeMusicState(value);
}
