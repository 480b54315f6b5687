// AnswerView: the quiz a milestone of the muscle rate opens. Shown with the question id in
// parameter[0] (an int; milestone n asks question n): the trainer's portrait, the question typed
// out letter by letter, then the two answers fading in as texts or pictures. An answer sizes the
// milestone reward (see AnswerItem); the close button gives up the reward and counts toward
// the quiz-close interstitial. A new quiz builds a new window.
#pragma once

#include <string>

#include "config/QuestionConfigCSVAutoModel.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "ui/WindowBase.h"

namespace gui {
class Label;
class Sprite;
class Typewriter;
class Widget;
}  // namespace gui

class AnswerComponent;

class AnswerView : public WindowBase {
 public:
  void InitView(int questionId);
  // The question has been typed: the answers fade in.
  void OnTypeWriteEffectEnd();
  void OnCloseBtnClick();

  int QuestionId() const { return questionId; }
  // The portrait of the character: "icon_male" or "icon_female".
  static const char* PortraitSpriteName(bool isMaleCharacter);
  // The question as shown: every "#" of the table's text is a comma.
  static std::string QuestionText(std::string text);

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override;

 private:
  engine::Routine FadeInAnswers();
  static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);

  engine::Handle<engine::GameObject> _CloseBtn;
  engine::Handle<gui::Sprite> _PersonIcon;
  engine::Handle<gui::Label> _QuestionLabel;
  engine::Handle<gui::Widget> _AnswerUIWidget;
  engine::Handle<AnswerComponent> _TextChoice;
  engine::Handle<AnswerComponent> _PictureChoice;
  engine::Handle<gui::Typewriter> typewriter;

  int questionId = 0;
  QuestionConfigCSVAutoModel questionConfig;
  // The fade: ten steps of addValue, waitForSeconds apart.
  float addValue = 0.1f;
  float waitForSeconds = 0.1f;
};
