/*
 * Shows chest counts and key prices, and runs the chest-opening window up to the moment its reward
 * appears. ChestsUi::Init copies the game's numbers into three rows through ShowKind and can be
 * called again after a change, since it rewrites what it shows. OpenChestUi::Init must run before
 * the taps on each chest: it resets the tap count, button and reward lines that OnClickOpenChest
 * then works with. Nothing here changes keys, chest counts or currency.
 */
#include "ui/chests_ui.h"

#include <array>
#include <string>

#include "core/extensions.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/widgets/animator.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/text_slots.h"

namespace vx {

namespace {

constexpr Color kShortOfKeys{1, 0, 0, 1};
constexpr int kChestKinds = 3;
constexpr int kTapsToOpen = 3;
// Where the glow sits inside each kind's open chest (the chests differ in shape).
constexpr std::array<Vec3, kChestKinds> kInsidePositions{Vec3{0, -62, 0}, Vec3{-7, -67, 0}, Vec3{-2, -68, 0}};

std::string GetText(const std::string& key) { return GameManager::inst->GetText(key); }

void PlaySound(const std::string& name) { GameManager::inst->PlaySound(name); }

// One kind's count and open button; returns whether it can be opened now.
bool ShowKind(ObjectRef countHolder, ObjectRef button, std::int32_t held, std::int32_t cost, std::int64_t keys,
              const Culture& culture) {
  SetText(FirstText(countHolder), "x" + culture.FormatInt(held));
  // Keys equal to the cost are enough: with a cost of 5, 5 keys allow opening and 4 do not. The
  // red price reports missing keys alone, so it can be white while the button is off because held
  // is 0.
  const bool shortOfKeys = keys < cost;
  const bool canOpen = !shortOfKeys && held > 0;
  if (ui::Text* price = FirstText(button)) {
    price->text = culture.FormatInt(cost);
    price->color = shortOfKeys ? kShortOfKeys : Color::White();
  }
  if (auto* widget = button.GetComponent<ui::Button>()) widget->interactable = canOpen;
  return canOpen;
}

// Checks only the upper bound, so kind must not be negative; OpenChestUi::Init sees to that. A
// kind without a sprite leaves the image's previous one in place.
void SetSprite(ui::Image* image, const std::vector<const Sprite*>& sprites, std::int32_t kind) {
  if (image && kind < std::int32_t(sprites.size())) image->sprite = sprites[kind];
}

void ShowRewardLine(ObjectRef line, std::int64_t amount, const Culture& culture) {
  if (amount <= 0) return;
  line.SetActive(true);
  SetText(FirstText(line), "+" + Extensions::FormatNumber(amount, culture));
}

}  // namespace

void ChestsUi::Init() {
  const Game& game = *GameManager::inst->game;
  const Culture& culture = GetEngine().GetCulture();
  bool canOpen = false;
  // The operator |= does not short-circuit: with || the later rows would not be refreshed once an
  // earlier chest could be opened.
  canOpen |= ShowKind(chest1NumTxt, chest1Btn, game.chest1Number, game.chest1Cost, game.keys, culture);
  canOpen |= ShowKind(chest2NumTxt, chest2Btn, game.chest2Number, game.chest2Cost, game.keys, culture);
  canOpen |= ShowKind(chest3NumTxt, chest3Btn, game.chest3Number, game.chest3Cost, game.keys, culture);
  // Widened before the first addition so that the sum is made in 64 bits.
  const std::int64_t total = std::int64_t(game.chest1Number) + game.chest2Number + game.chest3Number;
  chestsNumTxt.SetActive(total != 0);
  if (total != 0) SetText(FirstText(chestsNumTxt), culture.FormatInt(total));
  chestsAlert.SetActive(canOpen);
  SetText(title_txt, GetText("ui_chest_title"));
  SetText(desc_txt, GetText("ui_chest_desc"));
  SetText(chest1_name_txt, GetText("ui_chest1_name"));
  SetText(chest1_desc_txt, GetText("ui_chest1_desc"));
  SetText(chest2_name_txt, GetText("ui_chest2_name"));
  SetText(chest2_desc_txt, GetText("ui_chest2_desc"));
  SetText(chest3_name_txt, GetText("ui_chest3_name"));
  SetText(chest3_desc_txt, GetText("ui_chest3_desc"));
}

void OpenChestUi::Init(std::int32_t chestno, const AddAfterAds& whatToAdd) {
  // kInsidePositions is indexed without a check below, so the kind is settled first.
  // Ui::ShowOpenChest passes its number less one, so a 0 there arrives as -1 and becomes kind 0.
  if (chestno < 0 || chestno >= kChestKinds) {
    GetEngine().GetLog().Warning("OpenChestUi: chest kind " + std::to_string(chestno) +
                                 " does not exist; the first kind's chest is shown");
    chestno = 0;
  }
  SetSprite(top, top_sprites, chestno);
  SetSprite(bot, bot_sprites, chestno);
  SetSprite(opened, opened_sprites, chestno);
  inside.SetLocalPosition(kInsidePositions[chestno]);
  clickedTimes = 0;
  if (anim) anim->SetTrigger("init");
  if (btn) btn->interactable = true;
  // ShowRewardLine can only turn a line on, so lines left from an earlier chest are hidden first.
  for (ObjectRef hidden : {rewardObj, rewardObj_coins, rewardObj_cry}) hidden.SetActive(false);
  const Culture& culture = GetEngine().GetCulture();
  ShowRewardLine(rewardObj_coins, whatToAdd.add_coins, culture);
  ShowRewardLine(rewardObj_cry, whatToAdd.add_cry, culture);
  SetText(take_txt, GetText("ui_take"));
}

void OpenChestUi::OnClickOpenChest() {
  ++clickedTimes;
  // The count is already raised here, so taps 1 and 2 trigger "click" and tap 3 opens.
  if (clickedTimes < kTapsToOpen) {
    if (anim) anim->SetTrigger("click");
    PlaySound("openChest");
  } else if (clickedTimes == kTapsToOpen) {
    if (anim) anim->SetTrigger("open");
    if (btn) btn->interactable = false;
    rewardObj.SetActive(true);
    PlaySound("openChestFinal");
  }
  // Later taps cannot reach an open chest: its button is no longer interactable.
}

void BigChest::PlayPt() {
  if (pt) pt->Play();
}

}  // namespace vx
