/*
 * Drives the quiz window in two stages. OnShowWindow takes the question id and InitView loads its
 * row, sets the portrait and starts the typed question with both choices hidden. When the
 * typewriter finishes, OnTypeWriteEffectEnd picks the text or picture choice, fills it from the
 * row kept in questionConfig and starts the fade. An unusable id or an unknown question logs an
 * error and closes the window.
 */
#include "core/AnswerView.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ads/WatchVideoManager.h"
#include "config/UILocalizeExtension.h"
#include "core/AnswerComponent.h"
#include "core/QuestionManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Label.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Typewriter.h"
#include "platform/gui/Widget.h"
#include "state/CommonDataHandler.h"
#include "ui/GameUIUtils.h"

namespace {

// Ten steps of addValue 0.1 take the alpha from 0 to 1, with 0.1 seconds after each, about one
// second in all.
constexpr int kFadeSteps = 10;

}  // namespace

void AnswerView::VisitFields(engine::FieldVisitor& v) {
  WindowBase::VisitFields(v);
  v.Field("_CloseBtn", _CloseBtn);
  v.Field("_PersonIcon", _PersonIcon);
  v.Field("_QuestionLabel", _QuestionLabel);
  v.Field("_AnswerUIWidget", _AnswerUIWidget);
  v.Field("_TextChoice", _TextChoice);
  v.Field("_PictureChoice", _PictureChoice);
}

const char* AnswerView::PortraitSpriteName(bool isMaleCharacter) {
  return isMaleCharacter ? "icon_male" : "icon_female";
}

// Turns "Ready# set# go" into "Ready, set, go"; text without a '#' comes back unchanged.
std::string AnswerView::QuestionText(std::string text) {
  std::replace(text.begin(), text.end(), '#', ',');
  return text;
}

void AnswerView::OnCreatWindow() {
  engine::Handle<AnswerView> self(this);
  if (_CloseBtn)
    gui::ClickListener::Get(*_CloseBtn).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnCloseBtnClick();
    });
  else
    engine::Log::Error("AnswerView: the template has no _CloseBtn");
  // Looked up once here and kept, since InitView restarts it for the question. Without it the
  // finish callback is never bound, so the answers don't appear by themselves.
  typewriter = _QuestionLabel ? _QuestionLabel->gameObject()->GetComponent<gui::Typewriter>() : nullptr;
  if (typewriter)
    typewriter->AddOnFinished([self] {
      if (self) self->OnTypeWriteEffectEnd();
    });
  else
    engine::Log::Error("AnswerView: _QuestionLabel has no Typewriter");
}

void AnswerView::OnShowWindow(ContextData contextData) {
  // Missing context data and a parameter that doesn't read as int64_t both give null and end in
  // the same error path.
  const int64_t* id = contextData ? contextData->parameter[0].TryAs<int64_t>() : nullptr;
  if (!id) {
    engine::Log::Error("AnswerView: shown without a question id in parameter[0]");
    GameUIUtils::CloseWindow(WindowID::AnswerView);
    return;
  }
  InitView(static_cast<int>(*id));
}

void AnswerView::InitView(int id) {
  questionId = id;
  const QuestionConfigCSVAutoModel* row = QuestionManager::Instance().FindQuestionConfig(id);
  if (!row) {
    engine::Log::Error("AnswerView: there is no question ", id);
    GameUIUtils::CloseWindow(WindowID::AnswerView);
    return;
  }
  // Kept as a copy because the answers are filled from it only later, when the typing ends.
  questionConfig = *row;
  if (_PersonIcon) _PersonIcon->SetSpriteName(PortraitSpriteName(CommonDataHandler::Instance().IsMaleCharacter()));
  if (_QuestionLabel) {
    // The label stays hidden while its text changes and the typewriter is rewound, so the full
    // question doesn't flash up before it is typed.
    engine::Handle<engine::GameObject> label(_QuestionLabel->gameObject());
    SetShown(label, false);
    // Through the key, so that a change of language retypes nothing but shows the new text.
    SetUILocalize(*_QuestionLabel, questionConfig.question_content, [](gui::Label& shown) {
      std::string text = QuestionText(shown.text());
      // Writes the label again only if a '#' was replaced.
      if (text != shown.text()) shown.SetText(std::move(text));
    });
    if (typewriter) typewriter->ResetToBeginning();
    SetShown(label, true);
  }
  // Both choices are hidden, since the answer type decides only after the typing which one is
  // shown.
  if (_TextChoice) SetShown(engine::Handle<engine::GameObject>(_TextChoice->gameObject()), false);
  if (_PictureChoice) SetShown(engine::Handle<engine::GameObject>(_PictureChoice->gameObject()), false);
}

void AnswerView::OnTypeWriteEffectEnd() {
  if (_AnswerUIWidget) {
    // Zero alpha comes before activation; otherwise the answers could appear at their old alpha
    // before the fade.
    _AnswerUIWidget->SetAlpha(0);
    SetShown(engine::Handle<engine::GameObject>(_AnswerUIWidget->gameObject()), true);
    StartCoroutine(FadeInAnswers());
  }
  bool isText = questionConfig.answer_type == 1;
  const engine::Handle<AnswerComponent>& choice = isText ? _TextChoice : _PictureChoice;
  if (!choice) {
    engine::Log::Error("AnswerView: the template has no ", isText ? "_TextChoice" : "_PictureChoice");
    return;
  }
  SetShown(engine::Handle<engine::GameObject>(choice->gameObject()), true);
  choice->InitComponent(questionConfig, isText);
}

engine::Routine AnswerView::FadeInAnswers() {
  for (int step = 0; step < kFadeSteps; ++step) {
    // The cap absorbs float rounding, as ten additions of 0.1f can end just above 1. The handle is
    // tested again on each step because the widget may go away during a wait.
    if (_AnswerUIWidget) _AnswerUIWidget->SetAlpha(std::min(1.0f, _AnswerUIWidget->alpha() + addValue));
    co_await engine::WaitForSeconds{waitForSeconds};
  }
}

void AnswerView::OnCloseBtnClick() {
  WatchVideoManager::Instance().AnswerViewCloseInterstitial();
  GameUIUtils::CloseWindow(WindowID::AnswerView);
}

void AnswerView::SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
