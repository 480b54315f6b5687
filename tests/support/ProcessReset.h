// ProcessReset: forgets what a launch of the game left in the process (the singletons, the entry
// flag, the server's domain scores, the window stack, the texts and the pointer), as a new
// process would start, so that one process can launch the game again and again.
#pragma once

#include "core/InitState.h"
#include "net/DomainScoreTable.h"
#include "platform/gui/Localization.h"
#include "platform/gui/Pointer.h"
#include "ui/Singleton.h"
#include "ui/UIManagerBase.h"

namespace testsupport {

inline void ResetProcess() {
  SingletonRegistry::DestroyAll();
  InitState::IsInit = false;
  DomainScoreTable::ResetAll();
  UIManagerBase::CurrentLinkedListWindowID.clear();
  gui::Localization::Clear();
  gui::Pointer::Reset();
}

}  // namespace testsupport
