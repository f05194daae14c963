#include "content/hud/hud_chest_windows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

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
constexpr int kTapsToOpen = 3;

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

// The chest display: the tapped object and its parts, with where they rest when closed; the
// light of the opening, the hint and the three taps' pips, the reward lines, and the coins and
// crystals that burst out.
struct ChestDisplay {
  ObjectRef chest, top, bot, opened, inside, leak, rays, hint;
  std::array<ObjectRef, kTapsToOpen> pips;  // each lights its first child
  ObjectRef rewardObj, coinsLine, cryLine;
  std::vector<ObjectRef> coins, crystals;
  Vec3 chestRest, topRest;
};

// Every moving part, for settling their tweens.
std::vector<ObjectRef> MovingParts(const ChestDisplay& d) {
  std::vector<ObjectRef> parts{d.chest, d.top, d.inside, d.leak, d.rays, d.rewardObj};
  for (ObjectRef pip : d.pips) parts.push_back(pip.Child(0));
  parts.insert(parts.end(), d.coins.begin(), d.coins.end());
  parts.insert(parts.end(), d.crystals.begin(), d.crystals.end());
  return parts;
}

void LightPip(TweenSystem& tweens, ObjectRef pip) {
  const ObjectRef lit = pip.Child(0);
  lit.SetActive(true);
  lit.SetLocalScale({1, 1, 1});
  tweens.PunchScale(lit, {0.6f, 0.6f, 0}, 0.35, 8).SetUnscaled(true);
}

// Pieces spring out of the mouth like a fountain, turning, spread across width, and shrink away
// as they fall in front of the chest; lift is how high they rise.
void Burst(TweenSystem& tweens, const std::vector<ObjectRef>& pieces, float width, float lift) {
  const float last = float(pieces.size() - 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const ObjectRef piece = pieces[i];
    // Every other piece from the other end, so that neighbours in flight fly apart.
    const float across = i % 2 ? 1 - float(i) / last : float(i) / last;
    const double flight = 0.7 + 0.06 * double(i % 3);
    piece.SetActive(true);
    piece.SetLocalPosition({0, 0, 0});
    piece.SetLocalScale({1, 1, 1});
    piece.SetLocalEulerAngles({0, 0, 0});
    tweens
        .LocalJump(piece, {(across - 0.5f) * width, -150.0f - 40.0f * float(i % 3), 0}, lift + 30.0f * float(i % 2), 1,
                   flight)
        .SetEase(Ease::OutQuad)
        .SetUnscaled(true);
    tweens.Rotate(piece, (i % 2 ? 1 : -1) * 240.0f, flight).SetUnscaled(true);
    tweens.Scale(piece, Vec3{0, 0, 1}, 0.25).SetDelay(flight - 0.2).SetUnscaled(true).OnComplete([piece] {
      piece.SetActive(false);
    });
  }
}

