/*
 * Puts the panel behaviours on the objects of the built tree and fills their references, so that
 * names are resolved once, at start-up. The public functions do not call one another; AttachDot
 * and AttachCooldown hold the steps they repeat. Click listeners capture the behaviour or ui by
 * reference, so these must outlive the buttons' use. A failed lookup throws midway and does not
 * take back what was already attached.
 */
#include "content/hud/hud_panels.h"

#include <array>
#include <cstdint>
#include <string>

#include "content/enemies/boss_close_up.h"
#include "content/hud/hud_windows.h"
#include "core/game.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/boss_panels.h"
#include "ui/celebration.h"
#include "ui/common_black_bg.h"
#include "ui/cooldown_button.h"
#include "ui/progress_items.h"
#include "ui/ui.h"
#include "ui/victory_ui.h"

namespace vx {

namespace {

// The confetti's colours: pink, gold, aqua, green and violet.
constexpr std::array<Color, 5> kConfetti = {Color{1, 0.36f, 0.54f, 1}, Color{1, 0.83f, 0.3f, 1},
                                            Color{0.36f, 0.88f, 0.9f, 1}, Color{0.49f, 0.88f, 0.54f, 1},
                                            Color{0.7f, 0.53f, 1, 1}};

// Adds the element and points it at the dot's three looks, whose names extend the dot's own:
// "progressDot3" needs "progressDot3Now", "progressDot3Future" and "progressDot3Was". The object
// is returned, not the element, because ProgressItems is given objects.
ObjectRef AttachDot(const HudRefs& refs, const std::string& name) {
  const ObjectRef dot = refs.Object(name);
  auto& element = dot.AddComponent<ProgressItemsElement>();
  element.now = refs.Object(name + "Now");
  element.future = refs.Object(name + "Future");
  element.was = refs.Object(name + "Was");
  return dot;
}

// The part that skills and boosts have in common: the id and the cover image. The caller adds what
// differs, btn for a skill and txtCont for a boost.
SimpleColldownBtn& AttachCooldown(ObjectRef object, std::string id, ui::Image& cover) {
  auto& cooldown = object.AddComponent<SimpleColldownBtn>();
  cooldown.id = std::move(id);
  cooldown.cdImage = &cover;
  return cooldown;
}

}  // namespace

ProgressItems& AttachProgressDots(const HudRefs& refs) {
  auto& progress = refs.Object("progressItems").AddComponent<ProgressItems>();
  // Dot i lands in items[i], so the scene's names must run from 0 to kProgressDots - 1 without a
  // gap. Raising the constant without adding dots to the scene makes start-up throw.
  for (int i = 0; i < kProgressDots; ++i) progress.items.push_back(AttachDot(refs, "progressDot" + std::to_string(i)));
  progress.bossItem = AttachDot(refs, "progressBoss");
  progress.fightBossBtn = refs.Object("fightBossBtn");
  return progress;
}

BossPresentationUi& AttachBossPresentation(const HudRefs& refs) {
  const std::string p = "bossPresentation_";
  auto& panel = refs.Object("bossPresentation").AddComponent<BossPresentationUi>();
  // The result is dropped on purpose: panel.boss keeps only the object, so this call is what
  // reports a missing text widget.
  refs.Text(p + "boss");  // the heading's text widget is on the object itself
  panel.boss = refs.Object(p + "boss");
  panel.levelNameTxt = &refs.Text(p + "levelNameTxt");
  panel.BossNameTxt = &refs.Text(p + "BossNameTxt");
  panel.leftBt = refs.Object(p + "leftBt");
  panel.rightBt = refs.Object(p + "rightBt");
  panel.ourTxt = &refs.Text(p + "ourTxt");
  panel.enemyTxt = &refs.Text(p + "enemyTxt");
  panel.picture = refs.Object(p + "picture");
  return panel;
}

BossFightUi& AttachBossFight(const HudRefs& refs) {
  auto& fight = refs.Object("bossFight").AddComponent<BossFightUi>();
  refs.Button("attackBtn").AddClickListener([&fight] { fight.SimpleFire(); });
  // The listener copies skill, since the loop's string is gone by the time of a tap. Both names
  // grow from it: "skill1" gives the button "skill1Btn" and the cover "skill1BtnCover".
  for (const std::string skill : {"skill1", "skill2"}) {
    const std::string name = skill + "Btn";
    ui::Button& button = refs.Button(name);
    AttachCooldown(refs.Object(name), skill, refs.Image(name + "Cover")).btn = &button;
    button.AddClickListener([&fight, skill] { fight.SkillFire(skill); });
    fight.skillBtns.push_back(refs.Object(name));
  }
  return fight;
}

VictoryUi& AttachVictory(const HudRefs& refs, const SpriteStore& sprites, Ui& ui) {
  auto& victory = refs.Object("victory").AddComponent<VictoryUi>();
  victory.portrait = &refs.Image("victoryPortrait");
  // The game is looked up at each call and not captured, so the portrait comes from the game that
  // is current then. With no manager or no game the result is null.
  victory.portraitOf = [](std::int32_t level) -> const Sprite* {
    return GameManager::inst && GameManager::inst->game ? BossPortrait(*GameManager::inst->game, level) : nullptr;
  };
  // Celebration sits on the same object as VictoryUi.
  auto& celebration = refs.Object("victory").AddComponent<Celebration>();
  celebration.heading = refs.Object("victoryTitle");
  celebration.confetti = refs.Object("victoryConfetti");
  celebration.piece = &refs.SpriteNamed(sprites, "victory_confetti");
  celebration.palette = {kConfetti.begin(), kConfetti.end()};
  victory.bosstxt = &refs.Text("bosstxt");
  victory.rewardObj = refs.Object("rewardObj");
  // Only a check, as is the one for "rewardObj_chesttxt" below: victory stores the holder object,
  // and a holder without a text should stop start-up.
  refs.TextBelow("rewardObj_coins");
  victory.rewardObj_coins = refs.Object("rewardObj_coins");
  victory.rewardObj_chest1 = refs.Object("rewardObj_chest1");
  victory.rewardObj_chest2 = refs.Object("rewardObj_chest2");
  victory.rewardObj_chest3 = refs.Object("rewardObj_chest3");
  refs.TextBelow("rewardObj_chesttxt");
  victory.rewardObj_chesttxt = refs.Object("rewardObj_chesttxt");
  victory.rewardObj_button = refs.Object("rewardObj_button");
  refs.Button("rewardObj_button").AddClickListener([&ui] { ui.HideVictory(); });
  victory.take_txt = &refs.Text("take_txt");
  return victory;
}

// The result follows kBoostKinds, so index 0 is "spawn" and index 5 is "crit"; reordering that
// array changes what each index means to the caller. "spawn" needs the objects "boost_spawn",
// "boost_spawnCooldown" and "boost_spawnTime".
std::vector<ObjectRef> AttachBoostIndicators(const HudRefs& refs) {
  std::vector<ObjectRef> boosts;
  for (const std::string_view kind : kBoostKinds) {
    const std::string name = "boost_" + std::string(kind);
    const ObjectRef indicator = refs.Object(name);
    SimpleColldownBtn& cooldown = AttachCooldown(indicator, std::string(kind), refs.Image(name + "Cooldown"));
    refs.TextBelow(name + "Time");
    cooldown.txtCont = refs.Object(name + "Time");
    boosts.push_back(indicator);
  }
  return boosts;
}

// Goes through the HudWindows() table, so a window added there also needs an object "<name>Bg"
// with an image widget, or this throws.
void AttachBackdrops(const HudRefs& refs) {
  for (const HudWindow& window : HudWindows()) {
    const std::string name = std::string(window.name) + "Bg";
    ui::Image& image = refs.Image(name);
    // Taken here too, so that the reference is set before the window first opens.
    refs.Object(name).AddComponent<CommonBlackBg>().img = &image;
  }
}

}  // namespace vx
