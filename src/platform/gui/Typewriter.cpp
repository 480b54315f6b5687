/*
 * Types a label's text out by giving the label ever longer prefixes of it. Split cuts the full
 * text into characters, Update counts down a wait and moves typed_ on, and Show writes the prefix
 * that belongs to typed_. The last prefix written is kept in shown_: a label found showing
 * anything else was given new text from outside, which is then split in its turn.
 */
#include "platform/gui/Typewriter.h"

#include <cctype>
#include <string_view>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Label.h"

namespace gui {

namespace {

// Rounding of summed frame times must not hold a character back by a frame.
constexpr float kEpsilon = 1e-5f;

// The length of the colour tag at `pos` ("[RRGGBB]", "[RRGGBBAA]", "[-]"), 0 when there is
// none: the same tags the labels' markup knows, so anything else types as plain text.
size_t TagLength(std::string_view text, size_t pos) {
  if (text[pos] != '[') return 0;
  if (text.compare(pos, 3, "[-]") == 0) return 3;
  for (size_t digits : {6u, 8u}) {
    if (pos + digits + 1 >= text.size() || text[pos + digits + 1] != ']') continue;
    bool hex = true;
    for (size_t i = 1; i <= digits && hex; ++i) hex = std::isxdigit(static_cast<unsigned char>(text[pos + i])) != 0;
    if (hex) return digits + 2;
  }
  return 0;
}

// The bytes of a UTF-8 character, told from its first one; a stray continuation byte counts as 1,
// so splitting still moves on.
size_t CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

Label* Typewriter::label() const { return gameObject() ? gameObject()->GetComponent<Label>() : nullptr; }

int Typewriter::totalCount() const { return static_cast<int>(characters_.size()); }

// Tags take no typing time: they show with the character before them, or from the start when they
// lead the text. "[FF0000]Hi[-]!" gives leadingTags_ 8 and three characters, of which "i" spans 9
// to 10 but is shown up to 13.
void Typewriter::Split() {
  characters_.clear();
  std::string_view text = fullText_;
  size_t pos = 0;
  auto skipTags = [&] {
    while (pos < text.size() && TagLength(text, pos) > 0) pos += TagLength(text, pos);
  };
  skipTags();
  leadingTags_ = pos;
  while (pos < text.size()) {
    Character c{pos, std::min(text.size(), pos + CodePointLength(static_cast<unsigned char>(text[pos]))), 0};
    pos = c.end;
    skipTags();
    c.shownEnd = pos;
    characters_.push_back(c);
  }
}

void Typewriter::Show() {
  Label* target = label();
  if (!target) return;
  size_t end = typed_ > 0 ? characters_[static_cast<size_t>(typed_ - 1)].shownEnd : leadingTags_;
  shown_ = fullText_.substr(0, end);
  target->SetText(shown_);
}

// The count typed so far carries over to the new text: after 10 characters, a text of 4 stands
// complete and Update finishes it in the same frame.
void Typewriter::Adopt() {
  Label* target = label();
  if (!target || target->text() == shown_) return;
  fullText_ = target->text();
  Split();
  typed_ = std::min(typed_, totalCount());
  Show();
}

void Typewriter::ResetToBeginning() {
  Label* target = label();
  if (!target) {
    active_ = false;
    return;
  }
  // The label still showing what was typed keeps the text it was typing; anything else is new.
  if (target->text() != shown_) {
    fullText_ = target->text();
    Split();
  }
  typed_ = 0;
  // The first character waits its turn as well: 0.05 s at 20 per second.
  wait_ = charsPerSecond_ > 0 ? 1 / charsPerSecond_ : 0;
  active_ = true;
  startFrame_ = engine::Time::frameCount();
  Show();
}

void Typewriter::Finish() {
  typed_ = totalCount();
  Show();
  if (!active_) return;
  // Cleared before the handlers run, so one of them may start the typing again.
  active_ = false;
  CallFinished();
}

float Typewriter::PauseAfter(const Character& c) const {
  std::string_view ch = std::string_view(fullText_).substr(c.begin, c.end - c.begin);
  if (ch == "\n") return delayOnNewLine_;
  if (ch == "." || ch == "!" || ch == "?" || ch == "\u3002" || ch == "\uFF01" || ch == "\uFF1F") return delayOnPeriod_;
  return 0;
}

void Typewriter::Update() {
  if (!active_ || engine::Time::frameCount() == startFrame_) return;
  Adopt();
  if (charsPerSecond_ <= 0) {
    Finish();
    return;
  }
  wait_ -= ignoreTimeScale_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  int before = typed_;
  // Time left over carries on to the next character: from a fresh start at 100 per second, a frame
  // of 0.05 s types 5 when none of them pauses.
  while (wait_ <= kEpsilon && typed_ < totalCount()) {
    ++typed_;
    wait_ += 1 / charsPerSecond_ + PauseAfter(characters_[static_cast<size_t>(typed_ - 1)]);
  }
  if (typed_ != before) Show();
  // Reached without waiting out the pause after the last character, and at once for an empty text.
  if (typed_ >= totalCount()) Finish();
}

void Typewriter::AddOnFinished(std::function<void()> handler, bool oneShot) {
  onFinished_.push_back({std::move(handler), oneShot});
}

void Typewriter::CallFinished() {
  std::vector<Handler> handlers = onFinished_;
  std::erase_if(onFinished_, [](const Handler& h) { return h.oneShot; });
  for (Handler& handler : handlers)
    if (handler.call) handler.call();
}

void Typewriter::VisitFields(engine::FieldVisitor& v) {
  v.Field("charsPerSecond", charsPerSecond_);
  v.Field("delayOnPeriod", delayOnPeriod_);
  v.Field("delayOnNewLine", delayOnNewLine_);
  v.Field("ignoreTimeScale", ignoreTimeScale_);
}

}  // namespace gui
