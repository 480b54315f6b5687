// Routines: C++20 coroutines that a component runs across frames, as in
//
//   Routine Blink() {
//     co_await WaitForSeconds{0.5f};   // game time
//     co_await NextFrame{};
//     co_await WaitUntil{[&] { return done; }};
//   }
//   StartCoroutine(Blink());
//
// A routine starts at once and runs to its first wait; the engine's Scheduler resumes it
// after Update of a later frame (or at the end of the frame for WaitForEndOfFrame).
// Awaiting a Routine, or the handle StartCoroutine returned, waits until that routine ends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};

// A started routine; reads as finished once it ended or was stopped.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;

 private:
  uint64_t id_ = 0;
};

class Routine;

// What a suspended routine waits for. Durations are relative until the scheduler fixes them.
struct WaitRequest {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Routine };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;
  uint64_t routineId = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::unique_ptr<Routine> child;  // a routine awaited directly, for the scheduler to start
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) { return Set(WaitRequest::Kind::GameSeconds, w.seconds); }
    std::suspend_always await_transform(WaitForSecondsRealtime w) {
      return Set(WaitRequest::Kind::RealSeconds, w.seconds);
    }
    std::suspend_always await_transform(WaitForEndOfFrame) { return Set(WaitRequest::Kind::EndOfFrame); }
    std::suspend_always await_transform(NextFrame) { return Set(WaitRequest::Kind::NextFrame); }
    std::suspend_always await_transform(WaitUntil w) {
      std::suspend_always suspend = Set(WaitRequest::Kind::Until);
      wait.predicate = std::move(w.predicate);
      return suspend;
    }
    std::suspend_always await_transform(CoroutineHandle h) {
      std::suspend_always suspend = Set(WaitRequest::Kind::Routine);
      wait.routineId = h.Id();
      return suspend;
    }
    std::suspend_always await_transform(Routine routine);

   private:
    std::suspend_always Set(WaitRequest::Kind kind, double seconds = 0) {
      wait = WaitRequest{};
      wait.kind = kind;
      wait.seconds = seconds;
      return {};
    }
  };
  using Frame = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Frame Release() { return std::exchange(frame_, {}); }

 private:
  explicit Routine(Frame frame) : frame_(frame) {}
  void Reset() {
    if (frame_) frame_.destroy();
    frame_ = {};
  }
  Frame frame_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine routine) {
  child = std::make_unique<Routine>(std::move(routine));
  return Set(WaitRequest::Kind::Routine);
}

}  // namespace engine
