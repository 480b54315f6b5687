/*
 * Turns one line of script text into a checked command or a sentence saying what is wrong with it.
 * Parse cuts the comment, splits off the first word and looks it up in kWords, whose row gives the
 * verb and the reader for the rest of the line. The reader gets a command with verb, line and
 * number already filled in, adds the arguments and hands it back. Nothing is thrown and no state
 * is kept, so each line is judged on its own.
 */
#include "ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/engine/Text.h"

namespace {

// A day of frames: longer stretches are time away, which `clock +SECONDS` gives at once.
constexpr double kMaxWaitSeconds = 86400;
// The messages below spell out this limit and the 86400 above as text, so a changed limit needs
// its sentence changed too.
constexpr int kMaxTaps = 100000;

using engine::Text::IsSpace;
using engine::Text::Trim;

// The line up to a '#' that starts a word.
std::string_view WithoutComment(std::string_view line) {
  // A '#' inside a word is kept, as object names may hold one: "click Bag/Item#2 # buy" becomes
  // "click Bag/Item#2 ".
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  return line;
}

// The first word and the rest of the line (trimmed).
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && !IsSpace(text[end])) ++end;
  return {text.substr(0, end), Trim(text.substr(end))};
}

// The rest without its last word, and that word.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view text) {
  // Expects trimmed text: a trailing space would give an empty last word.
  size_t begin = text.size();
  while (begin > 0 && !IsSpace(text[begin - 1])) --begin;
  return {Trim(text.substr(0, begin)), text.substr(begin)};
}

