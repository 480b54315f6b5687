// idle-trainer: the game's executable. Parses the command line and hands over to the frame
// driver; see README.md for the options.
#include "CommandLine.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
  CommandLineResult parsed = ParseCommandLine(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return GameRunner(std::get<GameOptions>(std::move(parsed))).Run();
}
