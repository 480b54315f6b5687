// SettingView: the settings window. Two switches (sound effects, music) that reach the sound
// manager, the player's id and the game's version, and the way to the language window.
// The switches report their value once when they start; that first report belongs to the
// opening of the window and must not be taken for a player's change (see isInit).
#pragma once

#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Button;
class Label;
class Toggle;
}  // namespace gui

class SettingView : public WindowBase {
 public:
  // True from the opening until the music switch has made its first report.
  bool IsInit() const { return isInit; }

  gui::Toggle* SoundToggle() const { return _SoundToggle.Get(); }
  gui::Toggle* MusicToggle() const { return _MusicToggle.Get(); }
  gui::Label* UserIDLabel() const { return _UserIDLabel.Get(); }
  gui::Label* VersionLabel() const { return _VersionLabel.Get(); }

 protected:
  void OnCreatWindow() override;

 private:
  void InitView();
  // Shows the current language's own name on the language button, after every render.
  void ShowLanguageName();
  void SoundToggleValueChange(bool value);
  void MusicToggleValueChange(bool value);

  engine::Handle<gui::Button> _CloseBtn;
  engine::Handle<gui::Button> _LanguageBtn;
  engine::Handle<gui::Toggle> _SoundToggle;
  engine::Handle<gui::Toggle> _MusicToggle;
  engine::Handle<gui::Label> _UserIDLabel;
  engine::Handle<gui::Label> _VersionLabel;
  engine::Handle<gui::Label> _LanguageLabel;
  bool isInit = false;
};