// A plain decimal number of seconds (no sign); empty when the word is not one.
std::optional<double> ReadSeconds(std::string_view word) {
  double value = 0;
  // from_chars skips no spaces and stops at the first character that does not fit, so the whole
  // word must be used up: "1.5s" and "1 2" are refused. It does accept "inf" and "nan", hence the
  // isfinite test.
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || word.front() == '-' || error != std::errc{} || end != word.data() + word.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Whole numbers only: "2.5" leaves ".5" unread and a number too big for int sets the error. A
// minus sign passes here; ReadTap's range test refuses it.
std::optional<int> ReadCount(std::string_view word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The text must not be empty, since IsValid takes an empty problem for a good line.
ScriptLine Problem(std::string text) { return {std::nullopt, std::move(text)}; }

// ", not 'banana'" after a complaint about a word; nothing when the word is missing.
std::string NotThis(std::string_view word) { return word.empty() ? "" : ", not '" + std::string(word) + "'"; }

// Commands whose argument is the rest of the line (a path, a name, a file).
ScriptLine WithTarget(ScriptCommand command, std::string_view rest, const char* what) {
  // With nothing after the word, command.line is just the word itself, so the message reads "click
  // needs a path ...".
  if (rest.empty()) return Problem(command.line + " needs " + what);
  command.target = std::string(rest);
  return {std::move(command), {}};
}

ScriptLine ReadWait(ScriptCommand command, std::string_view rest) {
  std::optional<double> seconds = ReadSeconds(rest);
  if (!seconds) return Problem("wait takes a number of seconds (wait 1.5)" + NotThis(rest));
  if (*seconds > kMaxWaitSeconds)
    return Problem("wait takes at most 86400 seconds; move the device clock (clock +SECONDS) for time away");
  command.seconds = *seconds;
  return {std::move(command), {}};
}

// Reads from the right, because the path may hold spaces: "Shop View/Buy 10 0.2" gives up 0.2,
// then 10, and leaves "Shop View/Buy". With a word too few, as in "Buy 10", "Buy" lands in the
// count's place and the line is refused.
ScriptLine ReadTap(ScriptCommand command, std::string_view rest) {
  auto [beforeGap, gapWord] = SplitLast(rest);
  auto [path, countWord] = SplitLast(beforeGap);
  std::optional<int> count = ReadCount(countWord);
  std::optional<double> gap = ReadSeconds(gapWord);
  if (path.empty() || !count || !gap)
    return Problem("tap takes a path, a count and a gap in seconds (tap Window/Button 10 0.2)");
  if (*count < 1 || *count > kMaxTaps) return Problem("tap takes a count from 1 to 100000");
  if (*gap > kMaxWaitSeconds) return Problem("tap takes a gap of at most 86400 seconds");
  command.target = std::string(path);
  command.count = *count;
  command.seconds = *gap;
  return {std::move(command), {}};
}

// The table's row can hold only one verb for both forms, so the verb is set again here.
ScriptLine ReadFocus(ScriptCommand command, std::string_view rest) {
  if (rest == "lost")
    command.verb = ScriptVerb::FocusLost;
  else if (rest == "gained")
    command.verb = ScriptVerb::FocusGained;
  else
    return Problem("focus takes 'lost' or 'gained'" + NotThis(rest));
  return {std::move(command), {}};
}

ScriptLine ReadClock(ScriptCommand command, std::string_view rest) {
  std::optional<double> seconds;
  // The sign is required and taken off first, as ReadSeconds refuses one; "+-5" and "+ 5"
  // therefore fail. The sign comes back below: "-60" is read as 60 and stored as -60.
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) seconds = ReadSeconds(rest.substr(1));
  if (!seconds) return Problem("clock takes a signed number of seconds (clock +3600 or clock -60)" + NotThis(rest));
  command.seconds = rest.front() == '-' ? -*seconds : *seconds;
  return {std::move(command), {}};
}

// Zero passes and there is no upper limit, unlike wait, since no frames are run for this time.
ScriptLine ReadAway(ScriptCommand command, std::string_view rest) {
  std::optional<double> seconds = ReadSeconds(rest);
  if (!seconds) return Problem("away takes a number of seconds (away 7200)" + NotThis(rest));
  command.seconds = *seconds;
  return {std::move(command), {}};
}

ScriptLine ReadQuit(ScriptCommand command, std::string_view rest) {
  if (!rest.empty()) return Problem("quit takes nothing after it");
  return {std::move(command), {}};
}

struct Word {
  std::string_view word;
  ScriptVerb verb;
  // A plain function pointer, so the lambdas in the table must capture nothing.
  ScriptLine (*read)(ScriptCommand, std::string_view);
};

// A new command needs a row here, its verb in ScriptVerb, and its name in the list that ends
// Parse's unknown-command message.
constexpr Word kWords[] = {
    {"wait", ScriptVerb::Wait, ReadWait},
    {"click", ScriptVerb::Click,
     [](ScriptCommand c, std::string_view rest) {
       return WithTarget(std::move(c), rest, "a path (click Window/Button)");
     }},
    {"tap", ScriptVerb::Tap, ReadTap},
    {"focus", ScriptVerb::FocusLost, ReadFocus},
    {"clock", ScriptVerb::Clock, ReadClock},
    {"away", ScriptVerb::Away, ReadAway},
    {"expect-window", ScriptVerb::ExpectWindow,
     [](ScriptCommand c, std::string_view rest) { return WithTarget(std::move(c), rest, "a window name"); }},
    {"expect-no-window", ScriptVerb::ExpectNoWindow,
     [](ScriptCommand c, std::string_view rest) { return WithTarget(std::move(c), rest, "a window name"); }},
    {"screenshot", ScriptVerb::Screenshot,
     [](ScriptCommand c, std::string_view rest) { return WithTarget(std::move(c), rest, "a file name (shot.png)"); }},
    {"quit", ScriptVerb::Quit, ReadQuit},
};

}  // namespace

ScriptLine ScriptCommand::Parse(std::string_view text, int lineNumber) {
  std::string_view line = Trim(WithoutComment(text));
  // Blank and comment lines are valid but hold no command, so callers must check the optional as
  // well as IsValid.
  if (line.empty()) return {};
  auto [word, rest] = SplitFirst(line);
  for (const Word& known : kWords) {
    if (known.word != word) continue;
    ScriptCommand command;
    command.verb = known.verb;
    command.lineNumber = lineNumber;
    // Copied, because the views point into the caller's text and the command may outlive it.
    command.line = std::string(line);
    return known.read(std::move(command), rest);
  }
  return Problem(
      "unknown command '" + std::string(word) +
      "' (commands: wait, click, tap, focus, clock, away, expect-window, expect-no-window, screenshot, quit)");
}