// The three taps show three stages: the first shakes the chest, the second shakes it harder and
// cracks the lid open a finger's width with light leaking out, the third bursts it open (the lid
// swung back, rays behind it, the glow inside, the rewards flying out). The pips under the chest
// count the taps. Each trigger first settles the tweens of the one before, so a quick tap never
// leaves the chest off its place. UI time runs unscaled: the animation plays whatever the game's
// time scale.
void AddChestStates(ui::Animator& anim, TweenSystem& tweens, const ChestDisplay& d) {
  auto taps = std::make_shared<int>(0);
  const auto settle = [&tweens, d] {
    for (ObjectRef part : MovingParts(d)) tweens.KillTweensOf(part, true);
  };
  anim.OnTrigger("init", [&tweens, d, taps] {
    for (ObjectRef part : MovingParts(d)) tweens.KillTweensOf(part);
    *taps = 0;
    d.chest.SetLocalPosition(d.chestRest);
    d.chest.SetLocalScale({1, 1, 1});
    d.top.SetLocalPosition(d.topRest);
    d.top.SetLocalEulerAngles({0, 0, 0});
    for (ObjectRef shown : {d.top, d.bot, d.hint}) shown.SetActive(true);
    for (ObjectRef hidden : {d.opened, d.inside, d.leak, d.rays}) hidden.SetActive(false);
    for (ObjectRef pip : d.pips) pip.Child(0).SetActive(false);
    for (const auto* pieces : {&d.coins, &d.crystals})
      for (ObjectRef piece : *pieces) piece.SetActive(false);
  });
  anim.OnTrigger("click", [&tweens, d, taps, settle] {
    settle();
    const bool cracks = ++*taps >= 2;
    LightPip(tweens, d.pips[std::min(*taps, kTapsToOpen) - 1]);
    tweens.ShakePosition(d.chest, 0.35, cracks ? Vec3{26, 10, 0} : Vec3{16, 6, 0}, 30).SetUnscaled(true);
    tweens.PunchScale(d.chest, {0.1f, -0.08f, 0}, 0.35, 8).SetUnscaled(true);
    if (!cracks) return;
    d.leak.SetActive(true);
    d.leak.SetLocalScale({0.6f, 0.6f, 1});
    tweens.Scale(d.leak, Vec3{1, 1, 1}, 0.3).SetEase(Ease::OutBack).SetUnscaled(true);
    tweens.LocalMove(d.top, d.topRest + Vec3{0, 14, 0}, 0.15).SetEase(Ease::OutBack).SetUnscaled(true);
    tweens.Rotate(d.top, 4, 0.15).SetUnscaled(true);
  });
  anim.OnTrigger("open", [&tweens, d, settle] {
    settle();
    LightPip(tweens, d.pips.back());
    for (ObjectRef hidden : {d.bot, d.top, d.leak, d.hint}) hidden.SetActive(false);
    for (ObjectRef shown : {d.opened, d.inside, d.rays}) shown.SetActive(true);
    d.inside.SetLocalScale({0.2f, 0.2f, 1});
    tweens.Scale(d.inside, Vec3{1, 1, 1}, 0.35).SetEase(Ease::OutBack).SetUnscaled(true);
    d.rays.SetLocalScale({0.2f, 0.2f, 1});
    d.rays.SetLocalEulerAngles({0, 0, 0});
    tweens.Scale(d.rays, Vec3{1, 1, 1}, 0.5).SetEase(Ease::OutBack).SetUnscaled(true);
    tweens.Rotate(d.rays, 30, 1.5).SetEase(Ease::OutQuad).SetUnscaled(true);
    tweens.PunchScale(d.chest, {0.15f, 0.15f, 0}, 0.5, 6).SetUnscaled(true);
    // What bursts out is what the reward lines show.
    if (d.coinsLine.ActiveSelf()) Burst(tweens, d.coins, 720, 230);
    if (d.cryLine.ActiveSelf()) Burst(tweens, d.crystals, 560, 280);
    tweens.PunchScale(d.rewardObj, {0.12f, 0.12f, 0}, 0.4, 6).SetDelay(0.35).SetUnscaled(true);
  });
}

// The children of the burst whose names start with prefix: a burst needs two or more.
std::vector<ObjectRef> Pieces(const HudRefs& refs, const std::string& burst, const std::string& prefix) {
  const ObjectRef holder = refs.Object(burst);
  std::vector<ObjectRef> pieces;
  for (int i = 0; i < holder.ChildCount(); ++i)
    if (holder.Child(i).Name().starts_with(prefix)) pieces.push_back(holder.Child(i));
  if (pieces.size() < 2) refs.Fail(burst, "holds fewer than two pieces named " + prefix + "…");
  return pieces;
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
  ChestDisplay display;
  display.chest = chest;
  display.top = open.top->GetGameObject();
  display.bot = open.bot->GetGameObject();
  display.opened = open.opened->GetGameObject();
  display.inside = open.inside;
  display.leak = refs.Object(p + "leak");
  display.rays = refs.Object(p + "rays");
  display.hint = refs.Object(p + "hint");
  for (int k = 0; k < kTapsToOpen; ++k) {
    const std::string pip = p + "pip" + std::to_string(k + 1);
    if (!refs.Object(pip).Child(0)) refs.Fail(pip, "has no light to show");
    display.pips[k] = refs.Object(pip);
  }
  display.rewardObj = open.rewardObj;
  display.coinsLine = open.rewardObj_coins;
  display.cryLine = open.rewardObj_cry;
  display.coins = Pieces(refs, p + "burst", p + "burstCoin");
  display.crystals = Pieces(refs, p + "burst", p + "burstCry");
  display.chestRest = chest.LocalPosition();
  display.topRest = display.top.LocalPosition();
  AddChestStates(*open.anim, engine.Tweens(), display);
  return open;
}

}  // namespace vx
