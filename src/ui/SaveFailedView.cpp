/*
 * Fills a window with a localized message about a failed save, putting the data folder at "{0}"
 * and the reason at "{1}". Creation finds the widgets, and each show then installs a render step
 * on the label. That step turns the last failure kept by the prefs into text through an
 * error-number lookup.
 */
#include "ui/SaveFailedView.h"

#include <cerrno>

#include "config/UILocalizeExtension.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localization.h"
#include "ui/GameUIUtils.h"
#include "ui/UICenterMasterManager.h"

namespace {

constexpr const char* kText = "Assets/Resources/Windows/SaveFailedView_Text";

// The errors a player can act on get words of their own; the rest show as the system says.
const char* ReasonKey(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "Assets/Resources/Windows/SaveFailedView_NoPermission";
    case EROFS: return "Assets/Resources/Windows/SaveFailedView_ReadOnly";
    case ENOSPC:
    case EDQUOT: return "Assets/Resources/Windows/SaveFailedView_DiskFull";
    default: return nullptr;
  }
}

// Works on its own copy and changes one occurrence: "{0} {0}" with "x" gives "x {0}". Text without
// the mark comes back unchanged.
std::string ReplaceFirst(std::string text, std::string_view mark, const std::string& by) {
  if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
  return text;
}

}  // namespace

bool SaveFailedView::Show() {
  if (!UICenterMasterManager::Instance()) return false;
  GameUIUtils::ShowWindow(WindowID::SaveFailedView);
  return true;
}

void SaveFailedView::OnCreatWindow() {
  _CloseBtn = FindWidget<gui::Button>("_CloseBtn");
  _MessageLabel = FindWidget<gui::Label>("_MessageLabel");
  if (_CloseBtn) _CloseBtn->AddOnClick([] { GameUIUtils::CloseWindow(WindowID::SaveFailedView); });
}

void SaveFailedView::OnShowWindow(ContextData) {
  if (!_MessageLabel) return;
  // The render step outlives this call, so it captures the folder by value. The reason is instead
  // read afresh at each render.
  const std::string folder = engine::Engine::Current().Prefs().FilePath().parent_path().string();
  // Rendered again at every change of language, the reason with it.
  SetUILocalize(*_MessageLabel, kText, [folder](gui::Label& label) {
    label.SetText(ReplaceFirst(ReplaceFirst(gui::Localization::Get(kText), "{0}", folder), "{1}", ReasonText()));
  });
}

std::string SaveFailedView::ReasonText() {
  const std::optional<engine::FileResult>& failure = engine::Engine::Current().Prefs().LastSaveFailure();
  if (!failure) return gui::Localization::Get("Assets/Resources/Windows/SaveFailedView_Unknown");
  // Errors without a key return null here and fall through to the system message, which does not
  // go through the localization table.
  if (const char* key = ReasonKey(failure->Error().value())) return gui::Localization::Get(key);
  return failure->Error().message();
}
