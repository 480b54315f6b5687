// GuideView: the overlay of one step of the first-time guide, on the fixed layer above the main
// screen. Each step's overlay dims the screen around the guided button, rings it, points at it
// and says what it does; a touch on its touch area completes the step (stored first, then
// GuideStepClick tells the main screen to perform the button's action) and closes the window.
// Opened only by GuideManager::CheckGuide, with the step number as the context's first parameter.
#pragma once

#include <vector>

#include "ui/WindowBase.h"

class GuideView : public WindowBase {
 public:
  int GuideStep() const { return guideStep; }

  void VisitFields(engine::FieldVisitor& visitor) override;

 protected:
  void OnCreatWindow() override;
  void OnShowWindow(ContextData contextData) override { ShowStep(contextData); }
  void OnWindowHideShow(ContextData contextData) override { ShowStep(contextData); }

 private:
  void ShowStep(const ContextData& contextData);
  void OnClickColider();
  // On a screen taller than the reference the main screen's buttons ride down with its bottom
  // edge; the overlays follow them by the same amount.
  void FollowBottomEdge();

  engine::Handle<engine::GameObject> _BottomWidget;
  std::vector<engine::Handle<engine::GameObject>> _ClickColiders;
  // The overlay of step i is element i - 1.
  std::vector<engine::Handle<engine::GameObject>> _GuideSteps;

  int guideStep = 0;
  bool completed = false;
};
