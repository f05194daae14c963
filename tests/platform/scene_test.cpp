/*
 * Drives a scene graph through object handles, components and explicit frame steps, and checks
 * what comes back. Each test builds a Scene of its own, creates objects, attaches components and
 * then calls RunUpdate, EndFrame or TickDelayedDestroys itself, so nothing happens between two
 * steps. Hook order is checked through Recorder components that append to a shared Journal, which
 * is compared as a whole, so an extra hook fails a test as surely as a missing one. Behaviours
 * declared inside a test change the scene from within a hook, to check changes made in the middle
 * of a pass.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/collider.h"

namespace vx {
namespace {

// Writes every hook it receives into a shared journal as "name:Hook".
struct Journal {
  // Kept in call order across all recorders that share the journal, so it also shows how the hooks
  // of different objects interleave. Tests clear it to drop the hooks of their setup.
  std::vector<std::string> lines;
};

// Needs its journal before the first hook runs, because Log dereferences the pointer unchecked.
// Tests therefore pass it through AddComponent, which on an active object already runs Awake and
// OnEnable before returning.
class Recorder : public BehaviourOf<Recorder> {
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string tag) : journal(j), name(std::move(tag)) {}
  Journal* journal = nullptr;
  std::string name;
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* hook) { journal->lines.push_back(name + ":" + hook); }
};

// Holds references into its own tree, to check that clones point into the clone.
class Linker : public ComponentOf<Linker> {
 public:
  // The first two references are meant to point inside the tree that is cloned, the third to an
  // object elsewhere, so one clone shows both outcomes of a remap.
  ObjectRef child;
  Recorder* recorder = nullptr;
  ObjectRef outside;
  // Passes all three references through the map without sorting them first. The map has to swap
  // those that point into the copied tree and leave the outside one as it was.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(child);
    map.Remap(recorder);
    map.Remap(outside);
  }
};

TEST(Scene, HandlesDieWithTheirObjectAndTheirChildren) {
  Scene scene;
  ObjectRef parent = scene.CreateObject("parent");
  ObjectRef child = scene.CreateObject("child", parent);
  scene.Destroy(parent);
  // Both handles are dead as soon as Destroy returns, before EndFrame has run.
  EXPECT_FALSE(parent.Alive());
  EXPECT_FALSE(child.Alive());
  // A dead handle reads neutral values and ignores writes.
  child.SetPosition({3, 4, 0});
  // The write above must leave no trace: the position reads as zero, not as {3, 4, 0}.
  EXPECT_EQ(child.Position(), Vec3{});
  EXPECT_EQ(child.Name(), "");
  scene.EndFrame();
  // The slot is reused for a new object, and the old handle still sees its own object gone.
  ObjectRef fresh = scene.CreateObject("fresh");
  // Only the new handle may see the new object. If an old handle compared nothing but its slot, it
  // would come back to life here and point at a stranger.
  EXPECT_TRUE(fresh.Alive());
  EXPECT_FALSE(parent.Alive());
  EXPECT_FALSE(child.Alive());
}

TEST(Scene, LifecycleHooksRunInTheDocumentedOrder) {
  Scene scene;
  Journal j;
  ObjectRef a = scene.CreateObject("a");
  a.AddComponent<Recorder>(&j, "a");
  // Adding to an active object runs Awake and OnEnable at once, while Start waits for the first
  // update pass.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  scene.RunUpdate();
  scene.RunUpdate();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));

  j.lines.clear();
  a.SetActive(false);
  // Adds nothing to the journal, since the object is inactive during this pass.
  scene.RunUpdate();
  a.SetActive(true);
  scene.Destroy(a);
  // Waking the object again gives OnEnable but neither Awake nor a second Start. Destroying an
  // active object disables it first, so OnDisable comes before OnDestroy.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST(Scene, InactiveObjectsWaitForAwakeAndParentsComeFirst) {
  Scene scene;
  Journal j;
  ObjectRef parent = scene.CreateObject("p");
  // Switched off before the child exists, so neither recorder can get its Awake when it is added.
  parent.SetActive(false);
  ObjectRef child = scene.CreateObject("c", parent);
  parent.AddComponent<Recorder>(&j, "p");
  child.AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.lines.empty());
  // The child's own flag stays true under an inactive parent; only the state that takes its
  // ancestors into account is false.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  // Each object gets both Awake and OnEnable before the next one is reached, so the parent is
  // fully enabled when the child wakes.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
}

TEST(Scene, DisablingABehaviourStopsItsUpdates) {
  Scene scene;
  Journal j;
  auto& r = scene.CreateObject("a").AddComponent<Recorder>(&j, "a");
  scene.RunUpdate();
  r.SetEnabled(false);
  // Clearing after SetEnabled drops the hooks of the first pass and of the disabling, so any line
  // left at the end comes from the second pass.
  j.lines.clear();
  scene.RunUpdate();
  EXPECT_TRUE(j.lines.empty());
  EXPECT_FALSE(r.IsActiveAndEnabled());
}

// The update pass skips its Start step while no running behaviour waits for Start: each way of
// becoming a running behaviour that has not started must still get its Start, once.
TEST(Scene, EveryBehaviourThatComesToRunGetsItsStartOnce) {
  // Makes another behaviour runnable while the Start step itself is under way.
  struct Waker : BehaviourOf<Waker> {
    ObjectRef target;
    void Start() override { target.SetActive(true); }
  };
  // Calls Destroy on an object that is already being destroyed, so the destruction is entered a
  // second time from inside its own hook.
  struct DestroysOnDisable : BehaviourOf<DestroysOnDisable> {
    void OnDisable() override { GetScene().Destroy(GetGameObject()); }
  };
  // Counts whole lines equal to "name:Start", so a missing Start gives 0 and a repeated one gives
  // 2.
  const auto starts = [](const Journal& j, const std::string& name) {
    return std::count(j.lines.begin(), j.lines.end(), name + ":Start");
  };
  Scene scene;
  Journal j;
  // Disabled before its first frame, enabled later.
  auto& late = scene.CreateObject("late").AddComponent<Recorder>(&j, "late");
  late.SetEnabled(false);
  scene.RunUpdate();
  EXPECT_EQ(starts(j, "late"), 0);
  late.SetEnabled(true);
  scene.RunUpdate();
  EXPECT_EQ(starts(j, "late"), 1);
  late.SetEnabled(false);  // stopped and run again after its Start: no second one
  late.SetEnabled(true);
  // Woken by another's Start, later in creation order: started in the same pass.
  const ObjectRef sleeper = scene.CreateObject("sleeper");
  sleeper.SetActive(false);
  // The target is set after AddComponent returns. That is early enough because Waker reads it in
  // Start, which does not run before the next RunUpdate.
  scene.CreateObject("waker").AddComponent<Waker>().target = sleeper;
  sleeper.AddComponent<Recorder>(&j, "sleeper");
  scene.RunUpdate();
  EXPECT_EQ(starts(j, "sleeper"), 1);
  // A tree that destroys itself while it is being destroyed, then a newcomer.
  const ObjectRef doomed = scene.CreateObject("doomed");
  doomed.AddComponent<DestroysOnDisable>();
  scene.CreateObject("child", doomed).AddComponent<Recorder>(&j, "child");
  // The child's recorder is still waiting for its Start when it dies here. The newcomer must get
  // its Start all the same, whatever that death did to the record of waiting behaviours.
  scene.Destroy(doomed);
  scene.EndFrame();
  scene.CreateObject("newcomer").AddComponent<Recorder>(&j, "newcomer");
  scene.RunUpdate();
  scene.RunUpdate();
  EXPECT_EQ(starts(j, "newcomer"), 1);
  // One Start for each of the two, so the passes run since their own checks gave neither a second
  // one.
  EXPECT_EQ(starts(j, "late") + starts(j, "sleeper"), 2);
}

// The update pass calls each behaviour that runs when its turn comes: one stopped by an earlier
// behaviour's Update is skipped, and one started before and woken again is updated that frame.
TEST(Scene, AnUpdateThatStopsOrWakesLaterBehavioursTakesEffectInTheSamePass) {
  // Does nothing until armed, so the first passes can bring the other two objects into the state
  // the test needs.
  struct Switcher : BehaviourOf<Switcher> {
    ObjectRef stop, wake;
    bool armed = false;
    void Update() override {
      if (!armed) return;
      stop.SetActive(false);
      wake.SetActive(true);
    }
  };
  Scene scene;
  Journal j;
  auto& switcher = scene.CreateObject("switcher").AddComponent<Switcher>();
  const ObjectRef stopped = scene.CreateObject("stopped"), woken = scene.CreateObject("woken");
  stopped.AddComponent<Recorder>(&j, "stopped");
  woken.AddComponent<Recorder>(&j, "woken");
  // The handles are filled in before the first pass, though Update does not use them until armed
  // is set.
  switcher.stop = stopped, switcher.wake = woken;
  // Gives both recorders their Start, so that no Start can appear in the journal checked later.
  scene.RunUpdate();
  woken.SetActive(false);
  scene.RunUpdate();
  switcher.armed = true;
  j.lines.clear();
  scene.RunUpdate();
  // The switcher was added first and updates first. The stopped object gets no Update in this
  // pass, and the woken one gets OnEnable and then its Update.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"stopped:OnDisable", "woken:OnEnable", "woken:Update"}));
  j.lines.clear();
  scene.RunUpdate();
  // The switcher is still armed and repeats both calls, but setting a state that already holds
  // runs no hook.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"woken:Update"}));
}

TEST(Scene, BehaviourMayDestroyItsOwnObjectDuringUpdate) {
  struct SelfDestroyer : BehaviourOf<SelfDestroyer> {
    // The object is destroyed while a method of its own component is still on the call stack.
    void Update() override { GetScene().Destroy(GetGameObject()); }
  };
  Scene scene;
  ObjectRef a = scene.CreateObject("a");
  a.AddComponent<SelfDestroyer>();
  scene.RunUpdate();
  // The handle is already dead after the pass, before EndFrame.
  EXPECT_FALSE(a.Alive());
  scene.EndFrame();
  scene.RunUpdate();  // the freed behaviour is no longer visited
  // Passing true includes inactive objects, so the empty result means the component is gone and
  // not merely disabled.
  EXPECT_EQ(scene.FindObjectsOfType<SelfDestroyer>(true).size(), 0u);
}

TEST(Scene, InstantiateDeepCopiesComponentsAndRemapsInnerReferences) {
  Scene scene;
  Journal j;
  ObjectRef outside = scene.CreateObject("outside");
  ObjectRef tmpl = scene.CreateTemplate("Mutant");
  // Created under the template, the arm becomes part of it and is copied along with it.
  ObjectRef arm = scene.CreateObject("arm", tmpl);
  arm.SetLocalPosition({0.5f, 0, 0});
  auto& rec = tmpl.AddComponent<Recorder>(&j, "mutant");
  auto& link = tmpl.AddComponent<Linker>();
  link.child = arm;
  link.recorder = &rec;
  link.outside = outside;
  // The journal pointer is set and the recorder is attached, yet no Awake was logged.
  EXPECT_TRUE(j.lines.empty()) << "templates never run";

  ObjectRef parent = scene.CreateObject("field");
  parent.SetPosition({10, 0, 0});
  // The position is in world space: under a parent at x = 10 the clone must still report {1, 2,
  // 0}, not {11, 2, 0}.
  ObjectRef clone = scene.Instantiate(tmpl, {1, 2, 0}, {0, 0, 90}, parent);
  // The clone's recorder copied the journal pointer and the name, so its hooks appear here under
  // the template's tag.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"mutant:Awake", "mutant:OnEnable"}));
  EXPECT_EQ(clone.Name(), "Mutant");
  EXPECT_EQ(clone.Parent(), parent);
  EXPECT_EQ(clone.Position(), (Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(clone.EulerAngles().z, 90);

  auto* cloneLink = clone.GetComponent<Linker>();
  ASSERT_NE(cloneLink, nullptr);
  EXPECT_NE(cloneLink, &link);
  // The template's arm has the template as its parent, so this holds only if the reference was
  // moved to the copied arm.
  EXPECT_EQ(cloneLink->child.Parent(), clone);
  EXPECT_EQ(cloneLink->recorder, clone.GetComponent<Recorder>());
  EXPECT_EQ(cloneLink->outside, outside);
  // The child was copied with its local offset, now turned by the clone's rotation.
  EXPECT_NEAR(cloneLink->child.Position().x, 1, 1e-5);
  // The local offset (0.5, 0) turned by 90 degrees becomes (0, 0.5), and added to the clone's
  // position (1, 2) it gives (1, 2.5).
  EXPECT_NEAR(cloneLink->child.Position().y, 2.5f, 1e-5);
  // The template itself is untouched.
  EXPECT_EQ(tmpl.ChildCount(), 1);
  EXPECT_FALSE(tmpl.ActiveInHierarchy());
}

TEST(Scene, ReparentingKeepsTheWorldTransform) {
  Scene scene;
  ObjectRef a = scene.CreateObject("a");
  a.SetPosition({5, 5, 0});
  a.SetLocalScale({2, 2, 1});
  a.SetLocalEulerAngles({0, 0, 90});
  ObjectRef b = scene.CreateObject("b");
  b.SetPosition({6, 5, 1});
  // The world transform is kept, so the local one has to be worked out anew: to cancel the
  // parent's scale of 2 and turn of 90 degrees, the child's local scale becomes 0.5 and its local
  // turn -90.
  b.SetParent(a);
  EXPECT_NEAR(b.Position().x, 6, 1e-5);
  EXPECT_NEAR(b.Position().y, 5, 1e-5);
  EXPECT_NEAR(b.Position().z, 1, 1e-5);
  EXPECT_NEAR(b.LossyScale().x, 1, 1e-5);
  EXPECT_NEAR(b.EulerAngles().z, 0, 1e-5);
  // Local position lives in the parent's turned and scaled space.
  EXPECT_NEAR(b.LocalPosition().x, 0, 1e-5);
  // The world offset from a is (1, 0). Undoing the 90 degree turn gives (0, -1), and dividing by
  // the scale of 2 gives (0, -0.5).
  EXPECT_NEAR(b.LocalPosition().y, -0.5f, 1e-5);
  a.SetPosition({0, 0, 0});
  // The local position stays fixed when the parent moves: (0, -0.5) scaled by 2 is (0, -1), and
  // turned by 90 degrees it is (1, 0) from the parent, which is now at the origin.
  EXPECT_NEAR(b.Position().x, 1, 1e-5);
}

TEST(Scene, SiblingOrderAndMoveToLast) {
  Scene scene;
  ObjectRef p = scene.CreateObject("p");
  ObjectRef x = scene.CreateObject("x", p), y = scene.CreateObject("y", p), z = scene.CreateObject("z", p);
  // Moving x to the end shifts y and z down by one, from y at 1 and z at 2 to 0 and 1.
  x.SetAsLastSibling();
  EXPECT_EQ(p.Child(0), y);
  EXPECT_EQ(p.Child(1), z);
  EXPECT_EQ(p.Child(2), x);
  EXPECT_EQ(x.SiblingIndex(), 2);
  // An index past the last child yields a dead handle instead of failing.
  EXPECT_FALSE(p.Child(3).Alive());
}

TEST(Scene, ComponentLookupOnChildrenAndParents) {
  Scene scene;
  Journal j;
  ObjectRef root = scene.CreateObject("root");
  ObjectRef mid = scene.CreateObject("mid", root);
  ObjectRef leaf = scene.CreateObject("leaf", mid);
  auto& rootRec = root.AddComponent<Recorder>(&j, "root");
  auto& leafRec = leaf.AddComponent<Recorder>(&j, "leaf");
  // The search upwards begins at the object itself, so the leaf finds its own recorder and not the
  // root's.
  EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &leafRec);
  EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &rootRec);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &leafRec);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
  leaf.SetActive(false);
  // Inactive objects are passed over unless the caller passes true.
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &leafRec);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 2u);
}

// A small family of component types for the lookups by type: two kinds of one base, and a
// stranger.
class Shape : public Component {};
// Naming Shape as the second argument puts it between Circle and the component base, which is what
// lets a lookup for Shape find a Circle.
class Circle : public ComponentOf<Circle, Shape> {};
class Square : public ComponentOf<Square, Shape> {};
class Stranger : public ComponentOf<Stranger> {};

// The lookups remember per pair of types whether one is the other; the answers must stay right for
// every pair, whichever pair is asked first, and the by-type lists must follow clones and deaths.
TEST(Scene, LookupsByTypeMatchBaseAndOwnTypesWhicheverIsAskedFirst) {
  // The same questions in opposite orders, so that an answer remembered for one pair of types
  // cannot hide a wrong answer for another.
  const std::vector<std::vector<std::string>> askOrders = {{"Shape", "Circle", "Square", "Stranger"},
                                                           {"Stranger", "Square", "Circle", "Shape"}};
  for (const auto& order : askOrders) {
    SCOPED_TRACE(order.front() + " asked first");
    Scene scene;
    const ObjectRef square = scene.CreateObject("square"), circle = scene.CreateObject("circle");
    const ObjectRef stranger = scene.CreateObject("stranger");
    Square& s = square.AddComponent<Square>();
    Circle& c = circle.AddComponent<Circle>();
    stranger.AddComponent<Stranger>();
    for (const std::string& asked : order) {
      if (asked == "Shape") {
        EXPECT_EQ(square.GetComponent<Shape>(), &s);
        EXPECT_EQ(circle.GetComponent<Shape>(), &c);
        EXPECT_EQ(stranger.GetComponent<Shape>(), nullptr);
        // Types in the order first added, then objects in creation order.
        EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&s, &c}));
      } else if (asked == "Circle") {
        EXPECT_EQ(square.GetComponent<Circle>(), nullptr);
        EXPECT_EQ(circle.GetComponent<Circle>(), &c);
      } else if (asked == "Square") {
        EXPECT_EQ(square.GetComponent<Square>(), &s);
        EXPECT_EQ(circle.GetComponent<Square>(), nullptr);
      } else {
        // Asking for the common base matches any component, and the stranger has just one.
        EXPECT_EQ(stranger.GetComponent<Component>(), stranger.GetComponent<Stranger>());
        EXPECT_EQ(square.GetComponent<Stranger>(), nullptr);
      }
    }
    const ObjectRef copy = scene.Instantiate(circle);
    scene.Destroy(square);
    scene.EndFrame();
    // The square has left the list, and the clone follows its original because it was created
    // later.
    EXPECT_EQ(scene.FindObjectsOfType<Shape>(), (std::vector<Shape*>{&c, copy.GetComponent<Circle>()}));
    EXPECT_TRUE(scene.FindObjectsOfType<Square>(true).empty());
    const ObjectRef again = scene.CreateObject("square again");
    Square& s2 = again.AddComponent<Square>();
    // The new square is the youngest object yet comes first: types keep the place they got when
    // first added, even after their last object died.
    EXPECT_EQ(scene.FindObjectsOfType<Shape>(),
              (std::vector<Shape*>{&s2, &c, copy.GetComponent<Circle>()}));  // Square was first
  }
}

TEST(Scene, ForEachObjectOfTypeVisitsTheSetTakenBeforeTheFirstCall) {
  Scene scene;
  Circle& first = scene.CreateObject("first").AddComponent<Circle>();
  const ObjectRef second = scene.CreateObject("second");
  Circle& secondCircle = second.AddComponent<Circle>();
  std::vector<Circle*> visited, nested;
  // The outer set is {first, second}. The first call adds an object, destroys the second and runs
  // a nested query, which sees {first, added}; the outer loop then goes on to the second circle.
  scene.ForEachObjectOfType<Circle>([&](Circle& circle) {
    visited.push_back(&circle);
    // Only the visit to the first circle changes the scene, so the objects are added and destroyed
    // once.
    if (&circle != &first) return;
    scene.CreateObject("added").AddComponent<Circle>();  // waits for the next query
    scene.Destroy(second);                               // still visited: it was in the set
    scene.ForEachObjectOfType<Circle>([&](Circle& inner) { nested.push_back(&inner); });
  });
  EXPECT_EQ(visited, (std::vector<Circle*>{&first, &secondCircle}));
  ASSERT_EQ(nested.size(), 2u);  // a query from inside takes the set as it is then
  EXPECT_EQ(nested.front(), &first);
  EXPECT_EQ(nested.back()->GetGameObject().Name(), "added");
}

// A hook that activates another tree runs that tree's activation inside the first one's: both
// must reach every object of their tree.
TEST(Scene, ActivationStartedFromAHookReachesBothTrees) {
  // Starts a second activation from inside the hook of the first one.
  struct Activator : BehaviourOf<Activator> {
    ObjectRef target;
    void OnEnable() override { target.SetActive(true); }
  };
  Scene scene;
  Journal j;
  const ObjectRef a = scene.CreateObject("a"), b = scene.CreateObject("b");
  a.SetActive(false);
  b.SetActive(false);
  const ObjectRef a1 = scene.CreateObject("a1", a), a2 = scene.CreateObject("a2", a);
  // Added before the recorder on the same object, so its OnEnable runs first and the whole of b is
  // logged before a1.
  a1.AddComponent<Activator>().target = b;
  a1.AddComponent<Recorder>(&j, "a1");
  a2.AddComponent<Recorder>(&j, "a2");
  scene.CreateObject("b1", b).AddComponent<Recorder>(&j, "b1");
  scene.CreateObject("b2", b).AddComponent<Recorder>(&j, "b2");
  a.SetActive(true);
  // The inner activation runs to its end, and the outer one then resumes where it stopped and
  // still reaches a2.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"b1:Awake", "b1:OnEnable", "b2:Awake", "b2:OnEnable", "a1:Awake",
                                               "a1:OnEnable", "a2:Awake", "a2:OnEnable"}));
}

TEST(Scene, DelayedDestroyUsesScaledTime) {
  Scene scene;
  ObjectRef a = scene.CreateObject("a");
  scene.Destroy(a, 0.5f);
  // 29 steps of 1/60 s make about 0.483 s, just short of the 0.5 s delay. The thirtieth step
  // further down reaches it.
  for (int i = 0; i < 29; ++i) scene.TickDelayedDestroys(1.0 / 60);
  scene.TickDelayedDestroys(0);  // time scale 0: nothing moves
  EXPECT_TRUE(a.Alive());
  scene.TickDelayedDestroys(1.0 / 60);
  EXPECT_FALSE(a.Alive());
}

TEST(Scene, LoadSceneKeepsMarkedObjectsAndRunsTheBuilder) {
  Scene scene;
  ObjectRef kept = scene.CreateObject("root");
  ObjectRef keptChild = scene.CreateObject("child", kept);
  // Marking a child keeps the tree it belongs to: the root is never marked itself, yet it must
  // survive the load.
  scene.KeepOnLoad(keptChild);
  ObjectRef dropped = scene.CreateObject("level");
  ObjectRef tmpl = scene.CreateTemplate("t");
  std::vector<std::string> loaded;
  scene.RegisterSceneBuilder("main", [](Scene& s) { s.CreateObject("rebuilt"); });
  scene.AddSceneLoadedListener([&](const std::string& name) { loaded.push_back(name); });
  scene.LoadScene("main");
  // LoadScene only notes the request, so code still running in this frame can go on using its
  // objects.
  EXPECT_TRUE(dropped.Alive()) << "loading happens at the end of the frame";
  scene.EndFrame();
  EXPECT_TRUE(kept.Alive());
  EXPECT_TRUE(tmpl.Alive());
  EXPECT_FALSE(dropped.Alive());
  EXPECT_TRUE(scene.Find("rebuilt").Alive());
  // The listener runs once for the load and receives the name that was passed to LoadScene.
  EXPECT_EQ(loaded, std::vector<std::string>{"main"});
}

TEST(Scene, HitTestReturnsTheNearestColliderAtThePoint) {
  Scene scene;
  ObjectRef back = scene.CreateObject("back");
  // Lies behind the circle at z = 0: where both cover a point, the collider with the smaller z has
  // to win.
  back.SetPosition({0, 0, 5});
  back.AddComponent<BoxCollider2D>().size = {4, 4};
  ObjectRef front = scene.CreateObject("front");
  front.SetPosition({1, 0, 0});
  front.AddComponent<CircleCollider2D>().radius = 0.5f;
  ObjectRef turned = scene.CreateObject("turned");
  turned.SetPosition({10, 0, 0});
  turned.SetLocalEulerAngles({0, 0, 90});
  turned.AddComponent<BoxCollider2D>().size = {4, 1};

  // The box at the origin covers -2 to 2 on both axes, and the circle 0.5 around (1, 0). So (1.2,
  // 0) lies in both and goes to the front one, (-1.5, 1.5) lies in the box alone, and (3, 3) in
  // neither. Turned by 90 degrees, the 4 by 1 box is 1 wide and 4 high: it holds (10, 1.8) but not
  // (11.8, 0), which it would hold unturned.
  struct Case {
    Vec2 point;
    ObjectRef expected;
  } cases[] = {
      {{1.2f, 0}, front}, {{-1.5f, 1.5f}, back}, {{3, 3}, {}}, {{10, 1.8f}, turned}, {{11.8f, 0}, {}},
  };
  for (const auto& c : cases) {
    Collider2D* hit = OverlapPoint(scene, c.point);
    // A null hit is turned into an empty handle, so a miss can be compared in the same way as a
    // hit.
    EXPECT_EQ(hit ? hit->GetGameObject() : ObjectRef{}, c.expected) << c.point.x << "," << c.point.y;
  }
  front.SetActive(false);
  // With the circle inactive, the same point falls through to the box behind it.
  EXPECT_EQ(OverlapPoint(scene, {1.2f, 0})->GetGameObject(), back);
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  Scene scene;
  ObjectRef obj = scene.CreateObject("camera");
  obj.SetPosition({2, 3, -10});
  auto& cam = obj.AddComponent<Camera>();
  // This is half the visible height in world units: the view is 10 units high and spreads over 960
  // pixels.
  cam.orthographicSize = 5;
  cam.SetPixelSize(540, 960);
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
  const Vec3 centre = cam.ScreenToWorldPoint({270, 480, 0});
  EXPECT_NEAR(centre.x, 2, 1e-5);
  EXPECT_NEAR(centre.y, 3, 1e-5);
  const Vec3 top = cam.ScreenToWorldPoint({540, 960, 0});
  EXPECT_NEAR(top.x, 2 + 5 * 0.5625f, 1e-4);
  // Pixel (540, 960) is the upper right corner. It lies half a height above the centre, 3 + 5 = 8,
  // and half a width to the right, 2 + 5 * 0.5625 = 4.8125, so screen y grows upwards.
  EXPECT_NEAR(top.y, 8, 1e-4);
  const Vec3 back = cam.WorldToScreenPoint({4, 1, 0});
  // Feeds the screen point straight back, so the two conversions are checked as inverses of each
  // other without fixing the pixel values between.
  const Vec3 again = cam.ScreenToWorldPoint(back);
  EXPECT_NEAR(again.x, 4, 1e-4);
  EXPECT_NEAR(again.y, 1, 1e-4);
}

}  // namespace
}  // namespace vx
