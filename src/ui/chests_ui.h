// ChestsUi, OpenChestUi and BigChest: the chests window (counts, key prices, the HUD's chest
// badges) and the chest-opening window (three taps, the opening animation, the reward lines).
// Opening and paying are Game's (OpenChest) and Ui's (HideOpenChest); these only show.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

class ParticleSystem;
struct Sprite;

namespace ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace ui

class ChestsUi : public ComponentOf<ChestsUi> {
 public:
  ObjectRef chestsAlert;
  ObjectRef chestsNumTxt;  // first child text: the total held
  ObjectRef chest1NumTxt, chest2NumTxt, chest3NumTxt;
  ObjectRef chest1Btn, chest2Btn, chest3Btn;  // first child text: the key price
  ui::Text* title_txt = nullptr;
  ui::Text* desc_txt = nullptr;
  ui::Text* chest1_name_txt = nullptr;
  ui::Text* chest1_desc_txt = nullptr;
  ui::Text* chest2_name_txt = nullptr;
  ui::Text* chest2_desc_txt = nullptr;
  ui::Text* chest3_name_txt = nullptr;
  ui::Text* chest3_desc_txt = nullptr;

  void Init();
};

class OpenChestUi : public ComponentOf<OpenChestUi> {
 public:
  ui::Animator* anim = nullptr;  // triggers "init", "click", "open"
  ui::Button* btn = nullptr;
  ObjectRef rewardObj;
  ObjectRef rewardObj_coins, rewardObj_cry;  // first child text
  ObjectRef rewardObj_button;
  std::int32_t clickedTimes = 0;
  ui::Image* top = nullptr;
  ui::Image* bot = nullptr;
  ui::Image* opened = nullptr;
  ObjectRef inside;
  std::vector<const Sprite*> top_sprites, bot_sprites, opened_sprites;
  ui::Text* take_txt = nullptr;

  // chestno 0 to 2.
  void Init(std::int32_t chestno, const AddAfterAds& whatToAdd);
  void OnClickOpenChest();
};

// The chest display's sparkle, started by the opening animation.
class BigChest : public ComponentOf<BigChest> {
 public:
  ParticleSystem* pt = nullptr;
  void PlayPt();
};

}  // namespace vx
