#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "backends/headless/fake_services.h"
#include "fixtures/game_fixture.h"
#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/render/render_list.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"
#include "pool/return_to_pool_with_delay.h"
#include "services/game_manager.h"

namespace vx::testing {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr const char* kStreak = "achievementDeal10CritsInARow";
constexpr const char* kBigHit = "achievementDeal333DamageOrMoreInOneShot";

// Numbers and effects are built from small templates of the test's own, so that what they show
// depends on the game's rules only, not on the art.
class HitNumberTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Quiet();  // no mutants whose hits would take numbers from the test's pool
    Scene& scene = engine().GetScene();
    ObjectRef number = scene.CreateTemplate("testHitNum");
    // The text sits on a child, as it may in the art.
    ObjectRef label = scene.CreateObject("label", number);
    label.AddComponent<ui::Text>();
    label.AddComponent<ui::RectTransform>().sizeDelta = {1, 1};
    game().hitNum = number;
    game().isBoss = false;
    game().boost_coins = false;
    game().critsInARow = 0;
    ClearRecords();
  }

  // The last child of the game's object: where pooled numbers and effects and the skill clones
  // live, and a new number always goes last.
  ObjectRef Newest() {
    // The result is a new object only if the preceding call added one. Tests that expect nothing
    // to appear therefore keep the earlier result and compare it with the later one.
    const ObjectRef parent = game().GetGameObject();
    return parent.Child(parent.ChildCount() - 1);
  }

  // Kind 0 is a plain hit, 1 a critical hit, 2 a skill strike and 3 a coin amount. The returned
  // number has not been stepped yet, so its scale and position are those it starts with.
  ObjectRef Show(float damage, int kind, Vec2 pos = {1, 2}) {
    game().AddHitNumber(pos, damage, kind);
    return Newest();
  }

  // The count adds up over the whole test, so callers compare totals or take a difference.
  std::size_t Reported(const char* key) { return std::size_t(CompletedReports(key)); }

  static ui::Text& TextOf(ObjectRef number) { return *number.GetComponentInChildren<ui::Text>(true); }

  // An effect template that goes back to its pool after a quarter of a second.
  ObjectRef Effect(const std::string& name) {
    // At 60 frames a second the quarter second is 15 frames, which the impact test relies on when
    // it steps 14 and then 2 more.
    ObjectRef effect = engine().GetScene().CreateTemplate(name);
    effect.AddComponent<ReturnToPoolWithDelay>().returnToPoolIn = 0.25f;
    return effect;
  }
};

// ---- floating numbers ------------------------------------------------------------------------------

TEST_F(HitNumberTest, EachKindShowsItsTextSizeColourScaleAndSound) {
  struct Case {
    float damage;
    int kind;
    int sizeDraw;  // the scripted font size draw; -1 when the kind draws none
    std::string text;
    float fontSize;
    Color color;
    float startScale;
    std::string sound;
  } cases[] = {
      {9.99f, 0, 0, "9", 5, kWhite, 0.5f, "hit"},  // truncated, not rounded
      {9.99f, 0, 1, "9", 6, kWhite, 0.5f, "hit"},
      {10, 0, 0, "10", 4, kWhite, 0.5f, "hit"},  // amounts from 10 on are one size smaller
      {10, 0, 1, "10", 5, kWhite, 0.5f, "hit"},
      {9.99f, 1, 0, "9", 6, {0.85f, 0.1f, 0.05f, 1}, 2, "crit"},
      {9.99f, 1, 3, "9", 9, {0.85f, 0.1f, 0.05f, 1}, 2, "crit"},
      {10, 1, 0, "10", 5, {0.85f, 0.1f, 0.05f, 1}, 2, "crit"},
      {10, 1, 3, "10", 8, {0.85f, 0.1f, 0.05f, 1}, 2, "crit"},
      {500, 2, -1, "500", 10, kRed, 2, "crit"},
      {1250, 3, -1, "+1250", 13, kYellow, 1.5f, ""},
      {25300, 3, -1, "+25.3k", 13, kYellow, 1.5f, ""},
  };
  for (const Case& k : cases) {
    ClearRecords();
    ScriptedRandom& script = Script();
    if (k.sizeDraw >= 0) script.PushInt(k.sizeDraw);
    for (float v : {0.0f, 1.0f, 0.5f}) script.PushValue(v);  // a critical number's colour
    const ObjectRef number = Show(k.damage, k.kind);
    const std::string label = std::to_string(k.damage) + " kind " + std::to_string(k.kind);
    ASSERT_EQ(number.Name(), "testHitNum") << label;
    EXPECT_TRUE(number.ActiveSelf());
    const ui::Text& text = TextOf(number);
    EXPECT_EQ(text.text, k.text) << label;
    EXPECT_EQ(text.fontSize, k.fontSize) << label;
    EXPECT_NEAR(text.color.r, k.color.r, 1e-6) << label;
    EXPECT_NEAR(text.color.g, k.color.g, 1e-6) << label;
    EXPECT_NEAR(text.color.b, k.color.b, 1e-6) << label;
    EXPECT_EQ(text.color.a, k.color.a) << label;
    EXPECT_EQ(number.LocalScale(), (Vec3{k.startScale, k.startScale, 0})) << label;
    EXPECT_EQ(number.Position(), (Vec3{1, 2, 0})) << label;
    EXPECT_EQ(Sounds(), k.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.sound}) << label;
  }
}

