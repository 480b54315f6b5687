/*
 * Runs the game: it owns the clock readings, the root objects, the scene list and the queues for
 * Start and destruction. RunFrame drives one frame in a fixed order, from time through hooks and
 * coroutines to rendering and freeing queued objects. Work that would pull objects from under a
 * running hook is put off: destruction through pendingDestroy_, scene loads through pendingScene_
 * while dispatchDepth_ is above zero. components_ is a flat list beside the object tree, and a
 * destroyed component leaves a null slot there until FlushDestroyed packs the list.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <sstream>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"

namespace engine {
namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it.
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

// Hooks run inside a guard: a failing component logs its error and the frame goes on.
template <class Fn>
void Guarded(Component* component, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(hook, " of '", component->Name(), "' failed: ", e.what());
  }
}

}  // namespace

Engine::Engine(EngineSettings settings)
    : app_(std::move(settings.app)),
      clock_(settings.clock ? std::move(settings.clock) : std::make_shared<RealClock>()),
      deviceClock_(settings.deviceClock.value_or(DeviceClock{})) {
  if (app_.dataPath.empty()) app_.dataPath = ApplicationInfo::DefaultDataPath();
  if (app_.assetsPath.empty()) app_.assetsPath = ApplicationInfo::FindAssetsPath();
  time_.fixedDeltaTime = settings.fixedDeltaTime;
  // The engine's own components, for templates.
  ComponentRegistry::Register<AudioSource>("AudioSource");
  scheduler_ = std::make_unique<Scheduler>(time_);
  resources_ = std::make_unique<Resources>(app_.assetsPath);
  prefs_ = std::make_unique<PlayerPrefs>(app_.dataPath / "prefs.json");
  if (settings.loadPrefs) prefs_->Load();
  // Read after the setup above, so time spent loading preferences does not count towards the first
  // frame.
  startClock_ = lastClock_ = clock_->Now();
  // Engines nest like a stack: the destructor puts previous_ back, so they must be destroyed in
  // the reverse order of creation.
  previous_ = CurrentEngine();
  CurrentEngine() = this;
}

Engine::~Engine() {
  // Must come first: the teardown hooks may still use Engine::Current, and DestroyNow calls the
  // scheduler.
  DestroyAllNow();
  scheduler_.reset();
  CurrentEngine() = previous_;
}

Engine& Engine::Current() {
  assert(CurrentEngine() && "no engine is running: create an engine::Engine first");
  return *CurrentEngine();
}

Engine* Engine::TryCurrent() { return CurrentEngine(); }

// --- frames

void Engine::RunFrame() {
  // Without focus the whole frame is skipped and the clock is not read.
  if (!focused_) return;
  ++dispatchDepth_;
  AdvanceTime();
  RunStarts();
  RunFixedSteps();
  // Catches components enabled by the first batch of Starts or by a fixed step, so they are
  // started in time for this frame's Update.
  RunStarts();
  ForEachLiveBehaviour("Update", [](Component* c) { c->Update(); });
  scheduler_->ResumeAfterUpdate();
  ForEachLiveBehaviour("LateUpdate", [](Component* c) { c->LateUpdate(); });
  if (renderHook_) renderHook_();
  scheduler_->ResumeEndOfFrame();
  FlushDestroyed();
  --dispatchDepth_;
  RunPendingSceneLoad();
}

void Engine::AdvanceTime() {
  double now = clock_->Now();
  // A clock that steps back gives a zero step, never a negative one. With dt 0.02 and timeScale
  // 0.5, game time moves by 0.01 and unscaled time by 0.02.
  double dt = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  ++time_.frameCount;
  time_.realtimeSinceStartup = now - startClock_;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
  if (time_.fixedDeltaTime <= 0) return;
  // A long frame catches up at most maximumDeltaTime of fixed steps; the rest is dropped.
  if (time_.time - time_.fixedTime > time_.maximumDeltaTime) time_.fixedTime = time_.time - time_.maximumDeltaTime;
  // Runs the steps that are due and carries the rest over: at time 0.05 with steps of 0.02, two
  // run and 0.01 waits for the next frame. The small tolerance keeps rounding from delaying a step
  // that falls due exactly now.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachLiveBehaviour("FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    time_.inFixedStep = false;
  }
}

void Engine::RunStarts() {
  std::vector<Handle<Component>> batch;
  // Swapped out first, so components queued by these Starts join the next batch instead of growing
  // the list being walked.
  batch.swap(pendingStart_);
  for (auto& handle : batch) {
    Component* c = handle.Get();
    if (!c) continue;
    // Cleared even when Start is skipped below; otherwise QueueStart would refuse the component
    // later.
    c->startQueued_ = false;
    // A component disabled before its Start is queued again by its next OnEnable.
    if (c->started_ || !c->callbacksOn_ || c->IsPendingDestroy()) continue;
    // Set before the call, so a Start that throws is not tried again.
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
}

template <class Hook>
void Engine::ForEachLiveBehaviour(const char* hookName, Hook hook) {
  // Components added during the walk wait for the next frame (and their Start).
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    // Indexed afresh each time, because a hook may add components and make the vector reallocate.
    // Null slots belong to destroyed components.
    Component* c = components_[i];
    if (!c || !c->callbacksOn_ || !c->started_ || c->IsPendingDestroy()) continue;
    Guarded(c, hookName, [&] { hook(c); });
  }
}

void Engine::QueueStart(Component* component) {
  if (component->startQueued_) return;
  component->startQueued_ = true;
  pendingStart_.emplace_back(component);
}

void Engine::SetFocus(bool focused) {
  focused_ = focused;
  // The time spent without focus must never reach game time.
  if (focused) lastClock_ = clock_->Now();
  Broadcast("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
}

template <class Hook>
void Engine::Broadcast(const char* hookName, Hook hook) {
  // The walk uses plain pointers from a copied list, so a scene load asked for by a hook must wait
  // until the loop is over.
  ++dispatchDepth_;
  for (Component* c : AllComponents())
    if (c->awake_ && ComponentObjectActive(c)) Guarded(c, hookName, [&] { hook(c); });
  --dispatchDepth_;
  RunPendingSceneLoad();
}

void Engine::Quit() {
  quitRequested_ = true;
  if (quitSent_) return;
  // Set before the broadcast, so a hook that calls Quit again does not start a second one. Saving
  // comes last so that values written by the hooks are included.
  quitSent_ = true;
  Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
  // As on a phone, preferences reach the disk when the application quits.
  prefs_->Save();
}

// --- scenes

void Engine::RegisterScene(std::string name, std::function<void()> build) {
  scenes_.emplace_back(std::move(name), std::move(build));
}

void Engine::LoadScene(std::string_view name) {
  // A later request replaces one still waiting; only the last name asked for is loaded.
  pendingScene_ = std::string(name);
  // Inside a frame or a broadcast the load waits for its end, so no running hook loses its object.
  RunPendingSceneLoad();
}

void Engine::RunPendingSceneLoad() {
  if (!pendingScene_ || dispatchDepth_ > 0) return;
  std::string name = std::move(*pendingScene_);
  // Cleared before any work, so the same request cannot run twice.
  pendingScene_.reset();
  auto scene = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
  // Checked before anything is destroyed: an unknown name leaves the current scene as it is.
  if (scene == scenes_.end()) {
    Log::Error("Scene '", name, "' couldn't be loaded because it is not registered");
    return;
  }
  // Handles rather than pointers, because the hooks run while destroying one root may remove
  // another.
  std::vector<Handle<GameObject>> doomed;
  for (const auto& root : roots_)
    if (!root->keepAcrossLoads_) doomed.emplace_back(root.get());
  for (auto& handle : doomed)
    if (GameObject* object = handle.Get()) DestroyNow(object);
  scene->second();
}

// --- objects

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Hands ownership to the caller; dropping the result frees the object and its subtree.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  assert(it != roots_.end() && "a root object is missing from the engine's root list");
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_)
    if (!root->IsPendingDestroy()) out.push_back(root.get());
  return out;
}

// With a slash, the first part names a root and the rest is looked up below it: "A/B/C" asks each
// active root called "A" for "B/C". Without one, roots are searched in list order, each before its
// descendants, so a match inside an earlier root wins over a later root of that name.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (const auto& root : roots_)
      if (root->Name() == rootName && root->activeInHierarchy_ && !root->IsPendingDestroy())
        if (GameObject* found = root->FindChild(nameOrPath.substr(slash + 1)); found && found->activeInHierarchy_)
          return found;
    return nullptr;
  }
  for (const auto& root : roots_) {
    if (root->IsPendingDestroy() || !root->activeInHierarchy_) continue;
    if (root->Name() == nameOrPath) return root.get();
    if (GameObject* found = root->FindDescendant(nameOrPath, false)) return found;
  }
  return nullptr;
}

std::vector<Component*> Engine::AllComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (Component* c : components_)
    if (c) out.push_back(c);
  return out;
}

// Indents two spaces per level, so a root's grandchild gets four. A hidden object hides its whole
// subtree.
std::string Engine::DumpHierarchy() const {
  std::ostringstream out;
  auto dump = [&](auto& self, const GameObject& object, int depth) -> void {
    if (object.IsHiddenInHierarchy()) return;
    out << std::string(depth * 2, ' ') << object.Name() << (object.activeSelf() ? "" : " (inactive)") << '\n';
    for (const auto& child : object.children_) self(self, *child, depth + 1);
  };
  for (const auto& root : roots_) dump(dump, *root, 0);
  return out.str();
}

// --- destruction

void Engine::QueueDestroy(Object* object) { pendingDestroy_.emplace_back(object); }

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more objects; keep going until nothing is queued.
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<Object>> batch;
    batch.swap(pendingDestroy_);
    for (auto& handle : batch) {
      // Null when the object is already gone, for instance freed with its parent earlier in the
      // batch.
      Object* object = handle.Get();
      if (!object) continue;
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyNow(gameObject);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyNow(component);
      }
    }
  }
  // Packing moves indexes, so it waits until the frame's hook walks are done.
  std::erase(components_, nullptr);
}

void Engine::DestroyNow(GameObject* object) {
  object->MarkPendingDestroy();
  // Every component of the subtree, pending-destroy ones included.
  std::vector<Component*> all;
  auto collect = [&](auto& self, GameObject& o) -> void {
    for (auto& c : o.components_) all.push_back(c.get());
    for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, *object);
  // Separate passes: OnDisable runs for the whole subtree before the first OnDestroy, and nothing
  // is freed until both are finished, so hooks can still reach their neighbours.
  for (Component* c : all) {
    scheduler_->StopAll(c);
    scheduler_->CancelInvokes(c);
    if (c->callbacksOn_) {
      c->callbacksOn_ = false;
      Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
  }
  for (Component* c : all)
    if (c->awake_) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  for (Component* c : all) Unregister(c);
  object->DetachFromParent();  // the returned owner frees the subtree here
}

void Engine::DestroyNow(Component* component) {
  // Marked first, so RefreshCallbacks cannot wake or enable the component again from its own
  // teardown hooks.
  component->pendingDestroy_ = true;
  scheduler_->StopAll(component);
  scheduler_->CancelInvokes(component);
  if (component->callbacksOn_) {
    component->callbacksOn_ = false;
    Guarded(component, "OnDisable", [component] { component->OnDisable(); });
  }
  if (component->awake_) Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
  // Must precede the erase below, which frees the component and would leave a dangling pointer in
  // components_.
  Unregister(component);
  GameObject* owner = component->gameObject_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

void Engine::Unregister(Component* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  // Nulled, not erased, so a walk by index in ForEachLiveBehaviour neither skips nor repeats a
  // neighbour.
  if (it != components_.end()) *it = nullptr;
}

void Engine::DestroyAllNow() {
  FlushDestroyed();
  // OnDestroy hooks may create objects; a few rounds settle any sane teardown.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    std::vector<Handle<GameObject>> all;
    for (const auto& root : roots_) all.emplace_back(root.get());
    for (auto& handle : all)
      if (GameObject* root = handle.Get()) DestroyNow(root);
    FlushDestroyed();
  }
  // Whatever is still left after the last round is released without going through DestroyNow.
  roots_.clear();
}

}  // namespace engine
