// GameManager: the one process-wide component that brings the game up and keeps it running. Its
// creation starts analytics, counts the start and asks for the server time; its start detects an
// upgrade, starts the login loop, opens the loading window, grants the first launch's balances,
// starts the ads and computes the time away; every frame it moves the game clock. It also owns
// what focus changes and quitting do (the offline stamp, the return from the background).
// Lives under the GameController object for the whole run; main thread.
#pragma once

#include "platform/engine/Component.h"

class GameManager : public engine::Component {
 public:
  // Failures after which the login loop gives up for the process.
  static constexpr int LOGIN_RETRY_MAX_COUNT = 20;
  // The longest wait between two login attempts, in seconds.
  static constexpr float LOGIN_RETRY_MAX_INT = 120.0f;

  // Seconds to wait after the failure numbered `failureCount` (1 for the first): 2 to the power
  // of the count up to the 6th, then LOGIN_RETRY_MAX_INT.
  static float LoginRetryDelay(int failureCount);

  // --- start-up steps
  void InitController();
  // One login attempt, unless a login has succeeded; a failure schedules the next one.
  void LoginRetryAction();
  // The language of the very first start, from the device's system language.
  void OnOpenGameEvent();

  // --- state
  // Failed login attempts in this process; never reset.
  int CurrentFailureCount() const { return currentFailureCount; }
  // Focus changes seen in this process, gained and lost alike.
  int isGameActive() const { return gameActiveCount; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnLoginFailure();
  // Where the login answer and the server time hand their results over.
  static void ConnectServerAnswers();
  static void DetectUpgrade();
  static void DistributeOnFirstLaunch();
  static void StoreOfflineStamp();
  // The steps of a return from the background.
  static void OnReturnFromBackground();

  int currentFailureCount = 0;
  int gameActiveCount = 0;
};
