// GuideManager: which step of the first-time guide is due and whether to open it. Progress is
// the stored CurrentCompleteGuideIndex (0 to 5); LastShowStep only avoids reopening a step
// within one run.
#pragma once

#include "ui/Singleton.h"

class GuideManager : public Singleton<GuideManager> {
 public:
  bool GuideIsComplete() const;
  // The due step if it has not been completed yet, else 0.
  int GetShowGuideStep() const;
  // Opens the due step when needed.
  void CheckGuide();
  void SetGuideStep(int step);

  int LastShowStep() const { return lastShowStep; }

 private:
  friend class Singleton<GuideManager>;
  GuideManager() = default;

  int lastShowStep = 0;
};
