/*
 * Counts cTime down to zero and mirrors it in an image fill and a text. Init arms the countdown;
 * Update does nothing until then and disarms it at zero. Whether btn is set decides the rest: with
 * one, the fill shrinks and the button is enabled again; without one, the fill grows and
 * Ui::CooldownEnded is called.
 */
#include "ui/cooldown_button.h"

#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx {

namespace {

constexpr Color kWarningRed{1, 0.2f, 0.2f, 1};
constexpr int kRedBelowTenths = 60;
constexpr int kClockAtTenths = 50;

}  // namespace

void SimpleColldownBtn::Init(float cooldown, float c_cooldown) {
  initCalled = true;
  if (cooldown != -1) cooldownTime = cooldown;
  cTime = c_cooldown == -1 ? cooldown : c_cooldown;
  const float fraction = cTime / cooldownTime;
  if (btn) btn->enabled = false;
  if (cdImage) cdImage->SetFillAmount(btn ? fraction : 1 - fraction);
  if (txtCont) {
    txt = txtCont.GetComponentInChildren<ui::Text>(true);
    WriteText();
  }
  tiktokPlayed = false;
}

// Hands over cooldownTime itself, so cTime starts at the full duration.
void SimpleColldownBtn::PressButton() { Init(cooldownTime, -1); }

void SimpleColldownBtn::Update() {
  if (!initCalled) return;
  const auto dt = static_cast<float>(GetEngine().GetTime().DeltaTime());
  if (!btn) {
    // A boost indicator fills up as its boost runs out.
    cTime -= dt;
    if (cTime <= 0) {
      cTime = 0;
      if (Ui::inst) Ui::inst->CooldownEnded(false);
      initCalled = false;
    }
    if (cdImage) cdImage->SetFillAmount(1 - cTime / cooldownTime);
  } else if (!btn->enabled) {
    // A skill's cover shrinks as it recharges.
    cTime -= dt;
    if (cTime <= 0) {
      cTime = 0;
      btn->enabled = true;
      initCalled = false;
    }
    if (cdImage) cdImage->SetFillAmount(cTime / cooldownTime);
  }
  // Also reached in the frame that ends the countdown, so the text finishes on 0.0.
  if (txtCont) WriteText();
}

void SimpleColldownBtn::WriteText() {
  if (!txt) return;
  // Truncated, not rounded: 5.97 s gives 59, shown as 5.9 in red.
  const int tenths = static_cast<int>(cTime * 10);
  const int whole = tenths / 10;
  txt->text = std::to_string(whole) + "." + std::to_string(tenths - 10 * whole);
  txt->color = tenths < kRedBelowTenths ? kWarningRed : Color::White();
  // Several frames can fall within the same tenth; the flag keeps the sound to one per Init.
  if (tenths == kClockAtTenths && !tiktokPlayed) {
    tiktokPlayed = true;
    GameManager::inst->PlaySound("clock");
  }
}

}  // namespace vx
