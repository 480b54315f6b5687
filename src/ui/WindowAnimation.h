// WindowAnimation: plays a window's open and close tweens; it sits on the window's own object
// next to the window component. Each model adds a fresh tween to its object, removed again
// when it ends. The close callbacks run once every tween of the last close list has ended, and
// they accumulate: each hide or close with animation appends one, and every later completed
// close list calls all of them again (the counters are never reset either). A close list that
// starts no tween never calls them.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldVisitor.h"
#include "ui/WindowAnimModel.h"

class WindowAnimation : public engine::Component {
 public:
  using Callback = std::function<void()>;

  void PlayOpenWindowAnim();
  // Appends `callback` (when given) to the close callbacks, then plays the close list.
  void PlayCloseWindowAnim(Callback callback);
  void PlayWindowAnim(const std::vector<WindowAnimModel>& list, bool isOpenAnim);
  // Runs `callback` when the open list's tween at `index` ends; a second one for the same index
  // is refused with an error line.
  void SetAnimaCallBakcByIndex(int index, Callback callback);
  void SetCloseAnimFinishCallBack(Callback callback);
  void CloseAnimFinishCallBack(Callback callback);
  // Authoring action: the default settings for every model of the open list.
  void Init();

  std::vector<WindowAnimModel>& OpenWindowModels() { return _OpenWindowModels; }
  std::vector<WindowAnimModel>& CloseWindowModels() { return _CloseWindowModels; }
  int CloseFinishNum() const { return closeFinishNum; }
  int TotalFinishAnimNum() const { return totalFinishAnimNum; }

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  void StartTween(const WindowAnimModel& model, Callback callback);
  void OnTweenFinished(const Callback& callback);

  std::vector<WindowAnimModel> _OpenWindowModels;
  std::vector<WindowAnimModel> _CloseWindowModels;
  std::map<int, Callback> openAnimCallbacks;
  std::vector<Callback> CloseAnimFinish;
  bool isOpenAnim = false;
  int closeFinishNum = 0;
  int totalFinishAnimNum = 0;
};
