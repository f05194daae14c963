// BossPresentationUi and BossFightUi: the boss introduction panel (also the bestiary's panel) and
// the boss-fight panel with the attack button and the two skill buttons. They fill texts and show
// controls; the fight itself is Game's (FireBoss).
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace vx {

namespace ui {
class Text;
}

class BossPresentationUi : public ComponentOf<BossPresentationUi> {
 public:
  ObjectRef boss;  // the BOSS heading, with a text widget
  ui::Text* levelNameTxt = nullptr;
  ui::Text* BossNameTxt = nullptr;
  ObjectRef leftBt, rightBt;  // bestiary arrows
  Color activeColor{1, 1, 1, 1}, disabledColor{0.5f, 0.5f, 0.5f, 1};
  ui::Text* ourTxt = nullptr;
  ui::Text* enemyTxt = nullptr;
  ObjectRef picture;
  ui::Text* title_txt = nullptr;  // optional

  void Init(int lvl);
  void SetupBtns(bool ifIsEnemy);
  // The bestiary's arrows: each can be pressed only when there is a level that way, and the glyph
  // of one that cannot takes disabledColor.
  void SetArrows(bool left, bool right);
};

class BossFightUi : public ComponentOf<BossFightUi> {
 public:
  std::vector<ObjectRef> skillBtns;  // [0] "skill1", [1] "skill2", each with a SimpleColldownBtn

  // Skills are ready at the start of every fight; a skill's button shows only once it is bought.
  void Init();
  void SimpleFire();
  void SkillFire(const std::string& skillId);
};

}  // namespace vx
