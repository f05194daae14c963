#include "content/hud/hud_chest_windows.h"

#include <array>
#include <string>

#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/chests_ui.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr int kChestKinds = 3;

struct ChestKindFields {
  ObjectRef ChestsUi::*count;
  ObjectRef ChestsUi::*button;
  ui::Text* ChestsUi::*name;
  ui::Text* ChestsUi::*desc;
};

constexpr std::array<ChestKindFields, kChestKinds> kKindFields = {{
    {&ChestsUi::chest1NumTxt, &ChestsUi::chest1Btn, &ChestsUi::chest1_name_txt, &ChestsUi::chest1_desc_txt},
    {&ChestsUi::chest2NumTxt, &ChestsUi::chest2Btn, &ChestsUi::chest2_name_txt, &ChestsUi::chest2_desc_txt},
    {&ChestsUi::chest3NumTxt, &ChestsUi::chest3Btn, &ChestsUi::chest3_name_txt, &ChestsUi::chest3_desc_txt},
}};

// The chest display: the tapped object and its parts, with where they rest when closed.
struct ChestDisplay {
  ObjectRef chest, top, bot, opened, inside;
  Vec3 chestRest, topRest;
};

// Each trigger first settles the tweens of the one before, so a quick tap never leaves the chest
// off its place. UI time runs unscaled: the animation plays whatever the game's time scale.
void AddChestStates(ui::Animator& anim, TweenSystem& tweens, const ChestDisplay& d) {
  anim.OnTrigger("init", [&tweens, d] {
    for (ObjectRef part : {d.chest, d.top, d.inside}) tweens.KillTweensOf(part);
    d.chest.SetLocalPosition(d.chestRest);
    d.chest.SetLocalScale({1, 1, 1});
    d.top.SetLocalPosition(d.topRest);
    d.top.SetLocalEulerAngles({0, 0, 0});
    d.top.SetActive(true);
    d.bot.SetActive(true);
    d.opened.SetActive(false);
    d.inside.SetActive(false);
  });
  anim.OnTrigger("click", [&tweens, d] {
    tweens.KillTweensOf(d.chest, true);
    tweens.ShakePosition(d.chest, 0.35, Vec3{16, 6, 0}, 30).SetUnscaled(true);
    tweens.PunchScale(d.chest, {0.1f, -0.08f, 0}, 0.35, 8).SetUnscaled(true);
  });
  anim.OnTrigger("open", [&tweens, d] {
    tweens.KillTweensOf(d.chest, true);
    d.bot.SetActive(false);
    d.opened.SetActive(true);
    d.inside.SetActive(true);
    d.inside.SetLocalScale({0.2f, 0.2f, 1});
    tweens.Scale(d.inside, Vec3{1, 1, 1}, 0.35).SetEase(Ease::OutBack).SetUnscaled(true);
    tweens.LocalMove(d.top, d.topRest + Vec3{80, 120, 0}, 0.3).SetUnscaled(true);
    tweens.Rotate(d.top, -24, 0.3).SetUnscaled(true);
    tweens.PunchScale(d.chest, {0.15f, 0.15f, 0}, 0.5, 6).SetUnscaled(true);
  });
}

std::vector<const Sprite*> KindSprites(const HudRefs& refs, const SpriteStore& sprites, const std::string& part) {
  std::vector<const Sprite*> kinds;
  for (int k = 1; k <= kChestKinds; ++k) kinds.push_back(&refs.SpriteNamed(sprites, part + std::to_string(k)));
  return kinds;
}

}  // namespace

ChestsUi& AttachChests(const HudRefs& refs, Ui& ui) {
  auto& chests = refs.Object("chests").AddComponent<ChestsUi>();
  chests.chestsAlert = refs.Object("chestsAlert");
  refs.TextBelow("chestsNumTxt");
  chests.chestsNumTxt = refs.Object("chestsNumTxt");
  for (int k = 1; k <= kChestKinds; ++k) {
    const ChestKindFields& fields = kKindFields[k - 1];
    const std::string p = "chest" + std::to_string(k);
    refs.TextBelow(p + "NumTxt");
    chests.*fields.count = refs.Object(p + "NumTxt");
    refs.TextBelow(p + "Btn");
    refs.Button(p + "Btn").AddClickListener([&ui, p] { ui.OpenChestClicked(p); });
    chests.*fields.button = refs.Object(p + "Btn");
    chests.*fields.name = &refs.Text(p + "_name_txt");
    chests.*fields.desc = &refs.Text(p + "_desc_txt");
  }
  chests.title_txt = &refs.Text("chestsTitle");
  chests.desc_txt = &refs.Text("chestsDesc");
  return chests;
}

OpenChestUi& AttachOpenChest(const HudRefs& refs, Engine& engine, Ui& ui) {
  const std::string p = "openChest_";
  auto& open = refs.Object("openChest").AddComponent<OpenChestUi>();
  open.btn = &refs.Button(p + "btn");
  open.btn->AddClickListener([&open] { open.OnClickOpenChest(); });
  open.top = &refs.Image(p + "top");
  open.bot = &refs.Image(p + "bot");
  open.opened = &refs.Image(p + "opened");
  open.inside = refs.Object(p + "inside");
  open.top_sprites = KindSprites(refs, engine.Sprites(), "chest_top");
  open.bot_sprites = KindSprites(refs, engine.Sprites(), "chest_bot");
  open.opened_sprites = KindSprites(refs, engine.Sprites(), "chest_opened");
  open.rewardObj = refs.Object(p + "rewardObj");
  for (const char* line : {"rewardObj_coins", "rewardObj_cry"}) refs.TextBelow(p + line);
  open.rewardObj_coins = refs.Object(p + "rewardObj_coins");
  open.rewardObj_cry = refs.Object(p + "rewardObj_cry");
  open.rewardObj_button = refs.Object(p + "rewardObj_button");
  refs.Button(p + "rewardObj_button").AddClickListener([&ui] { ui.HideOpenChest(); });
  open.take_txt = &refs.Text(p + "take_txt");

  const ObjectRef chest = refs.Object(p + "btn");
  open.anim = &chest.AddComponent<ui::Animator>();
  const ObjectRef top = open.top->GetGameObject();
  AddChestStates(*open.anim, engine.Tweens(),
                 {chest, top, open.bot->GetGameObject(), open.opened->GetGameObject(), open.inside,
                  chest.LocalPosition(), top.LocalPosition()});
  return open;
}

}  // namespace vx
