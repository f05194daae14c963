// SimpleColldownBtn: a countdown shown as an image fill and an optional tenths text, used by the
// boss fight's skill buttons (with a button, disabled while it recharges) and by the HUD's boost
// indicators (without one; at zero the boost ends through Ui::CooldownEnded). It advances with
// the scaled frame time.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/object_ref.h"

namespace vx {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class SimpleColldownBtn : public BehaviourOf<SimpleColldownBtn> {
 public:
  std::string id;  // skill id or boost kind
  ui::Image* cdImage = nullptr;
  ui::Button* btn = nullptr;  // optional
  float cTime = -1;
  float cooldownTime = 3;
  bool initCalled = false;
  ObjectRef txtCont;  // optional
  ui::Text* txt = nullptr;
  bool tiktokPlayed = false;

  // cooldown -1 keeps cooldownTime; c_cooldown -1 starts from the full cooldown.
  void Init(float cooldown, float c_cooldown);
  void PressButton();
  void Update() override;

 private:
  void WriteText();
};

}  // namespace vx
