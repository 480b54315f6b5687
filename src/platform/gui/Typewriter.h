// Typewriter: types the text of the label on its object out character by character (a quiz
// question, the main screen's tips), then calls its finish handlers once. It takes the label's
// text when it starts typing: when its object is enabled, and on ResetToBeginning (set the new
// text first). Colour markup is kept whole and takes no time; each character (a UTF-8 code
// point) takes 1 / charsPerSecond seconds, plus the extra pause after a sentence end or a
// line break. Game time, unless marked to ignore the time scale. Text the label is given while
// typing (a language change) is taken over, keeping the count typed so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace gui {

class Label;

class Typewriter : public engine::Component {
 public:
  // --- settings
  float charsPerSecond() const { return charsPerSecond_; }
  void SetCharsPerSecond(float rate) { charsPerSecond_ = rate; }
  // Extra seconds after '.', '!', '?' (and their full-width forms).
  float delayOnPeriod() const { return delayOnPeriod_; }
  void SetDelayOnPeriod(float seconds) { delayOnPeriod_ = seconds; }
  float delayOnNewLine() const { return delayOnNewLine_; }
  void SetDelayOnNewLine(float seconds) { delayOnNewLine_ = seconds; }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

  // --- typing
  // Types the label's text again from its first character.
  void ResetToBeginning();
  // Shows the whole text now; the finish handlers run if they had not yet.
  void Finish();
  // Still typing.
  bool isActive() const { return active_; }
  // Characters shown so far, and in the whole text.
  int typedCount() const { return typed_; }
  int totalCount() const;
  const std::string& fullText() const { return fullText_; }

  // --- finish handlers, called in the order added
  void AddOnFinished(std::function<void()> handler, bool oneShot = false);
  void ClearOnFinished() { onFinished_.clear(); }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnEnable() override { ResetToBeginning(); }
  void Update() override;

 private:
  struct Handler {
    std::function<void()> call;
    bool oneShot = false;
  };
  // One character of the text: its bytes, and where the label's text ends once it shows (the
  // colour tags right after it included).
  struct Character {
    size_t begin = 0, end = 0, shownEnd = 0;
  };
  Label* label() const;
  void Split();
  // Puts the first `typed_` characters on the label.
  void Show();
  // Takes over a text the label was given from outside.
  void Adopt();
  float PauseAfter(const Character& character) const;
  void CallFinished();

  float charsPerSecond_ = 20;
  float delayOnPeriod_ = 0;
  float delayOnNewLine_ = 0;
  bool ignoreTimeScale_ = false;
  std::vector<Handler> onFinished_;

  std::string fullText_;
  std::vector<Character> characters_;
  size_t leadingTags_ = 0;  // bytes of tags before the first character
  std::string shown_;       // what this typewriter last put on the label
  int typed_ = 0;
  float wait_ = 0;  // seconds until the next character
  bool active_ = false;
  int64_t startFrame_ = -1;
};

}  // namespace gui