TEST_F(HitNumberTest, ANumberRisesOrShakesAndIsReleasedWhenItsScaleOutEnds) {
  struct Case {
    int kind;
    // For example, 18 frames are 0.3 seconds and 48 are 0.8 seconds.
    int releaseFrame;  // the scale-out's length at 60 frames a second
    float rise;
    float endScale;
  } cases[] = {{0, 18, 0.3f, 1}, {1, 24, 0.6f, 1}, {2, 48, 0, 1}, {3, 60, 1.4f, 0.75f}};
  for (const Case& k : cases) {
    const ObjectRef number = Show(100, k.kind, {-1, 3});
    // Stopping one frame short and then taking a single step pins the release to the exact frame:
    // kind 0 is still active after 17 frames and gone after 18.
    Step(k.releaseFrame - 1);
    EXPECT_TRUE(number.ActiveSelf()) << k.kind;
    Step();
    EXPECT_FALSE(number.ActiveSelf()) << k.kind << ": back in its pool";
    Step(2);
    // The end position and scale are read from the released, inactive object two frames later.
    // Kind 2 has a rise of 0, so its shaking must finish where it began.
    EXPECT_NEAR(number.Position().y, 3 + k.rise, 1e-5) << k.kind;
    EXPECT_NEAR(number.Position().x, -1, 1e-5) << k.kind;
    EXPECT_EQ(number.LocalScale(), (Vec3{k.endScale, k.endScale, 0})) << k.kind;
  }
}

TEST_F(HitNumberTest, AReusedNumberIsDrawnAboveTheOthers) {
  const ObjectRef first = Show(5, 0);
  Show(6, 0);
  // Releasing the first number while the second is still showing leaves it ahead of the second
  // among the children. Show returns the last child, so getting the first one back proves both
  // that it was reused and that it was moved to the end.
  game().RemoveHitNumber(first);
  const ObjectRef again = Show(7, 0);
  EXPECT_EQ(again, first) << "the pool hands the released number out again";
  EXPECT_EQ(TextOf(again).text, "7");
}

TEST_F(HitNumberTest, ACoinNumbersBoxGrowsToItsText) {
  const ObjectRef number = Show(1250, 3);
  const Vec2 box = number.Child(0).GetComponent<ui::RectTransform>()->sizeDelta;
  // A font may be absent, so both outcomes are accepted. The 13 passed to Measure is the font size
  // of coin amounts.
  if (const FontAtlas* font = engine().Font()) {
    const Vec2 measured = font->Measure("+1250", 13);
    EXPECT_EQ(box, measured);
    EXPECT_GT(box.x, 13.0f) << "five characters are wider than one line is high";
  } else {
    EXPECT_EQ(box, (Vec2{1, 1})) << "without a font nothing is measured";
  }
}

TEST_F(HitNumberTest, UnderTheCoinBoostEveryNumberIsYellow) {
  game().boost_coins = true;
  // Kind 1 is included although its colour otherwise comes from random values, so the boost must
  // override those as well.
  for (int kind : {0, 1, 2, 3}) EXPECT_EQ(TextOf(Show(50, kind)).color, kYellow) << kind;
}

TEST_F(HitNumberTest, AnUnknownKindShowsNothingAndChangesNothing) {
  game().critsInARow = 4;
  const ObjectRef before = Newest();
  game().AddHitNumber({0, 0}, 500, 7);
  EXPECT_EQ(Newest(), before);
  EXPECT_EQ(game().critsInARow, 4);
  EXPECT_TRUE(Recorded().empty());
}

