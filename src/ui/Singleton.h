// Singleton<T>: the base of the game's process-wide managers (TrainerManager, GameTimeManager,
// CommonDataHandler, the loaders ...). Created lazily on first Instance(), then kept for the run.
// Creation is locked per type so an SDK thread may race the main thread; later reads take no lock.
//
//   class TrainerManager : public Singleton<TrainerManager> {
//     friend class Singleton<TrainerManager>;  // or make the default constructor public
//     TrainerManager() = default;
//   };
#pragma once

#include <atomic>
#include <cassert>
#include <mutex>

// The record of every Singleton instance created so far, so global state can be reset.
class SingletonRegistry {
 public:
  // Destroys every created instance, newest first; the next Instance() of a type builds a fresh
  // one. Only tests and the engine teardown call this, never while other threads use a manager.
  // An instance created by a destructor during the sweep is destroyed by the same sweep.
  static void DestroyAll();

 private:
  template <class>
  friend class Singleton;
  using Destroyer = void (*)();

  static void Register(Destroyer destroy);
};

template <class T>
class Singleton {
 public:
  static T& Instance();

  // A hook for derived managers; the base never calls it.
  virtual void OnStart() {}

  virtual ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;

 private:
  friend class SingletonRegistry;
  static T* Create();
  static void Destroy();

  // All constant-initialised, so Instance() is safe even from other statics' constructors.
  inline static std::atomic<T*> instance_{nullptr};
  inline static std::mutex mutex_;
  inline static thread_local bool constructing_ = false;
};

template <class T>
T& Singleton<T>::Instance() {
  if (T* existing = instance_.load(std::memory_order_acquire)) return *existing;
  return *Create();
}

template <class T>
T* Singleton<T>::Create() {
  // A constructor that asks for its own instance would wait on itself for ever.
  assert(!constructing_ && "Singleton<T>::Instance() called from T's own constructor");
  std::lock_guard lock(mutex_);
  if (T* existing = instance_.load(std::memory_order_relaxed)) return existing;
  constructing_ = true;
  T* created = nullptr;
  try {
    created = new T();
  } catch (...) {
    constructing_ = false;
    throw;
  }
  constructing_ = false;
  // Registered once constructed: managers that T's constructor creates register first, so
  // DestroyAll removes T before the managers it depends on.
  try {
    SingletonRegistry::Register(&Singleton<T>::Destroy);
  } catch (...) {
    delete static_cast<Singleton<T>*>(created);
    throw;
  }
  instance_.store(created, std::memory_order_release);
  return created;
}

template <class T>
void Singleton<T>::Destroy() {
  T* doomed = nullptr;
  {
    std::lock_guard lock(mutex_);
    doomed = instance_.exchange(nullptr, std::memory_order_acq_rel);
  }
  // Deleted outside the lock: a destructor may reach other managers, even a fresh one of T.
  // Through the base, whose destructor is public and virtual, so T may keep its own private.
  delete static_cast<Singleton<T>*>(doomed);
}
