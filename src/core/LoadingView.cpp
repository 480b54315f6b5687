/*
 * Runs the splash from its first frame to the hand-over to the next window. Each update adds the
 * frame's time to one counter, and both the bar's fill and the percentage text are computed from
 * that counter. When it reaches loadingTime, the finishing step fills the bar, starts the sound
 * manager, opens the next window and closes the splash.
 */
#include "core/LoadingView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "config/UILocalizeExtension.h"
#include "config/UILocalizeKey.h"
#include "platform/engine/Time.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "platform/render/Atlas.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUIUtils.h"
#include "ui/SoundManager.h"

std::string LoadingView::PercentageText(float currentValue) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(currentValue / loadingTime * 100.0f));
  return text;
}

void LoadingView::VisitFields(engine::FieldVisitor& visitor) {
  WindowBase::VisitFields(visitor);
  visitor.Field("_LoadingBarSprite", _LoadingBarSprite);
  visitor.Field("_PercentageLabel", _PercentageLabel);
}

void LoadingView::OnCreatWindow() {
  // The template's references win; the objects of the fields' names stand in for them.
  if (!_LoadingBarSprite) _LoadingBarSprite = FindWidget<gui::Sprite>("_LoadingBarSprite");
  if (!_PercentageLabel) _PercentageLabel = FindWidget<gui::Label>("_PercentageLabel");
  // Measured before any fill is set, because SetBarFill overwrites the sprite's width and needs
  // the full one as its base.
  if (gui::Sprite* bar = _LoadingBarSprite.Get()) fullBarWidth_ = bar->width();
}

void LoadingView::SetBarFill(float amount) {
  gui::Sprite* bar = _LoadingBarSprite.Get();
  if (!bar) return;
  bar->SetFillAmount(amount);
  if (bar->type() != gui::SpriteType::Sliced) return;
  // A sliced bar shows the amount as its width, so that its rounded ends stay round; it never
  // gets narrower than its two end caps.
  const render::AtlasSprite* sprite = bar->GetAtlasSprite();
  int caps = sprite ? static_cast<int>(std::ceil(sprite->border.left + sprite->border.right)) : 0;
  // A bar 400 wide at half the loading time gets 400 * 0.5 = 200.
  int width = static_cast<int>(std::lround(static_cast<float>(fullBarWidth_) * bar->fillAmount()));
  bar->SetWidth(std::max(width, caps));
  // At zero the end caps alone would still show, so the bar stays transparent until there is
  // progress.
  bar->SetAlpha(amount > 0 ? 1.0f : 0.0f);
}

void LoadingView::OnShowWindow(ContextData) { ShowProgress(); }

void LoadingView::OnWindowUpdate() {
  if (_progressLoadEnd) return;
  currentValue_ += engine::Time::deltaTime();
  // A frame that overshoots goes to FinishLoading, so the text never passes 100.
  if (currentValue_ < loadingTime)
    ShowProgress();
  else
    FinishLoading();
}

void LoadingView::ShowProgress() {
  SetBarFill(currentValue_ / loadingTime);
  if (gui::Label* label = _PercentageLabel.Get())
    SetUILocalize(*label, std::string(UILocalizeKey::LoadingView_0), PercentageText(currentValue_));
}

void LoadingView::FinishLoading() {
  // Set first, so that later updates return early and the next window is opened only once.
  _progressLoadEnd = true;
  SetBarFill(1);
  if (gui::Label* label = _PercentageLabel.Get())
    SetUILocalize(*label, std::string(UILocalizeKey::LoadingView_0), "100");
  SoundManager::Instance().Init();
  if (CommonDataHandler::Instance().IsNewUser()) {
    GameUIUtils::ShowWindow(WindowID::RolesSelectView);
  } else {
    auto context = std::make_shared<BaseWindowContextData>();
    context->parameter[0] = false;  // the main window may offer the offline earnings
    GameUIUtils::ShowWindow(WindowID::MainView, std::move(context));
  }
  if (GameUIUtils::HasShowWindow(WindowID::LoadingView)) GameUIUtils::CloseWindow(WindowID::LoadingView);
}
