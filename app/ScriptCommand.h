// ScriptCommand: one line of a headless script, read and checked before anything runs. The
// words are the ones README.md lists under "Scripts"; times are seconds, paths are object paths
// under a UI root ("ShopView/_CloseBtn"), files are as written (relative to the working folder).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class ScriptVerb {
  Wait,            // wait SECONDS
  Click,           // click PATH
  Tap,             // tap PATH COUNT GAP
  FocusLost,       // focus lost
  FocusGained,     // focus gained
  Clock,           // clock +SECONDS | clock -SECONDS
  Away,            // away SECONDS
  ExpectWindow,    // expect-window NAME
  ExpectNoWindow,  // expect-no-window NAME
  Screenshot,      // screenshot FILE
  Quit,            // quit
};

struct ScriptLine;

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::Quit;
  int lineNumber = 0;
  std::string line;    // the command as written, without its comment
  std::string target;  // the path, window name or file (may hold spaces, as object names do)
  double seconds = 0;  // wait; clock (signed); away; tap: the gap between clicks
  int count = 0;       // tap

  // A '#' at the start of a word starts a comment, to the end of the line.
  static ScriptLine Parse(std::string_view line, int lineNumber);
};

// What one line holds: a command, nothing (a blank or comment line), or the reason it is
// neither, in a sentence.
struct ScriptLine {
  std::optional<ScriptCommand> command;
  std::string problem;
  bool IsValid() const { return problem.empty(); }
};
