/*
 * Checks the pooling of cloned objects from the first spawn to the removal of a pool. A clone is
 * either free and inactive in its pool or handed out and entered in instanceLookup, and the tests
 * follow it through the pool's counts, the scene and the log. The static calls of PoolManager work
 * on one shared instance, which must be bound to the fixture's engine first. The last group covers
 * how that instance is found, adopted, replaced, or refused before Bind.
 */
#include "pool/pool_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "pool/pool_test_fixture.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class PoolManagerTest : public PoolTest {
 protected:
  // A template placed away from the origin, so that spawning visibly overrides its transform.
  ObjectRef Template(const std::string& name) {
    const ObjectRef prefab = GetScene().CreateTemplate(name);
    prefab.SetLocalPosition({5, 6, 7});
    prefab.SetLocalEulerAngles({0, 0, 30});
    return prefab;
  }
};

// ---- spawning and growing -------------------------------------------------------------------------------

TEST_F(PoolManagerTest, SpawnOfAnUnwarmedTemplateMakesAOneClonePoolThatGrowsByOne) {
  const ObjectRef coin = Template("Coin");

  // No warming came first, so this call makes the pool with a single clone and hands that out.
  // Without a given place it uses zero position and rotation, not the template's (5, 6, 7) and 30
  // degrees.
  const ObjectRef first = PoolManager::SpawnObject(coin);
  ASSERT_TRUE(first);
  EXPECT_NE(first, coin);
  EXPECT_TRUE(first.ActiveInHierarchy());
  ExpectNear(first.Position(), {0, 0, 0});
  ExpectNear(first.EulerAngles(), {0, 0, 0});
  EXPECT_EQ(PoolOf(coin).Count(), 1);
  EXPECT_EQ(PoolOf(coin).CountInUse(), 1);

  // The only clone is in use, so the pool has to grow rather than take it back from its user.
  const ObjectRef second = PoolManager::SpawnObject(coin);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first.ActiveInHierarchy());
  EXPECT_EQ(PoolOf(coin).Count(), 2);
  EXPECT_EQ(PoolOf(coin).CountInUse(), 2);
  EXPECT_EQ(Pools().instanceLookup.size(), 2u);
}

TEST_F(PoolManagerTest, WarmedClonesWaitInactiveUnderRootAndSpawnAtWorldPlaces) {
  const ObjectRef root = GetScene().CreateObject("Game");
  // The root is moved off the origin to tell world from local places: a clone at world (1, 2, 3)
  // has the local position (-9, 4, 3). It is set before the warming, which parents the clones.
  root.SetPosition({10, -2, 0});
  Pools().root = root;
  const ObjectRef bullet = Template("Bullet");

  PoolManager::WarmPool(bullet, 3);
  ASSERT_EQ(PoolOf(bullet).Count(), 3);
  for (const ObjectRef clone : PoolOf(bullet).Items()) {
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_EQ(clone.Parent(), root);
  }

  const ObjectRef shot = PoolManager::SpawnObject(bullet, {1, 2, 3}, {0, 0, 45});
  EXPECT_TRUE(shot.ActiveInHierarchy());
  EXPECT_EQ(shot.Parent(), root);
  ExpectNear(shot.Position(), {1, 2, 3});
  ExpectNear(shot.EulerAngles(), {0, 0, 45});
  EXPECT_EQ(PoolOf(bullet).Count(), 3);  // a free clone was taken, none made
  EXPECT_EQ(PoolOf(bullet).CountInUse(), 1);
}

