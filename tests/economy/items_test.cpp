/*
 * Exercises the items that drop on the field: where they land, how long they stay, what a tap on
 * them does, and what chests and the bonus offer. A test usually queues random draws, lets
 * DropAnItem put an item on a free slot, then steps frames or taps it and compares the slot,
 * balances, sounds and saves. The order of the queued draws is part of what is tested, because a
 * draw taken too early or too late changes the outcome or leaves values over. In a slot, stat 0
 * means free and -1 means an item lies there. Tests that reuse a slot clear the field between
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pickup_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "platform/scene/scene.h"
#include "ui/common_ui_window.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

// Items on tiny templates of their own (a DropItem, a sprite and a collider the size of a tile),
// so that the tests see what the game does with an item whatever the art.
class ItemsTest : public PickupTest {
 protected:
  // The templates are built after the base setup because Item reads the scale and block size from
  // the game. The lists are ordered: boost 0 is speed and 1 is crit, and chests go by rising tier.
  // Records are cleared last so that a test starts with none from the setup.
  void SetUp() override {
    PickupTest::SetUp();
    Quiet();
    game().boostObjs = {Item("TestBoostSpeed", "boost", "speed"), Item("TestBoostCrit", "boost", "crit")};
    game().presentObj = Item("TestPresent", "adsBonus", "");
    game().chestObjs = {Item("TestChest1", "chest1", ""), Item("TestChest2", "chest2", ""),
                        Item("TestChest3", "chest3", "")};
    ClearRecords();
  }

  ObjectRef Item(const std::string& name, const std::string& id, const std::string& type) {
    const ObjectRef t = engine().GetScene().CreateTemplate(name);
    auto& item = t.AddComponent<DropItem>();
    item.id = id;
    item.type = type;
    t.AddComponent<SpriteRenderer>();
    // One tile across once the item has grown to its full scale.
    const float fullScale = 0.95f * 0.25f * game().savedScale;
    // The collider size is in local units, so dividing by the full scale cancels the scaling and
    // leaves one block in the world.
    auto& collider = t.AddComponent<BoxCollider2D>();
    collider.size = {game().fieldBlockSize / fullScale, game().fieldBlockSize / fullScale};
    return t;
  }

  // The position of slot pos among the free slots, rows then columns: the draw that picks it.
  int FreeIndex(Vec2Int pos) {
    // Counts the free slots before pos in row order. With (0,0) and (1,2) taken, (1,3) gives 5.
    // The match is tested before the free check, so an occupied pos still returns an index, and
    // then the draw would pick another slot; pass a free one.
    int index = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        if (Vec2Int{r, c} == pos) return index;
        if (Slot(r, c).stat == 0) ++index;
      }
    return -1;
  }

  // Drops what on pos (a boost: element boost of boostObjs) with scripted draws.
  DropItem* DropAt(Vec2Int pos, const std::string& what, int boost = 0) {
    // The slot is drawn first and the boost kind second. A pending free boost has a fixed kind, so
    // no second value is queued for it. The check on Remaining catches a drop that draws fewer
    // values than expected.
    ScriptedRandom& random = Script();
    random.PushInt(FreeIndex(pos));
    if (what == "boost" && !game().freeBoost) random.PushInt(boost);
    game().DropAnItem(what, false);
    EXPECT_EQ(random.Remaining(), 0) << what;
    return Slot(pos.x, pos.y).obj.GetComponent<DropItem>();
  }

  void Tap(Vec2Int pos) {
    // Press and release go into separate frames with a step after each, so the game sees the touch
    // begin before it ends.
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition(pos), TouchPhase::Began}});
    Step();
    session->Backend().input.QueueFrame({Touch{0, session->SlotScreenPosition(pos), TouchPhase::Ended}});
    Step();
  }

  // The common window of a HUD window, with a stand-in where the HUD has none yet.
  CommonUiWindow& Window(ObjectRef& window) {
    if (!window.Alive()) window = engine().GetScene().CreateObject("TestWindow");
    if (auto* common = window.GetComponent<CommonUiWindow>()) return *common;
    return window.AddComponent<CommonUiWindow>();
  }

  void FillField() {
    // Values cycle from 1 to 7, so neighbours in a row or column are never equal.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) Put(r, c, 1 + (r * 4 + c) % 7);
  }

  std::size_t ChestIncrements() { return session->Backend().games.Increments().size(); }
};

// ---- dropping -------------------------------------------------------------------------------------

TEST_F(ItemsTest, AnItemLandsOnTheDrawnFreeSlotAndPopsIn) {
  // Two occupied slots show that the draw counts free slots only and is not a plain field index.
  Put(0, 0, 2);
  Put(1, 2, 3);
  const float s = game().savedScale;
  // The effect is compared with this starting count, since some may already be handed out.
  const std::size_t effects = HandedOut(game().spawnEffect).size();
  ScriptedRandom& random = Script();
  random.PushInt(5);  // free slots: (0,1) (0,2) (0,3) (1,0) (1,1) (1,3) ...
  game().DropAnItem("chest2", false);
  EXPECT_EQ(random.Remaining(), 0);
  ASSERT_EQ(Slot(1, 3).stat, -1);
  const ObjectRef obj = Slot(1, 3).obj;
  auto* item = obj.GetComponent<DropItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->id, "chest2");
  EXPECT_EQ(item->pos, (Vec2Int{1, 3}));
  EXPECT_EQ(obj.Parent(), game().GetGameObject());
  const Vec2 centre = game().ReturnPosition(1, 3);
  EXPECT_NEAR(obj.Position().x, centre.x, 1e-5f);
  EXPECT_NEAR(obj.Position().y, centre.y, 1e-5f);
  EXPECT_EQ(obj.Position().z, 0);
  // The item starts at a tenth of its full scale, which is 0.2375 times savedScale.
  EXPECT_NEAR(obj.LocalScale().x, 0.02375f * s, 1e-6f);
  EXPECT_EQ(obj.GetComponent<SpriteRenderer>()->sortingOrder, 3) << "row x column";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"drop"});
  EXPECT_EQ(HandedOut(game().spawnEffect).size(), effects + 1) << "the drop effect";
  // 13 frames are about 0.217 s, just past the end of the growth.
  Step(13);  // 0.2 s
  EXPECT_NEAR(obj.LocalScale().x, 0.2375f * s, 1e-5f);
  EXPECT_NEAR(obj.LocalScale().y, 0.2375f * s, 1e-5f);
}

TEST_F(ItemsTest, ARandomDropIsABoostTwiceInThreeAndAPresentOnce) {
  struct Case {
    int kind, boost;
    const char* id;
    const char* type;
  } cases[] = {{0, 1, "boost", "crit"}, {1, 0, "boost", "speed"}, {2, -1, "adsBonus", ""}};
  // The draws come in the order slot, kind, boost. Kinds 0 and 1 both lead to a boost and 2 to a
  // present, which gives the two in three. A boost of -1 marks the case without a third draw.
  for (const auto& c : cases) {
    ClearField();
    ScriptedRandom& random = Script();
    random.PushInt(0);
    random.PushInt(c.kind);
    if (c.boost >= 0) random.PushInt(c.boost);
    game().DropAnItem("random", true);
    EXPECT_EQ(random.Remaining(), 0) << c.kind;
    auto* item = Slot(0, 0).obj.GetComponent<DropItem>();
    ASSERT_NE(item, nullptr) << c.kind;
    EXPECT_EQ(item->id, c.id);
    EXPECT_EQ(item->type, c.type);
  }
}

// The spawn timer asks for a chest by a chance draw, then picks the tier by a third value.
TEST_F(ItemsTest, AChestAfterASpawnHasItsTierPickedByTheNextValue) {
  struct Case {
    float value;
    const char* id;
  } cases[] = {{0.81f, "chest3"}, {0.8f, "chest2"}, {0.51f, "chest2"}, {0.5f, "chest1"}, {0, "chest1"}};
  game().upgrades.ReturnUpgradeById("chestChance")->level = 11;
  // The formula gives a percentage, and the factor turns it into a fraction comparable with a
  // drawn value.
  const float chance = game().upgrades.ReturnUpgradeFormulaById("chestChance", false) * 0.01f;
  for (const auto& c : cases) {
    Quiet();
    // With these two at zero, the 0.5 draws below lead to a single mutant of level 1 in the first
    // slot.
    game().doubleSpawn = 0;
    game().higherLevel = 0;
    game().spawnTime = 8;
    game().tik = 8;  // the next frame spawns
    ScriptedRandom& random = Script();
    random.PushValue(0.5f);  // level of the spawn
    random.PushValue(0.5f);  // its attack timer
    random.PushValue(0.5f);  // double spawn
    // The largest float below the chance is the closest value that must still give a chest.
    random.PushValue(std::nextafter(chance, 0.0f));
    random.PushValue(c.value);
    random.PushInt(0);  // the first free slot, beside the new mutant
    Step();
    EXPECT_EQ(random.Remaining(), 0) << c.value;
    EXPECT_EQ(Slot(0, 0).stat, 1);
    auto* item = Slot(0, 1).obj.GetComponent<DropItem>();
    ASSERT_NE(item, nullptr) << c.value;
    // The limits are strict: a value must exceed 0.8 for chest3 and 0.5 for chest2, so exactly 0.8
    // still gives chest2 and exactly 0.5 gives chest1.
    EXPECT_EQ(item->id, c.id) << c.value;
  }
}

TEST_F(ItemsTest, TheFreeBoostReplacesWhateverWasAsked) {
  for (const char* what : {"chest2", "random", "adsBonus"}) {
    ClearField();
    game().freeBoost = true;
    ScriptedRandom& random = Script();
    random.PushInt(0);
    // A random request draws its kind even though the free boost then overrides it, so this value
    // must be queued or the script would not match.
    if (std::string(what) == "random") random.PushInt(2);  // a present asked for
    game().DropAnItem(what, false);
    EXPECT_EQ(random.Remaining(), 0) << what;
    auto* item = Slot(0, 0).obj.GetComponent<DropItem>();
    ASSERT_NE(item, nullptr) << what;
    EXPECT_EQ(item->id, "boost") << what;
    EXPECT_EQ(item->type, "freeBoost") << what;
    // The type is changed on the dropped copy alone; writing it to the template would turn later
    // speed boosts into free ones.
    EXPECT_EQ(game().boostObjs[0].GetComponent<DropItem>()->type, "speed") << "the template keeps its kind";
    EXPECT_TRUE(game().freeBoost) << "only taking it clears the flag";
  }
}

TEST_F(ItemsTest, AFullFieldOrABossFightDropsNothing) {
  struct Case {
    bool full, boss, usedropItemTik;
    float dropItemTik;
  } cases[] = {{true, false, true, 5}, {true, false, false, 42}, {false, true, true, 5}, {false, true, false, 42}};
  for (const auto& c : cases) {
    ClearField();
    if (c.full) FillField();
    game().isBoss = c.boss;
    // 42 is a marker: a refused drop sets the timer to the 5 s retry only when the second argument
    // is true, and otherwise leaves it as it was.
    game().dropItemTik = 42;
    const auto before = Stats();
    ClearRecords();
    game().DropAnItem("chest1", c.usedropItemTik);
    EXPECT_EQ(Stats(), before);
    EXPECT_EQ(game().dropItemTik, c.dropItemTik) << c.full << c.boss << c.usedropItemTik;
    EXPECT_TRUE(Sounds().empty());
    game().isBoss = false;
  }
}

TEST_F(ItemsTest, ARandomDropOnAFullFieldIsTriedAgainFiveSecondsLater) {
  FillField();
  game().attackSpeed = 1e6f;  // no throws drawing from the script
  // The timer is nearly out, so the very next frame triggers the drop.
  game().dropItemTik = 0.001f;
  ScriptedRandom& random = Script();
  random.PushValue(0.5f);  // the next drop in 90 s, replaced by the retry
  Step();
  EXPECT_FLOAT_EQ(game().dropItemTik, 5);
  // Freeing a slot by hand takes three steps: the object goes back to the pool, the reference is
  // cleared and stat returns to 0. A stat left above 0 would keep the slot closed to drops.
  PoolManager::ReleaseObject(Slot(3, 2).obj);
  Slot(3, 2).obj = {};
  Slot(3, 2).stat = 0;
  // The drop must not come before the 5 s are over; the 10 further frames below take the time to
  // about 5.08 s.
  Step(295);  // 4.92 s
  EXPECT_EQ(Slot(3, 2).stat, 0);
  // When the timer fires it draws its next delay first, then the slot and the kind. Only one slot
  // is free, so index 0 is (3,2).
  random.PushValue(0.5f);
  random.PushInt(0);
  random.PushInt(2);  // a present
  Step(10);
  EXPECT_EQ(Slot(3, 2).stat, -1);
  ASSERT_NE(Slot(3, 2).obj.GetComponent<DropItem>(), nullptr);
  EXPECT_EQ(Slot(3, 2).obj.GetComponent<DropItem>()->id, "adsBonus");
  EXPECT_NEAR(game().dropItemTik, 90, 0.2f) << "rearmed by the drop timer";
}

TEST_F(ItemsTest, AnUntakenItemVanishesAfterTwentySecondsAndFreesItsSlot) {
  for (bool freeBoost : {false, true}) {
    ClearField();
    game().freeBoost = freeBoost;
    const DropItem* item = DropAt({2, 2}, freeBoost ? "boost" : "chest1");
    ASSERT_NE(item, nullptr);
    // The object reference is taken now because the item pointer must not be used once the object
    // is destroyed, while Alive can still be asked.
    const ObjectRef obj = item->GetGameObject();
    // Twenty seconds are 1200 frames, so the item is checked 10 frames before and 10 frames after
    // that point.
    Step(1190);
    EXPECT_TRUE(obj.Alive());
    EXPECT_EQ(Slot(2, 2).stat, -1);
    Step(20);
    EXPECT_FALSE(obj.Alive()) << freeBoost;
    EXPECT_EQ(Slot(2, 2).stat, 0);
    EXPECT_FALSE(Slot(2, 2).obj.Alive());
    EXPECT_EQ(game().freeBoost, freeBoost) << "an untaken free boost comes again";
  }
}

// ---- taking -----------------------------------------------------------------------------------------

TEST_F(ItemsTest, ATapOnABoostOpensItsOfferAndFreesTheSlot) {
  CommonUiWindow& window = Window(Ui::inst->boost);
  for (bool freeBoost : {false, true}) {
    ClearField();
    // The window is closed and the flag reset, so that the second round proves the tap opened the
    // window again.
    Ui::inst->boost.SetActive(false);
    game().showingPresentation = false;
    game().freeBoost = freeBoost;
    // Element 1 is the crit boost. In the free round DropAt ignores it and the offer must read
    // spawn.
    const DropItem* item = DropAt({2, 1}, "boost", 1);
    ASSERT_NE(item, nullptr);
    const ObjectRef obj = item->GetGameObject();
    Step(13);
    ClearRecords();
    Tap({2, 1});
    EXPECT_FALSE(obj.Alive()) << freeBoost;
    EXPECT_EQ(Slot(2, 1).stat, 0);
    EXPECT_FALSE(Slot(2, 1).obj.Alive());
    EXPECT_FALSE(game().freeBoost);
    EXPECT_TRUE(Ui::inst->boost.ActiveSelf()) << "the offer window";
    ASSERT_FALSE(window.strs.empty());
    EXPECT_EQ(window.strs[0], freeBoost ? "spawn" : "crit") << "the free boost is the spawn boost";
    EXPECT_EQ(Played("takeDrop"), 1);
    EXPECT_FALSE(game().dragging);
  }
}

TEST_F(ItemsTest, ATakenItemsRemovalIsCancelledAndSparesTheNextItemOnItsSlot) {
  Window(Ui::inst->boost);
  const DropItem* first = DropAt({0, 2}, "boost");
  ASSERT_NE(first, nullptr);
  // The first item is taken at 10 s, halfway through its life, with its removal still to come.
  Step(600);  // 10 s
  game().TakeDropItem(*Slot(0, 2).obj.GetComponent<DropItem>());
  game().showingPresentation = false;
  const DropItem* second = DropAt({0, 2}, "chest3");
  ASSERT_NE(second, nullptr);
  const ObjectRef obj = second->GetGameObject();
  // 660 frames are 11 s. The first item's removal would have come at 20 s, while the second is
  // well short of its own limit, so a loss here could only come from the old removal.
  Step(660);  // 21 s after the first drop
  EXPECT_TRUE(obj.Alive());
  EXPECT_EQ(Slot(0, 2).stat, -1);
  EXPECT_EQ(Slot(0, 2).obj, obj);
}

TEST_F(ItemsTest, TakingAChestStoresItSavesAndAdvancesTheChestAchievement) {
  for (const char* id : {"chest1", "chest2", "chest3"}) {
    ClearField();
    const DropItem* item = DropAt({4, 3}, id);
    ASSERT_NE(item, nullptr);
    const int before[] = {game().chest1Number, game().chest2Number, game().chest3Number};
    const std::size_t increments = ChestIncrements();
    ClearRecords();
    const int saves = Saves();
    Tap({4, 3});
    const int after[] = {game().chest1Number, game().chest2Number, game().chest3Number};
    // The comparison adds 1 for the chest that was taken and 0 for the other two, so a wrong
    // counter fails as well.
    for (int t = 0; t < 3; ++t) EXPECT_EQ(after[t], before[t] + (std::string(id) == "chest" + std::to_string(t + 1)));
    EXPECT_EQ(Slot(4, 3).stat, 0) << id;
    EXPECT_EQ(Saves(), saves + 1) << id;
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"coin", "takeDrop"})) << id;
    EXPECT_EQ(ChestIncrements(), increments + 1) << id << ": one step of the chest achievement";
  }
}

TEST_F(ItemsTest, ThePresentPaysTwiceTruncatedFourTimesTheEnemysHitPoints) {
  struct Case {
    float maxHp;
    std::int64_t coins;
  } cases[] = {{120, 960}, {120.3f, 962}, {0.2f, 0}};
  // The fraction is cut after multiplying by four and before doubling: 120.3 gives 481.2, then
  // 481, then 962. For 0.2 the product 0.8 is cut to 0 and nothing is paid.
  for (const auto& c : cases) {
    ClearField();
    game().currectEnemyMaxHp = c.maxHp;
    game().showingPresentation = false;
    const DropItem* item = DropAt({1, 1}, "adsBonus");
    ASSERT_NE(item, nullptr);
    const std::int64_t coins = game().coins;
    Tap({1, 1});
    EXPECT_EQ(game().coins, coins + c.coins) << c.maxHp;
    EXPECT_EQ(game().doAfterAds, "") << "paid at once";
    EXPECT_EQ(game().addAfterAds.add_coins, 0);
    EXPECT_EQ(Slot(1, 1).stat, 0);
  }
}

TEST_F(ItemsTest, AnItemOfAnUnknownKindStaysWhenTapped) {
  // The id is changed on the template, so the copy that is dropped carries it. The request below
  // still says adsBonus, which selects the template and not the id.
  game().presentObj.GetComponent<DropItem>()->id = "mystery";
  const DropItem* item = DropAt({3, 0}, "adsBonus");
  ASSERT_NE(item, nullptr);
  const ObjectRef obj = item->GetGameObject();
  const std::int64_t coins = game().coins;
  ClearRecords();
  Tap({3, 0});
  EXPECT_TRUE(obj.Alive());
  EXPECT_EQ(Slot(3, 0).stat, -1);
  EXPECT_EQ(game().coins, coins);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(ItemsTest, ItemsGoWhenABossFightStartsAndTheirOwnRemovalNeverComes) {
  const DropItem* a = DropAt({1, 0}, "chest1");
  const DropItem* b = DropAt({3, 3}, "adsBonus");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const ObjectRef objA = a->GetGameObject(), objB = b->GetGameObject();
  Step(600);
  ScriptedRandom& random = Script();
  // AddBoss draws one value for each item it removes and sets the drop timer from it. The later
  // item overwrites the earlier one, which is why 10 is expected below and not 5.
  random.PushValue(0);    // first item: 5 s
  random.PushValue(0.5f);  // second item: 10 s
  game().AddBoss();
  EXPECT_FALSE(objA.Alive());
  EXPECT_FALSE(objB.Alive());
  EXPECT_EQ(Slot(1, 0).stat, 0);
  EXPECT_EQ(Slot(3, 3).stat, 0);
  EXPECT_EQ(game().dropItemTik, 10);
  EXPECT_EQ(random.Remaining(), 0);

  // A boss fight blocks drops, so the flag is lowered for this drop and raised again before
  // stepping.
  game().isBoss = false;  // a new item on the first slot outlives the old one's 20 s
  const DropItem* next = DropAt({1, 0}, "chest2");
  ASSERT_NE(next, nullptr);
  const ObjectRef objNext = next->GetGameObject();
  game().isBoss = true;
  // This is 21 s after the first items fell but only 11 s after the new one did.
  Step(660);
  EXPECT_TRUE(objNext.Alive());
  EXPECT_EQ(Slot(1, 0).stat, -1);
}

TEST_F(ItemsTest, AMissingTemplateDropsNothingAndLeavesTheSlotFree) {
  // One chest template is left, so chest3 has no entry to use, and the present is an empty
  // reference. The last request matches no kind at all.
  game().chestObjs.resize(1);
  game().presentObj = {};
  for (const char* what : {"chest3", "adsBonus", "nonsense"}) {
    ClearField();
    ScriptedRandom& random = Script();
    random.PushInt(0);
    game().DropAnItem(what, false);
    EXPECT_EQ(Slot(0, 0).stat, 0) << what;
    EXPECT_FALSE(Slot(0, 0).obj.Alive()) << what;
  }
}

// ---- chests and the bonus ---------------------------------------------------------------------------

TEST_F(ItemsTest, OpeningAChestSpendsItsKeysAndOffersItsReward) {
  struct Case {
    const char* id;
    int level;
    std::int64_t coins, cry;
  } cases[] = {{"chest1", 1, 620, 0},  {"chest2", 1, 0, 210},  {"chest3", 1, 1240, 210},
               {"chest1", 3, 2380, 0}, {"chest2", 3, 0, 230}, {"chest3", 3, 4760, 230}};
  // The third chest offers twice the coins of the first and the same crystals as the second, at
  // both levels tested.
  for (const auto& c : cases) {
    game().currectEnemyLevel = c.level;
    game().keys = 100;
    game().chest1Number = game().chest2Number = game().chest3Number = 2;
    game().showingPresentation = false;
    // Clears the pending reward, so the amounts checked below belong to this chest.
    game().addAfterAds = {};
    ClearRecords();
    const int saves = Saves();
    game().OpenChest(c.id);
    // The sixth character of the id is the tier digit, so chest3 gives 3 and a cost of 60 keys.
    const int tier = c.id[5] - '0';
    const int costs[] = {15, 30, 60};
    EXPECT_EQ(game().keys, 100 - costs[tier - 1]) << c.id;
    const int counts[] = {game().chest1Number, game().chest2Number, game().chest3Number};
    for (int t = 0; t < 3; ++t) EXPECT_EQ(counts[t], t + 1 == tier ? 1 : 2) << c.id;
    EXPECT_EQ(game().addAfterAds.add_coins, c.coins) << c.id << " at level " << c.level;
    EXPECT_EQ(game().addAfterAds.add_cry, c.cry) << c.id << " at level " << c.level;
    EXPECT_TRUE(game().showingPresentation) << "the opening window is up";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"buy2"});
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_TRUE(Ui::inst->openChest.ActiveSelf());
    // Closed again so that the next case sees the window opened by its own call.
    Ui::inst->openChest.SetActive(false);
  }
}

TEST_F(ItemsTest, OpeningAnUnknownChestOnlySaves) {
  game().keys = 100;
  ClearRecords();
  const int saves = Saves();
  game().OpenChest("chest4");
  EXPECT_EQ(game().keys, 100);
  // The counters start at 0, so this also shows that an unknown id takes no chest away.
  EXPECT_EQ(game().chest1Number + game().chest2Number + game().chest3Number, 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Saves(), saves + 1);
}

TEST_F(ItemsTest, TheBonusOffersCoinsAtOnceOrDoubleWithKeysCappedAtAHundred) {
  CommonUiWindow& window = Window(Ui::inst->bonus);
  struct Case {
    int level;
    float maxHp;
    std::int64_t coins, keys;
  } cases[] = {{1, 120, 480, 24}, {2, 100.4f, 400, 30}, {15, 50, 200, 94}, {16, 50, 200, 100}, {40, 50, 200, 100}};
  // The key amounts fit 20 plus 5 per level, rounded down to even: level 1 gives 25 and so 24,
  // level 15 gives 95 and so 94. Level 16 reaches 100 and level 40 is held there. For coins, 100.4
  // hit points give 400 and not 401, so the fraction is cut before the last multiplication.
  for (const auto& c : cases) {
    game().currectEnemyLevel = c.level;
    game().currectEnemyMaxHp = c.maxHp;
    game().showingPresentation = false;
    game().BonusDrop();
    EXPECT_TRUE(Ui::inst->bonus.ActiveSelf());
    // Stops the test here if the window was not filled, since the next lines index the vector.
    ASSERT_GE(window.nums.size(), 2u);
    EXPECT_EQ(window.nums[0], c.coins) << "taken at once, level " << c.level;
    EXPECT_EQ(window.nums[1], 0) << "no keys taken at once";
    // The pending amounts are not reset between cases, so exact values also show that each offer
    // replaces the one before it.
    EXPECT_EQ(game().addAfterAds.add_coins, 2 * c.coins) << "by advert, level " << c.level;
    EXPECT_EQ(game().addAfterAds.add_keys, c.keys) << "by advert, level " << c.level;
  }
}

}  // namespace
}  // namespace vx::testing
