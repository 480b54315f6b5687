// Engine: owns one running world: its scene objects, frame loop, clocks, scheduler, resources
// and preferences. The executable or a test creates one; while it lives it is the current
// engine that the static faces (GameObject::Find, Time, Application, Resources) read.
// Everything here runs on the main thread.
//
// One frame (RunFrame): time advances; pending Starts; FixedUpdate steps; Update; routines
// and scheduled calls that are due; LateUpdate; the render hook; end-of-frame routines;
// deferred destruction. No frames run while the application has no focus.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace engine {

class Component;
class GameObject;
class PlayerPrefs;
class Resources;
class Scheduler;

struct EngineSettings {
  ApplicationInfo app;
  // Frame clock; a RealClock when null.
  std::shared_ptr<Clock> clock;
  // Wall clock of the simulated device; the machine's clock when empty.
  std::optional<DeviceClock> deviceClock;
  double fixedDeltaTime = 0.02;
  // Read prefs.json from the data folder at start (tests that need no disk turn it off).
  bool loadPrefs = true;
};

// True when the component's object is active in the hierarchy and not being destroyed.
bool ComponentObjectActive(const Component* component);

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // --- frames
  void RunFrame();
  // Focus lost: components hear OnApplicationFocus(false) and frames stop. Focus gained:
  // frames resume, and the time spent without focus never enters game time.
  void SetFocus(bool focused);
  bool HasFocus() const { return focused_; }
  // Components hear OnApplicationQuit once, the preferences are saved, the frame driver stops.
  void Quit();
  void RequestQuit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  // --- scenes: a scene is a named function that creates its objects
  void RegisterScene(std::string name, std::function<void()> build);
  // Destroys every root object not kept across scene loads, then builds the scene: at once,
  // or at the end of the current frame when called from a hook.
  void LoadScene(std::string_view name);

  // --- objects
  std::vector<GameObject*> RootObjects() const;
  // Active objects only; "a/b" is a path from a root object.
  GameObject* Find(std::string_view nameOrPath) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The tree of objects as indented text, without objects hidden from the hierarchy.
  std::string DumpHierarchy() const;
  int ObjectCount() const { return objectCount_; }

  // --- services
  TimeState& GetTime() { return time_; }
  Clock& FrameClock() { return *clock_; }
  DeviceClock& DeviceTime() { return deviceClock_; }
  Scheduler& GetScheduler() { return *scheduler_; }
  Resources& GetResources() { return *resources_; }
  PlayerPrefs& Prefs() { return *prefs_; }
  ApplicationInfo& App() { return app_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Object;

  void AdoptRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
  void Register(Component* component) { components_.push_back(component); }
  void Unregister(Component* component);
  void QueueStart(Component* component);
  void QueueDestroy(Object* object);
  void FlushDestroyed();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void DestroyAllNow();
  void AdvanceTime();
  void RunFixedSteps();
  void RunStarts();
  void RunPendingSceneLoad();
  template <class Hook>
  void ForEachLiveBehaviour(const char* hookName, Hook hook);
  // Calls the hook on every awake component of an active object (focus, quit).
  template <class Hook>
  void Broadcast(const char* hookName, Hook hook);
  std::vector<Component*> AllComponents() const;

  ApplicationInfo app_;
  std::shared_ptr<Clock> clock_;
  DeviceClock deviceClock_;
  TimeState time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<PlayerPrefs> prefs_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  // Creation order; destroyed slots are null until the end of the frame.
  std::vector<Component*> components_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Handle<Object>> pendingDestroy_;
  std::vector<std::pair<std::string, std::function<void()>>> scenes_;
  std::optional<std::string> pendingScene_;
  std::function<void()> renderHook_;
  double startClock_ = 0;
  double lastClock_ = 0;
  int objectCount_ = 0;
  int dispatchDepth_ = 0;  // inside a frame or a broadcast
  bool focused_ = true;
  bool quitRequested_ = false;
  bool quitSent_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Component* component : AllComponents())
    if (auto* typed = dynamic_cast<T*>(component)) found.push_back(typed);
  if (!includeInactive) std::erase_if(found, [](T* c) { return !ComponentObjectActive(c); });
  return found;
}

}  // namespace engine
