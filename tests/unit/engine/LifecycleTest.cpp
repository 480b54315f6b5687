// Hook order across creation, activation, frames and destruction, as the game relies on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Handle;

namespace {

using Journal = std::vector<std::string>;

// Each hook adds a line to a journal held by reference, so recorders on several objects write into
// one list and the order between objects can be checked as well as the order within one.
class Recorder : public Component {
 public:
  Recorder(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // An empty tag gives the bare hook name, "Awake"; the tag "child" gives "child:Awake".
  void Note(const char* hook) { journal_.push_back(tag_.empty() ? hook : tag_ + ":" + hook); }
  Journal& journal_;
  std::string tag_;
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  // No fixed steps unless a test asks for them: they would crowd every journal.
  LifecycleTest() { engine().GetTime().fixedDeltaTime = 1000; }
  Journal journal;
  // Hands over the lines and leaves the journal empty, so each expectation covers only the hooks
  // that ran since the Take before it.
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderOverAComponentsLife) {
  // Replaces the fixture's 1000 seconds, so that fixed steps fall due in this test.
  engine().GetTime().fixedDeltaTime = 0.02;
  GameObject* object = GameObject::Create("Player");
  object->AddComponent<Recorder>(journal, "");
  EXPECT_EQ(Take(), (Journal{"Awake", "OnEnable"}));

  // 0.025 holds one step of 0.02 and leaves 0.005. Even with that remainder the next frame reaches
  // only 0.015, too little for a second step.
  Step(0.025);  // one fixed step in this frame
  EXPECT_EQ(Take(), (Journal{"Start", "FixedUpdate", "Update", "LateUpdate"}));
  Step(0.01);  // none in this one
  EXPECT_EQ(Take(), (Journal{"Update", "LateUpdate"}));

  // OnDisable runs inside the SetActive call, not in the next frame, and the Step after it runs no
  // hook on the inactive object.
  object->SetActive(false);
  EXPECT_EQ(Take(), (Journal{"OnDisable"}));
  Step();
  EXPECT_TRUE(Take().empty());

  object->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"OnEnable"}));  // Awake and Start happen once only

  GameObject::Destroy(object);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  // The frame that carries out the destruction gives the object no further Update: its two closing
  // hooks are the whole journal.
  Step();
  EXPECT_EQ(Take(), (Journal{"OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationParentFirst) {
  GameObject* parent = GameObject::Create("Parent");
  // Switched off before the child and the recorders exist, so both AddComponent calls happen under
  // an inactive object and must hold back Awake.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", parent);
  parent->AddComponent<Recorder>(journal, "parent");
  child->AddComponent<Recorder>(journal, "child");
  Step();
  EXPECT_TRUE(Take().empty());

  // Waking goes object by object: the parent gets both Awake and OnEnable before the child gets
  // its Awake, rather than every Awake coming first.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));

  // Destroying an object that never woke calls nothing on it.
  GameObject* sleeper = GameObject::Create("Sleeper");
  // Has to come before AddComponent, which on an active object would call Awake at once.
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>(journal, "sleeper");
  GameObject::Destroy(sleeper);
  Step();
  // The search for "sleeper" may match only at position 0, so npos means the line doesn't start
  // with it. The whole journal can't be expected empty, because the parent and child are still
  // active and add their own frame hooks.
  for (const auto& line : Take()) EXPECT_EQ(line.rfind("sleeper", 0), std::string::npos) << line;
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  GameObject* object = GameObject::Create("Object");
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>(journal, "");
  // Disabled while the object is still inactive, so the activation below finds it disabled: Awake
  // depends on the object alone, OnEnable and Start on the component too.
  recorder->SetEnabled(false);
  object->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"Awake"}));
  Step();
  EXPECT_TRUE(Take().empty());

  // OnEnable comes from this call, while Start waits for the next frame and runs there just before
  // the first Update.
  recorder->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Journal{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  // Adds a recorder to its own object from inside Update, while the engine is going through the
  // components. The flag limits this to the first frame, so exactly one recorder appears.
  class Spawner : public Component {
   public:
    explicit Spawner(Journal& j) : journal(j) {}
    void Update() override {
      if (!spawned) gameObject()->AddComponent<Recorder>(journal, "late");
      spawned = true;
    }
    Journal& journal;
    bool spawned = false;
  };
  GameObject::Create("Spawner")->AddComponent<Spawner>(journal);
  // Awake and OnEnable run within AddComponent, but the newcomer gets no LateUpdate in this frame,
  // although that phase comes after the Update that added it.
  Step();
  EXPECT_EQ(Take(), (Journal{"late:Awake", "late:OnEnable"}));
  Step();
  EXPECT_EQ(Take(), (Journal{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedObjectsReadEmptyAndAreFreedAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", parent);
  auto* recorder = child->AddComponent<Recorder>(journal, "child");
  // Handles don't keep their targets alive: they turn empty once the object is freed, where a raw
  // pointer would dangle.
  Handle<GameObject> parentRef(parent), childRef(child);
  Handle<Recorder> recorderRef(recorder);

  // Only the parent is named, yet the child and its component go with it, which is why the child
  // already reads as pending destruction.
  GameObject::Destroy(parent);
  GameObject::Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parentRef && childRef && recorderRef) << "still there until the frame ends";
  EXPECT_TRUE(child->IsPendingDestroy());
  EXPECT_EQ(GameObject::Find("Child"), nullptr) << "no longer found once destroyed";

  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(recorderRef.Get(), nullptr);
  EXPECT_EQ(engine().ObjectCount(), 0);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject) {
  GameObject* object = GameObject::Create("Object");
  auto* recorder = object->AddComponent<Recorder>(journal, "");
  Handle<Recorder> ref(recorder);
  // Drops the Awake and OnEnable lines of the creation.
  Take();
  GameObject::Destroy(recorder);
  // GetComponent stops finding the component at once, though its OnDisable and OnDestroy wait for
  // the end of the frame.
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  Step();
  EXPECT_EQ(Take(), (Journal{"OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("Object"), object);
}

TEST_F(LifecycleTest, FocusAndQuitReachAwakeComponentsAndFramesStopWithoutFocus) {
  GameObject::Create("Object")->AddComponent<Recorder>(journal, "");
  Step();
  Take();
  double before = engine::Time::timeAsDouble();

  engine().SetFocus(false);
  harness.Step(30);  // the driver may still call: no frame runs
  EXPECT_EQ(Take(), (Journal{"FocusLost"}));
  // Neither these 100 seconds nor the 30 of the call above may reach game time, which in the end
  // has grown by the 0.5 of the one focused frame.
  harness.clock->Advance(100);
  engine().SetFocus(true);
  Step(0.5);
  EXPECT_EQ(Take(), (Journal{"Focus", "Update", "LateUpdate"}));
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), before + 0.5) << "time without focus never becomes game time";

  engine().Quit();
  // A second request adds no second "Quit" line.
  engine().Quit();
  EXPECT_EQ(Take(), (Journal{"Quit"}));
  EXPECT_TRUE(engine().IsQuitRequested());
}

TEST_F(LifecycleTest, SceneLoadKeepsFlaggedRootsAndRebuildsTheRest) {
  int builds = 0;
  engine().RegisterScene("Main", [&] {
    ++builds;
    GameObject::Create("SceneObject");
  });
  engine().LoadScene("Main");
  GameObject* kept = GameObject::Create("Kept");
  GameObject::Create("Child", kept)->SetKeepAcrossSceneLoads();  // applies to the root
  // Being hidden only leaves the object out of DumpHierarchy; it survives the load with its root
  // and is still found by path.
  GameObject* hidden = GameObject::Create("Hidden", kept);
  hidden->SetHiddenInHierarchy(true);
  // Tells the two builds apart: after the second load this handle is empty while Find returns an
  // object again, so the old one was freed and a new one made.
  Handle<GameObject> first(GameObject::Find("SceneObject"));

  engine().LoadScene("Main");
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("SceneObject"), nullptr);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  EXPECT_EQ(GameObject::Find("Kept/Hidden"), hidden) << "hidden objects are still found";
  EXPECT_EQ(engine().DumpHierarchy().find("Hidden"), std::string::npos);
  EXPECT_NE(engine().DumpHierarchy().find("Child"), std::string::npos);

  engine::LogCapture log;
  // An unknown scene name is reported in the log with that name.
  engine().LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(LifecycleTest, FindAndPathsSeeOnlyActiveObjectsWhileFindChildSeesAll) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("Panel", root);
  GameObject* button = GameObject::Create("Button", panel);
  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("Root/Panel/Button"), button);
  EXPECT_EQ(button->Path(), "Root/Panel/Button");
  // Only the panel's own flag changes. The button keeps activeSelf but is inactive through its
  // parent, and that is what hides it from Find.
  panel->SetActive(false);
  EXPECT_FALSE(button->activeInHierarchy());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_EQ(GameObject::Find("Button"), nullptr);
  EXPECT_EQ(root->FindChild("Panel/Button"), button);
  EXPECT_EQ(root->FindChild("Panel/Missing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionAndSiblingOrderIsEditable) {
  GameObject* a = GameObject::Create("A");
  a->SetLocalPosition({100, 50, 0});
  a->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("B");
  b->SetLocalPosition({110, 70, 0});
  // The local position is worked out again from the parent's position and scale: (110 - 100) / 2 =
  // 5 and (70 - 50) / 2 = 10, so the world position stays the same.
  b->SetParent(a);
  EXPECT_EQ(b->localPosition(), (engine::Vec3{5, 10, 0}));
  EXPECT_EQ(b->position(), (engine::Vec3{110, 70, 0}));

  GameObject* c = GameObject::Create("C", a);
  GameObject* d = GameObject::Create("D", a);
  // The children stood as B, C, D and become D, B, C. Moving C to index 1 below then gives D, C,
  // B.
  d->SetAsFirstSibling();
  EXPECT_EQ(a->Child(0), d);
  EXPECT_EQ(a->Child(2), c);
  c->SetSiblingIndex(1);
  EXPECT_EQ(a->Child(1), c);

  engine::LogCapture log;
  // B is already a child of A, so this would close a loop in the hierarchy. The call is refused
  // and logged, and A stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr) << "an object cannot move under its own descendant";
  EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  class Faulty : public Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("Faulty")->AddComponent<Faulty>();
  GameObject::Create("Fine")->AddComponent<Recorder>(journal, "");
  Take();
  engine::LogCapture log;
  // The exception ends only the faulty component's hook: the other object still gets its Start,
  // Update and LateUpdate in the same frame.
  Step();
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(Take(), (Journal{"Start", "Update", "LateUpdate"}));
}

}  // namespace
