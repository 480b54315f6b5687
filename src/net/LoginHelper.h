// LoginHelper: one login attempt at a time. The start-up owns the retry schedule and calls
// LoginRetryAction with its success and failure handlers; an attempt while one is in flight
// fails at once. After a success the player's country is looked up once, unless one is stored.
// Main thread: every callback runs there, so the flags need no lock.
#pragma once

#include <functional>

#include "ui/Singleton.h"

class LoginHelper : public Singleton<LoginHelper> {
 public:
  using LoginSuccessCallback = std::function<void()>;
  using LoginFailureCallback = std::function<void()>;

  // A login has succeeded in this run.
  bool IsLoginSuccess() const { return isLoginSuccess; }
  bool IsLogining() const { return isLogining; }

  // One attempt. A failure sends the analytics event Login_Failure_Reason (state, code, message
  // and the stored location) before `failure`. Either callback may be empty.
  void LoginRetryAction(LoginSuccessCallback success, LoginFailureCallback failure);

 private:
  friend class Singleton<LoginHelper>;
  LoginHelper() = default;

  bool isLoginSuccess = false;
  bool isLogining = false;
};