// The game's own number, as the art draws it: every number is ringed by dark copies of itself, and
// a critical one is drawn larger than a plain one and in red, so that it reads over any creature
// and over the hit flash.
TEST_F(GameTest, ACriticalNumberIsDrawnLargerAndRedThanAPlainOneBothOverADarkOutline) {
  Quiet();
  ScriptedRandom& script = Script();
  script.PushInt(0);                                       // plain: font size 5
  script.PushInt(2);                                       // critical: font size 8
  for (float v : {1.0f, 0.0f, 0.0f}) script.PushValue(v);  // its red
  game().AddHitNumber({-2, 3}, 7, 0);
  game().AddHitNumber({2, 3}, 8, 1);
  Step(4);  // within the enemy's hit flash, while both still scale toward their rest size
  RenderList list;
  engine().BuildRenderList(list);

  struct Drawn {
    std::vector<const TextCmd*> all;  // in draw order
  } plain, crit;
  for (const RenderItem& item : list.items)
    if (const auto* text = std::get_if<TextCmd>(&item)) {
      if (text->text == "7") plain.all.push_back(text);
      if (text->text == "8") crit.all.push_back(text);
    }
  const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
  for (const Drawn* number : {&plain, &crit}) {
    ASSERT_GE(number->all.size(), 6u) << "the label, its outline copies and its shadow";
    const int dark = int(
        std::count_if(number->all.begin(), number->all.end(), [&](const TextCmd* t) { return luma(t->color) < 0.2f; }));
    EXPECT_GE(dark, 5) << "an outline all round, and a shadow";
    // The label comes after every dark copy of it.
    const auto firstLight =
        std::find_if(number->all.begin(), number->all.end(), [&](const TextCmd* t) { return luma(t->color) >= 0.2f; });
    ASSERT_NE(firstLight, number->all.end());
    EXPECT_TRUE(std::none_of(firstLight, number->all.end(), [&](const TextCmd* t) { return luma(t->color) < 0.2f; }));
  }
  const TextCmd& plainLabel = *plain.all.back();
  const TextCmd& critLabel = *crit.all.back();
  EXPECT_EQ(plainLabel.color, kWhite);
  EXPECT_GT(critLabel.color.r, 0.8f);
  EXPECT_LT(critLabel.color.g, 0.15f);
  EXPECT_GT(critLabel.pixelSize, 2 * plainLabel.pixelSize) << "the critical number lands big";
  // Legible on a phone even as it pops in at half size: a good share of the screen's height.
  EXPECT_GT(plainLabel.pixelSize, list.height / 60.0f);
}

// ---- achievements ------------------------------------------------------------------------------------

TEST_F(HitNumberTest, TenCritsInARowReportOnceUntilAPlainHitResetsTheStreak) {
  for (int i = 0; i < 9; ++i) Show(20, 1);
  EXPECT_EQ(game().critsInARow, 9);
  EXPECT_EQ(Reported(kStreak), 0u);
  Show(20, 1);
  EXPECT_EQ(Reported(kStreak), 1u);
  // After the report the counter sits at the lowest 32-bit value, far below ten, which keeps later
  // crits from reporting until a plain hit sets it to 0.
  EXPECT_EQ(game().critsInARow, std::numeric_limits<std::int32_t>::min());
  Show(20, 1);
  Show(20, 2);  // skill strikes neither count nor reset
  Show(20, 3);
  EXPECT_EQ(Reported(kStreak), 1u) << "an eleventh crit does not report again";
  Show(20, 0);
  EXPECT_EQ(game().critsInARow, 0);
  // The total of 2 includes the first report, so the second run of ten adds exactly one.
  for (int i = 0; i < 10; ++i) Show(20, 1);
  EXPECT_EQ(Reported(kStreak), 2u);
}

TEST_F(HitNumberTest, BossFightCritsLeaveTheStreakAndPlainHitsStillResetIt) {
  for (int i = 0; i < 6; ++i) Show(20, 1);
  game().isBoss = true;
  // Had these eight counted, 6 + 8 would have passed ten and reported. The counter must stay at 6
  // instead.
  for (int i = 0; i < 8; ++i) Show(20, 1);
  EXPECT_EQ(game().critsInARow, 6);
  Show(20, 0);
  EXPECT_EQ(game().critsInARow, 0);
  // The boss flag is still set, so even twelve crits from a fresh counter report nothing.
  for (int i = 0; i < 12; ++i) Show(20, 1);
  EXPECT_EQ(Reported(kStreak), 0u);
}

