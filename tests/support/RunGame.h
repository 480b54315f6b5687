// Runs the idle-trainer program built with the tests (IT_GAME_BINARY) and collects what it
// printed and how it ended, for the tests that meet it as a user does, on the command line;
// and plays a script with it, headless, the way a tester does.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

struct Outcome {
  int status = -1;     // the exit status; -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

inline Outcome RunGame(const std::string& arguments) {
  std::string command = std::string(IT_GAME_BINARY) + " " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) outcome.output.append(buffer.data(), n);
  int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

// Plays the script file headless on the data folder `folder`/data; `options` come first.
inline Outcome PlayScriptFile(const std::filesystem::path& folder, const std::string& scriptFile,
                              const std::string& options = "") {
  return RunGame("--headless " + options + " --data-dir " + (folder / "data").string() + " --script " + scriptFile);
}

// The same for a script's text, written to a new file in `folder` (script-1.txt, script-2.txt …),
// so that every run of a test leaves the script it played.
inline Outcome PlayScript(const std::filesystem::path& folder, const std::string& script,
                          const std::string& options = "") {
  std::filesystem::path file;
  for (int n = 1; file.empty() || std::filesystem::exists(file); ++n)
    file = folder / ("script-" + std::to_string(n) + ".txt");
  std::ofstream(file) << script;
  return PlayScriptFile(folder, file.string(), options);
}

}  // namespace testsupport
