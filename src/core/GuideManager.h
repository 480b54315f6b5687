// GuideManager: which step of the first-time guide is due and whether to open it. Progress is
// the stored CurrentCompleteGuideIndex (0 to 5); LastShowStep only avoids reopening a step
// within one run. The due step follows the trainer level alone: a player who climbs past
// several unlock levels is shown the highest one, and completing it counts the lower ones done.
#pragma once

#include "ui/Singleton.h"

class GuideManager : public Singleton<GuideManager> {
 public:
  bool GuideIsComplete() const;
  // The due step if it has not been completed yet, else 0.
  int GetShowGuideStep() const;
  // Opens the due step when needed: never over the watch-video window, never the step this
  // run already opened (a level-up while it is up leaves it as it is).
  void CheckGuide();
  void SetGuideStep(int step);

  int LastShowStep() const { return lastShowStep; }

 private:
  friend class Singleton<GuideManager>;
  GuideManager() = default;

  // The step the trainer's level calls for, completed or not.
  static int DueStep();

  int lastShowStep = 0;
};