TEST_F(PoolManagerTest, ReleasedCloneIsReusedWithoutItsOldTweensAtTheNewPlace) {
  const ObjectRef hit = Template("HitNumber");
  const ObjectRef first = PoolManager::SpawnObject(hit, {1, 2, 0}, {0, 0, 0});
  // Both tweens are still under way at the release. Left on the clone, they would pull it away
  // from the place of its next spawn.
  engine.Tweens().Move(first, {100, 0, 0}, 10);
  engine.Tweens().Scale(first, 3.0f, 10);
  backend.Step(engine);

  PoolManager::ReleaseObject(first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(PoolOf(hit).CountInUse(), 0);
  EXPECT_TRUE(Pools().instanceLookup.empty());

  const ObjectRef again = PoolManager::SpawnObject(hit, {-3, 4, 0}, {0, 0, 90});
  EXPECT_EQ(again, first);
  EXPECT_EQ(PoolOf(hit).Count(), 1);
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
  // The scale is compared with its own value right after the spawn. That shows that no tween is
  // running, not which scale a reused clone gets.
  const Vec3 scale = again.LocalScale();
  backend.Step(engine, 10);
  ExpectNear(again.Position(), {-3, 4, 0});
  ExpectNear(again.EulerAngles(), {0, 0, 90});
  ExpectNear(again.LocalScale(), scale);
}

// ---- failures ------------------------------------------------------------------------------------------------

TEST_F(PoolManagerTest, WarmingAnExistingPoolIsAnErrorNamingTheTemplate) {
  struct Case {
    const char* name;
    std::function<void(ObjectRef)> createPool;
    int total;  // clones in the pool that must survive the failed warm
  };
  // A pool can come from warming, from a first spawn or from warming with sprites. Each kind must
  // block a later warm and keep its 10, 1 or 4 clones.
  const std::vector<Case> cases = {
      {"Crystal", [](ObjectRef prefab) { PoolManager::WarmPool(prefab, 10); }, 10},
      {"Mutant3", [](ObjectRef prefab) { PoolManager::SpawnObject(prefab); }, 1},
      {"Coin",
       [this](ObjectRef prefab) {
         PoolManager::WarmPoolWithRandomSprites(prefab, 4, {engine.Sprites().Add({"coin"})});
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ObjectRef prefab = Template(c.name);
    c.createPool(prefab);
    try {
      PoolManager::WarmPool(prefab, 5);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Pool for prefab ") + c.name + " has already been created");
    }
    // Warming with sprites is refused as well, and the count shows that neither failed call added
    // its 5 clones.
    EXPECT_THROW(PoolManager::WarmPoolWithRandomSprites(prefab, 5, {}), std::runtime_error);
    EXPECT_EQ(PoolOf(prefab).Count(), c.total);
  }
}

TEST_F(PoolManagerTest, ReleasingAnObjectNoPoolHandedOutDestroysItWithAWarning) {
  struct Case {
    const char* what;
    std::function<ObjectRef()> make;
  };
  const std::vector<Case> cases = {
      {"a scene object never pooled", [this] { return GetScene().CreateObject("Stray"); }},
      {"a clone released already",
       [this] {
         // The first release takes the clone out of the lookup, so the second one treats it like a
         // stranger and destroys it, although a pool made it.
         const ObjectRef clone = PoolManager::SpawnObject(Template("Key"));
         PoolManager::ReleaseObject(clone);
         return clone;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ObjectRef object = c.make();
    // The name is copied first because the release destroys the object. Clearing the log drops
    // whatever was written while making it.
    const std::string name = object.Name();
    log.Clear();

    PoolManager::ReleaseObject(object);

    EXPECT_FALSE(object.Alive());
    EXPECT_THAT(LinesAt(LogLevel::Warning), ElementsAre("No pool contains the object: " + name));
  }
}

TEST_F(PoolManagerTest, MissingTemplateIsRefusedWithAWarning) {
  // One reference is to a destroyed object, the other is null. Each gets one warning and leaves no
  // pool entry behind, and the spawn returns a reference that tests false.
  const ObjectRef gone = Template("Gone");
  GetScene().Destroy(gone);

  EXPECT_FALSE(PoolManager::SpawnObject(gone));
  PoolManager::WarmPool(ObjectRef{}, 3);

  EXPECT_TRUE(Pools().prefabLookup.empty());
  EXPECT_EQ(LinesAt(LogLevel::Warning).size(), 2u);
}

// ---- random sprites ------------------------------------------------------------------------------------------

class RandomSpritesTest : public PoolManagerTest {
 protected:
  RandomSpritesTest() {
    // The engine takes ownership of the random source, so the raw pointer is taken before the move
    // and is good only while the engine keeps that source.
    auto scripted = std::make_unique<ScriptedRandom>();
    random = scripted.get();
    engine.SetRandom(std::move(scripted));
    for (const char* name : {"coin_a", "coin_b", "coin_c"}) sprites.push_back(engine.Sprites().Add({name}));
  }
  ObjectRef CoinTemplate() {
    const ObjectRef coin = Template("Coin");
    // Set templateSprite before calling this, since its value is copied into the renderer here.
    coin.AddComponent<SpriteRenderer>().sprite = templateSprite;
    return coin;
  }
  static const Sprite* SpriteOf(ObjectRef clone) { return clone.GetComponent<SpriteRenderer>()->sprite; }

  ScriptedRandom* random = nullptr;
  std::vector<const Sprite*> sprites;
  const Sprite* templateSprite = nullptr;
};

TEST_F(RandomSpritesTest, EveryCloneGetsTheDrawnSpriteAlsoWhenThePoolGrows) {
  templateSprite = engine.Sprites().Add({"template"});
  const ObjectRef coin = CoinTemplate();
  // One draw per clone: 2, 0 and 1 for the three warmed clones, and the last 2 for the one added
  // when four spawns meet a pool of three. The script must be used up at the end.
  for (int index : {2, 0, 1, 2}) random->PushInt(index);

  PoolManager::WarmPoolWithRandomSprites(coin, 3, sprites);
  const std::vector<ObjectRef> warmed = PoolOf(coin).Items();
  ASSERT_EQ(warmed.size(), 3u);
  EXPECT_EQ(SpriteOf(warmed[0]), sprites[2]);
  EXPECT_EQ(SpriteOf(warmed[1]), sprites[0]);
  EXPECT_EQ(SpriteOf(warmed[2]), sprites[1]);
  EXPECT_EQ(SpriteOf(coin), templateSprite);

  for (int i = 0; i < 4; ++i) PoolManager::SpawnObject(coin);
  ASSERT_EQ(PoolOf(coin).Count(), 4);
  EXPECT_EQ(SpriteOf(PoolOf(coin).Items()[3]), sprites[2]);
  EXPECT_EQ(random->Remaining(), 0);
}

TEST_F(RandomSpritesTest, NoSpritesKeepsTheTemplateSpriteWithAWarning) {
  templateSprite = engine.Sprites().Add({"template"});
  const ObjectRef coin = CoinTemplate();

  // With nothing to choose from, the pool is still made. The warning names the template and comes
  // once, not once per clone.
  PoolManager::WarmPoolWithRandomSprites(coin, 2, {});

  for (const ObjectRef clone : PoolOf(coin).Items()) EXPECT_EQ(SpriteOf(clone), templateSprite);
  EXPECT_THAT(LinesAt(LogLevel::Warning), ElementsAre(::testing::HasSubstr("Coin")));
}

// ---- removing ------------------------------------------------------------------------------------------------

TEST_F(PoolManagerTest, RemovePoolDestroysEveryCloneFreeOrHandedOut) {
  const ObjectRef mutant = Template("Mutant1");
  PoolManager::WarmPool(mutant, 3);
  // One clone is handed out and two are free, so removal has to reach both kinds. The list is
  // copied beforehand because the pool that holds it goes away.
  const ObjectRef onField = PoolManager::SpawnObject(mutant);
  const std::vector<ObjectRef> clones = PoolOf(mutant).Items();

  PoolManager::RemovePool(mutant);

  for (const ObjectRef clone : clones) EXPECT_FALSE(clone.Alive());
  EXPECT_FALSE(Pools().prefabLookup.contains(mutant));
  EXPECT_TRUE(mutant.Alive());
  // A late release of a clone of the removed pool touches nothing that is gone.
  PoolManager::ReleaseObject(onField);
  EXPECT_THAT(LinesAt(LogLevel::Warning), IsEmpty());

  const ObjectRef fresh = PoolManager::SpawnObject(mutant);
  EXPECT_TRUE(fresh.Alive());
  EXPECT_EQ(PoolOf(mutant).Count(), 1);
}

TEST_F(PoolManagerTest, RemovingAPoolThatDoesNotExistChangesNothing) {
  PoolManager::WarmPool(Template("Kept"), 2);
  const ObjectRef other = Template("Other");
  const std::size_t live = GetScene().LiveObjectCount();

  PoolManager::RemovePool(other);

  EXPECT_EQ(GetScene().LiveObjectCount(), live);
  EXPECT_EQ(Pools().prefabLookup.size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

// ---- status printout -----------------------------------------------------------------------------------------

TEST_F(PoolManagerTest, StatusPrintsOneLinePerPoolOnTheFrameAfterAChangeOnly) {
  Pools().logStatus = true;
  const ObjectRef coin = Template("Coin");
  PoolManager::WarmPool(coin, 30);
  PoolManager::WarmPool(Template("Key"), 10);
  // Lets the printout caused by the warming pass, so that the lines checked below come from the
  // spawns.
  backend.Step(engine);
  log.Clear();

  // Three spawns in one frame give one printout: a change marks the manager dirty, and its next
  // update writes a line for each pool, the unchanged Key included. The order of the lines is left
  // open.
  for (int i = 0; i < 3; ++i) PoolManager::SpawnObject(coin);
  EXPECT_TRUE(log.Lines().empty());  // nothing until the manager's update
  backend.Step(engine);
  EXPECT_THAT(LinesAt(LogLevel::Info), UnorderedElementsAre("Object Pool for Prefab: Coin In Use: 3 Total 30",
                                                            "Object Pool for Prefab: Key In Use: 0 Total 10"));
  EXPECT_FALSE(Pools().dirty);

  log.Clear();
  backend.Step(engine, 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolManagerTest, StatusStaysQuietUnlessAsked) {
  PoolManager::SpawnObject(Template("Coin"));
  backend.Step(engine, 2);
  EXPECT_TRUE(log.Lines().empty());
  // With logStatus off the flag stays set, because passing frames alone do not clear it.
  EXPECT_TRUE(Pools().dirty);
}

// ---- the single instance ---------------------------------------------------------------------------------------

TEST_F(PoolManagerTest, ACopyOfTheManagerKeepsSettingsButNoPools) {
  const ObjectRef holder = GetScene().CreateTemplate("Pools");
  auto& original = holder.AddComponent<PoolManager>();
  original.logStatus = true;
  original.root = GetScene().CreateObject("Game");
  // This entry is here so that an empty lookup in the copy proves something. The root lies outside
  // the copied object, so the copy keeps referring to the same one.
  original.prefabLookup.emplace(Template("Coin"), nullptr);

  const auto* copy = GetScene().Instantiate(holder).GetComponent<PoolManager>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->logStatus);
  EXPECT_EQ(copy->root, original.root);
  EXPECT_TRUE(copy->prefabLookup.empty());
  EXPECT_FALSE(copy->dirty);
}

// One row of the table below. The text in what becomes part of the test's name, so it must be
// unique and without spaces.
struct LookupCase {
  const char* what;
  int copies;        // PoolManager objects in the scene before the first lookup
  bool adopted;      // the one copy becomes the instance
  bool error;        // the duplicate error line is written
  bool keptOnLoad;   // the instance's object survives a scene load
};

class SingletonLookupTest : public PoolTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SingletonLookupTest, FindsAdoptsOrCreatesTheOneInstance) {
  const LookupCase& c = GetParam();
  std::vector<ObjectRef> copies;
  for (int i = 0; i < c.copies; ++i) {
    copies.push_back(GetScene().CreateObject("Pools " + std::to_string(i)));
    copies.back().AddComponent<PoolManager>();
  }

  // With no copy a new object is made, a single copy is adopted and renamed, and several are all
  // destroyed before a new one is made.
  PoolManager* instance = PoolManager::Instance();
  ASSERT_NE(instance, nullptr);
  const ObjectRef object = instance->GetGameObject();
  EXPECT_EQ(object.Name(), "PoolManager");
  EXPECT_EQ(PoolManager::Instance(), instance);
  EXPECT_EQ(GetScene().FindObjectsOfType<PoolManager>(), std::vector<PoolManager*>{instance});
  if (c.adopted) {
    EXPECT_EQ(object, copies.front());
  } else {
    for (const ObjectRef copy : copies) EXPECT_FALSE(copy.Alive());
  }
  const std::vector<std::string> expectedErrors =
      c.error ? std::vector<std::string>{"Class PoolManager exists multiple times in violation of singleton "
                                         "pattern. Destroying all copies"}
              : std::vector<std::string>{};
  EXPECT_EQ(LinesAt(LogLevel::Error), expectedErrors);

  // An adopted manager goes away with its scene, whereas one made by the lookup outlives the load.
  GetScene().LoadScene("main");
  backend.Step(engine);
  EXPECT_EQ(object.Alive(), c.keptOnLoad);
}

INSTANTIATE_TEST_SUITE_P(Copies, SingletonLookupTest,
                         ::testing::Values(LookupCase{"none", 0, false, false, true},
                                           LookupCase{"one", 1, true, false, false},
                                           LookupCase{"two", 2, false, true, true},
                                           LookupCase{"three", 3, false, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PoolManagerTest, ADestroyedInstanceIsReplacedOnNextUse) {
  PoolManager* first = PoolManager::Instance();
  // Objects are compared rather than manager pointers, since a new component may get the address
  // of the destroyed one.
  const ObjectRef firstObject = first->GetGameObject();
  GetScene().Destroy(firstObject);

  PoolManager* second = PoolManager::Instance();
  EXPECT_TRUE(second->GetGameObject().Alive());
  EXPECT_NE(second->GetGameObject(), firstObject);
}

TEST_F(PoolManagerTest, SetInstanceReplacesTheStoredInstance) {
  const ObjectRef created = PoolManager::Instance()->GetGameObject();
  const ObjectRef other = GetScene().CreateObject("Other");
  auto& otherManager = other.AddComponent<PoolManager>();

  PoolManager::SetInstance(&otherManager);
  EXPECT_EQ(PoolManager::Instance(), &otherManager);
  EXPECT_EQ(other.Name(), "Other");  // set, not looked up: no renaming

  // Forgotten, the next use looks again and meets two copies.
  PoolManager::SetInstance(nullptr);
  // The manager made at the start and the one added here are both in the scene, so both are
  // destroyed, one error is written and a new one is made.
  const ObjectRef fresh = PoolManager::Instance()->GetGameObject();
  EXPECT_FALSE(created.Alive());
  EXPECT_FALSE(other.Alive());
  EXPECT_TRUE(fresh.Alive());
  EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);
}

TEST_F(PoolManagerTest, LookupBeforeBindIsAClearError) {
  // Reset takes back the binding that the other tests depend on, so the lookup has no engine to
  // search.
  PoolManager::Reset();
  try {
    PoolManager::Instance();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "Singleton PoolManager used before Bind(Engine&)");
  }
}

}  // namespace
}  // namespace vx
