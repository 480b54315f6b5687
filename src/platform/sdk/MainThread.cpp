/*
 * Hands a callback to the current engine's scheduler, wrapped so that an exception it throws is
 * logged under the callback's name and goes no further.
 */
#include "platform/sdk/MainThread.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace sdk {

void PostToMainThread(std::string_view what, std::function<void()> call, double delaySeconds) {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) {
    engine::Log::Error("SDK callback ", what, " dropped: no engine is running to deliver it");
    return;
  }
  // The name is copied into a string, since the text behind the view may be gone when the call
  // runs.
  auto guarded = [name = std::string(what), call = std::move(call)] {
    try {
      call();
    } catch (const std::exception& e) {
      engine::Log::Error("SDK callback ", name, " threw: ", e.what());
    } catch (...) {
      engine::Log::Error("SDK callback ", name, " threw");
    }
  };
  engine->GetScheduler().Invoke(std::move(guarded), delaySeconds, 0, nullptr);
}

}  // namespace sdk