TEST_F(HitNumberTest, OnlyPlainAndCriticalHitsOf333OrMoreReportTheBigHit) {
  struct Case {
    // The limit itself counts, while 332.99 must not be rounded up to it.
    float damage;
    int kind;
    bool reports;
  } cases[] = {{333, 0, true},   {333, 1, true},    {332.99f, 0, false}, {1e6f, 1, true},
               {500, 2, false},  {5000, 3, false}};
  for (const Case& k : cases) {
    const std::size_t before = Reported(kBigHit);
    Show(k.damage, k.kind);
    EXPECT_EQ(Reported(kBigHit) - before, k.reports ? 1u : 0u) << k.damage << " kind " << k.kind;
  }
}

// ---- impact and death effects -------------------------------------------------------------------------

TEST_F(HitNumberTest, AnImpactComesFromTheLastFamilyOfItsTypeOrFromARandomOne) {
  const ObjectRef a = Effect("a"), b1 = Effect("b1"), b2 = Effect("b2"), c = Effect("c");
  // Two families share the type "fire" so that the choice between them shows: the later one,
  // holding c, must win over the one holding a.
  game().bulletImpactEffects = {{"fire", {a}}, {"ice", {b1, b2}}, {"fire", {c}}};
  struct Case {
    std::string type;
    // "random" with draws 1 and 0 takes family 1, the ice one, and its element 0, which is b1.
    // "smoke" matches no family and takes the same path, so 2 and 0 lead to c.
    std::vector<int> draws;  // family (only when none matches), then element
    std::string shown;
  } cases[] = {{"fire", {0}, "c"}, {"ice", {1}, "b2"}, {"random", {1, 0}, "b1"}, {"smoke", {2, 0}, "c"}};
  for (const Case& k : cases) {
    ScriptedRandom& script = Script();
    for (int d : k.draws) script.PushInt(d);
    game().AddImpactEffect(k.type, {2, -1});
    const ObjectRef effect = Newest();
    EXPECT_EQ(effect.Name(), k.shown) << k.type;
    EXPECT_EQ(effect.Position(), (Vec3{2, -1, 0})) << k.type;
    // Nothing left in the script shows that a matching type did not draw a family as well.
    EXPECT_EQ(script.Remaining(), 0) << k.type;
  }
  const ObjectRef last = Newest();
  Step(14);
  EXPECT_TRUE(last.ActiveSelf());
  Step(2);
  EXPECT_FALSE(last.ActiveSelf()) << "released after the effect's own delay";
}

TEST_F(HitNumberTest, DeathEffectsArePooledAndSkillEffectsAreClonedOneUnitHigher) {
  game().dieEffects = {Effect("die1"), Effect("die2")};
  game().bossDieEffects = {Effect("bossDie1")};
  game().skillImpactEffects = {Effect("skillA"), Effect("skillB")};
  struct Case {
    std::string type;
    int draw;
    std::string shown;
    bool pooled;
  } cases[] = {{"die", 1, "die2", true}, {"die", 0, "die1", true}, {"bossDie", 0, "bossDie1", true},
               {"skill1", 0, "skillA", false}, {"skill2", 0, "skillB", false}};
  for (const Case& k : cases) {
    Script().PushInt(k.draw);
    game().AddImpactEffect(k.type, {0.5f, 2});
    const ObjectRef effect = Newest();
    EXPECT_EQ(effect.Name(), k.shown) << k.type;
    // The call asks for y 2 and each of these types appears at y 3, unlike bullet impacts, which
    // stay at the given point.
    EXPECT_EQ(effect.Position(), (Vec3{0.5f, 3, 0})) << k.type;
    EXPECT_EQ(PoolManager::Instance()->instanceLookup.contains(effect), k.pooled) << k.type;
  }
}

TEST_F(HitNumberTest, MissingEffectsAreSkippedInsteadOfReadPastTheirEnd) {
  game().dieEffects.clear();
  game().bossDieEffects.clear();
  // With a single skill effect, "skill2" would index one past the end.
  game().skillImpactEffects = {Effect("onlyOne")};
  game().bulletImpactEffects.clear();
  const ObjectRef before = Newest();
  // "fire" finds no family here and falls back to a random one, so it meets the same empty list as
  // "random".
  for (const char* type : {"die", "bossDie", "skill2", "random", "fire"}) {
    game().AddImpactEffect(type, {0, 0});
    EXPECT_EQ(Newest(), before) << type;
  }
  // Here the family is found but has no element to draw from, a separate case from having no
  // families.
  game().bulletImpactEffects = {{"fire", {}}};
  game().AddImpactEffect("fire", {0, 0});
  EXPECT_EQ(Newest(), before) << "an empty family";
}

}  // namespace
}  // namespace vx::testing
