// Floating hit numbers and impact effects: the four styles of numbers (plain, critical, skill
// strike, coins gained), the streak of critical hits they count and the big-hit achievement, and
// the choice of impact, skill and death effects.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/extensions.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/render/font.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"
#include "pool/pool_manager.h"
#include "pool/return_to_pool_with_delay.h"
#include "services/game_manager.h"

namespace vx {

namespace {

constexpr int kPlain = 0, kCrit = 1, kSkill = 2, kCoins = 3;
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr int kCritStreak = 10;
// Compared with the raw damage before truncation, so 332.9 does not count and 333 does.
constexpr float kBigHit = 333;

// The shown amount: truncated toward zero, held inside the int64 range.
std::int64_t ShownAmount(float amount) {
  constexpr float kMax = 9.2233715e18f;  // the largest float below 2^63
  // NaN fails both range comparisons below, so without this line it would reach the cast.
  if (std::isnan(amount)) return 0;
  // Converting a float outside the int64 range is undefined behaviour, so both ends are held
  // before the cast. Inside the range the cast drops the fraction: 12.9 shows as 12 and -0.5 as 0.
  if (amount >= kMax) return std::numeric_limits<std::int64_t>::max();
  if (amount <= -kMax) return std::numeric_limits<std::int64_t>::min();
  return std::int64_t(amount);
}

// A coin number keeps its font size and lets its box grow to the text instead.
void FitBoxToText(ui::Text& text, const FontAtlas* font) {
  auto* box = text.GetGameObject().GetComponent<ui::RectTransform>();
  if (box && font) box->sizeDelta = font->Measure(text.text, text.fontSize);
}

// Needs a non-empty list, since an empty one has no element to index; AddImpactEffect tests for
// that before each call.
ObjectRef RandomElement(const std::vector<ObjectRef>& templates, Random& random) {
  return templates[random.Range(0, int(templates.size()))];
}

// Pooled effects release themselves after their own lifetime.
void SpawnTimedEffect(ObjectRef effectTemplate, Vec3 position) {
  const ObjectRef effect = PoolManager::SpawnObject(effectTemplate, position, {0, 0, 0});
  if (auto* timed = effect.GetComponent<ReturnToPoolWithDelay>()) timed->Init();
}

// The impact family a bullet names: the last entry of that type, or a random one.
const ImpactTypeArray& FamilyOf(const std::vector<ImpactTypeArray>& families, const std::string& type,
                                Random& random) {
  // Points into families, so the returned reference lasts only as long as that vector stays
  // unchanged. A name that matches no entry falls through to a random family, which needs at least
  // one family to choose from.
  const ImpactTypeArray* found = nullptr;
  for (const ImpactTypeArray& family : families)
    if (family.type == type) found = &family;
  return found ? *found : families[random.Range(0, int(families.size()))];
}

}  // namespace

// Spawns a pooled number, starts the tweens of its kind, updates the critical streak and
// achievements, and fills in the text last. The scale tween's completion callback hands the object
// back through RemoveHitNumber.
void Game::AddHitNumber(Vec2 pos, float damage, int isCrit) {
  Engine& engine = GetEngine();
  // The switch below treats every value it does not name as coins, so unknown kinds must stop
  // here, before an object is taken from the pool.
  if (isCrit < kPlain || isCrit > kCoins) {
    engine.GetLog().Warning("AddHitNumber: unknown kind " + std::to_string(isCrit) + "; no number shown");
    return;
  }
  const ObjectRef num = PoolManager::SpawnObject(hitNum, {pos.x, pos.y, 0}, {0, 0, 0});
  num.SetAsLastSibling();
  ui::Text* text = num.GetComponentInChildren<ui::Text>(true);
  const std::string amount = Extensions::FormatNumber(ShownAmount(damage), engine.GetCulture());
  // Amounts of 10 or more have at least two digits and are drawn one font size smaller. A plain
  // hit of 12 that rolls 1 gets 5 + 1 - 1 = 5.
  const int bigAmount = damage >= 10 ? 1 : 0;
  Random& random = engine.GetRandom();
  TweenSystem& tweens = engine.Tweens();
  // Runs when the scale tween ends, so no other tween of the number may last longer, or it would
  // still move an object already back in the pool. In each kind delay plus duration matches the
  // scale time: 0.1 + 0.2 = 0.3 for plain, 0.1 + 0.3 = 0.4 for critical, 0.4 + 0.4 = 0.8 for skill
  // and 0.7 + 0.3 = 1 for coins.
  auto remove = [this, num] { RemoveHitNumber(num); };

  float fontSize = 0;
  Color color = kWhite;
  switch (isCrit) {
    case kPlain:
      GameManager::inst->PlaySound("hit");
      fontSize = float(5 + random.Range(0, 2) - bigAmount);
      // Every kind sets its start scale, because a reused object may still carry the final scale
      // of its last showing.
      num.SetLocalScale({0.5f, 0.5f, 0});
      tweens.MoveY(num, pos.y + 0.3f, 0.2).SetDelay(0.1);
      tweens.Scale(num, {1, 1, 0}, 0.3).SetEase(Ease::OutBack).OnComplete(remove);
      break;
    case kCrit: {
      GameManager::inst->PlaySound("crit");
      fontSize = float(6 + random.Range(0, 4) - bigAmount);
      const float r = random.Range(0.85f, 1.0f);
      const float g = random.Range(0.0f, 0.1f);
      const float b = random.Range(0.0f, 0.1f);
      color = {r, g, b, 1};
      num.SetLocalScale({2, 2, 0});
      tweens.MoveY(num, pos.y + 0.6f, 0.3).SetDelay(0.1);
      tweens.Scale(num, {1, 1, 0}, 0.4).SetEase(Ease::OutBack).OnComplete(remove);
      break;
    }
    case kSkill:
      GameManager::inst->PlaySound("crit");
      fontSize = 10;
      color = kRed;
      num.SetLocalScale({2, 2, 0});
      tweens.ShakePosition(num, 0.4, 0.5f, 20, 90, false, true).SetDelay(0.4);
      tweens.Scale(num, {1, 1, 0}, 0.8).SetEase(Ease::InOutBack).OnComplete(remove);
      break;
    default:  // kCoins
      fontSize = 13;
      color = kYellow;
      num.SetLocalScale({1.5f, 1.5f, 0});
      tweens.MoveY(num, pos.y + 1.4f, 0.3).SetDelay(0.7).SetEase(Ease::InBack);
      tweens.Scale(num, {0.75f, 0.75f, 0}, 1).SetEase(Ease::OutBack).OnComplete(remove);
      break;
  }

  // Only a plain hit breaks the streak. Skill strikes and coins leave it alone, and so do critical
  // hits while isBoss is set: nine criticals, a skill strike and one more critical still make ten.
  if (isCrit == kPlain) {
    critsInARow = 0;
  } else if (isCrit == kCrit && !isBoss) {
    ++critsInARow;
    if (critsInARow == kCritStreak) {
      UnlockAchivement("achievementDeal10CritsInARow", 100);
      // Cannot reach the streak again until a plain hit resets it.
      critsInARow = std::numeric_limits<std::int32_t>::min();
    }
  }
  // Skill strikes and coin amounts never qualify, however large they are.
  if ((isCrit == kPlain || isCrit == kCrit) && damage >= kBigHit)
    UnlockAchivement("achievementDeal333DamageOrMoreInOneShot", 100);
  // Must follow the switch, as it overrides the colour chosen there for every kind.
  if (boost_coins) color = kYellow;

  // Leaves only now, so a template without a text component still counts towards the streak and
  // still returns to the pool when its tween ends.
  if (!text) return;
  text->text = isCrit == kCoins ? "+" + amount : amount;
  text->fontSize = fontSize;
  text->color = color;
  // Measuring reads both the string and the font size, so this has to come after they are set.
  if (isCrit == kCoins) FitBoxToText(*text, engine.Font());
}

void Game::RemoveHitNumber(ObjectRef go) { PoolManager::ReleaseObject(go); }

// Death effects and skill effects are picked by fixed names; any other name is taken as a bullet's
// impact family. A missing effect is logged and skipped, so the hit itself goes on.
void Game::AddImpactEffect(const std::string& effectType, Vec2 pos) {
  Log& log = GetEngine().GetLog();
  Random& random = GetEngine().GetRandom();
  const Vec3 raised{pos.x, pos.y + 1, 0};
  const bool boss = effectType == "bossDie";
  if (boss || effectType == "die") {
    const std::vector<ObjectRef>& effects = boss ? bossDieEffects : dieEffects;
    if (effects.empty()) {
      log.Warning("AddImpactEffect: the scene has no " + effectType + " effects; none shown");
      return;
    }
    SpawnTimedEffect(RandomElement(effects, random), raised);
    return;
  }
  if (effectType == "skill1" || effectType == "skill2") {
    const std::size_t index = effectType == "skill1" ? 0 : 1;
    if (index >= skillImpactEffects.size()) {
      log.Warning("AddImpactEffect: the scene has no " + effectType + " effect; none shown");
      return;
    }
    // Skill effects are cloned under the game's own object instead of being drawn from the pool,
    // so SpawnTimedEffect and its release timer play no part here.
    GetScene().Instantiate(skillImpactEffects[index], raised, {0, 0, 0}, GetGameObject());
    return;
  }
  if (bulletImpactEffects.empty()) {
    log.Warning("AddImpactEffect: the scene has no bullet impact effects; none shown");
    return;
  }
  // The check above guarantees a family for the random fallback. A family that matches by name but
  // has no effects shows nothing; no other family replaces it.
  const ImpactTypeArray& family = FamilyOf(bulletImpactEffects, effectType, random);
  if (family.impactArray.empty()) {
    log.Warning("AddImpactEffect: the impact family \"" + family.type + "\" is empty; none shown");
    return;
  }
  SpawnTimedEffect(RandomElement(family.impactArray, random), {pos.x, pos.y, 0});
}

}  // namespace vx
