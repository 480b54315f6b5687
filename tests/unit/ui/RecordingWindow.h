// Test windows and components that note every hook and message they see, so the tests can
// check the order of the life cycle as a caller would see it.
#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "ui/ComponentBase.h"
#include "ui/MessageManager.h"
#include "ui/Singleton.h"
#include "ui/WindowBase.h"

namespace uitest {

class RecordingWindow : public WindowBase {
 public:
  RecordingWindow() { _WindowID = WindowID::MainView; }

  // Settings a template would carry; call before the window is created (see Make).
  static inline WindowID nextId = WindowID::MainView;
  static inline bool nextOpenAnima = false;
  static inline bool nextCloseAnima = false;
  static inline std::vector<MessageName> nextMessages;

  // Survives the window, which a close frees at the end of its frame.
  static inline int closedCount = 0;

  std::vector<std::string> hooks;
  std::vector<MessageName> received;

  using WindowBase::allObjects;

 protected:
  void SetWindowId() override {
    _WindowID = nextId;
    OpenWindowAnima = nextOpenAnima;
    CloseWindowAnima = nextCloseAnima;
    _WindowType = UIWindowType::PopUp;
    _ColliderMode = UIWindowColliderMode::WithBg;
    WindowBase::SetWindowId();
  }
  void OnCreatWindow() override { hooks.push_back("OnCreatWindow"); }
  void OnStartWindow() override { hooks.push_back("OnStartWindow"); }
  void OnShowWindow(ContextData) override { hooks.push_back("OnShowWindow"); }
  void OnWindowHideShow(ContextData) override { hooks.push_back("OnWindowHideShow"); }
  void OnWindowUpdate() override { hooks.push_back("OnWindowUpdate"); }
  void OnDestroyWindow() override {
    hooks.push_back("OnDestroyWindow");
    ++closedCount;
  }
  std::vector<MessageName> AddMessage() override {
    hooks.push_back("AddMessage");
    notifyList.insert(notifyList.end(), nextMessages.begin(), nextMessages.end());
    return notifyList;
  }
  void HandleMessage(const MessageBody& body) override { received.push_back(body.name); }
};

inline int Count(const std::vector<std::string>& hooks, const std::string& hook) {
  int n = 0;
  for (const auto& h : hooks) n += h == hook;
  return n;
}

// A fresh bus and default window settings for each test.
class UiTest : public testsupport::EngineTest {
 protected:
  UiTest() {
    SingletonRegistry::DestroyAll();
    RecordingWindow::nextId = WindowID::MainView;
    RecordingWindow::nextOpenAnima = false;
    RecordingWindow::nextCloseAnima = false;
    RecordingWindow::closedCount = 0;
    RecordingWindow::nextMessages = {MessageName::CoinChangeAction};
  }
  void TearDown() override {
    EngineTest::TearDown();
    SingletonRegistry::DestroyAll();
  }
  static void Send(MessageName name) { MessageManager::Instance().SendMessage(name, {}); }
  static bool Listened(MessageName name) { return MessageManager::Instance().HasMessageListener(name); }
};

}  // namespace uitest
