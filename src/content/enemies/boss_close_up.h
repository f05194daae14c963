// BossCloseUp: keeps the boss the player fights sharp at the size its intro shows it. The roster's
// atlas draws every boss at the pixels the field shows it, and the intro zooms in until the boss
// fills most of the screen; so once a fight is offered, that boss is drawn again on worker
// threads with the pixels the screen shows it at in the intro (at most kMaxCloseUpPixels a side)
// into pages of its own, and the fighting boss's clip is swapped for one showing those frames
// once they are ready (until then it shows its roster frames). One boss at a time: the pages of
// the last close-up are released when the next one is installed, and that happens only while no
// fight runs or for the boss being fought, so a picture never changes under the boss or under the
// victory window's portrait of it. Lives on the game's object (installed with the enemy content);
// it reads Game and the engine's screen and never changes the rules' state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/enemies/enemy_sheet.h"
#include "platform/scene/behaviour.h"

namespace vx {

class Engine;
class Game;
struct Sprite;

inline constexpr int kMaxCloseUpPixels = 1024;

// The pixels a side of a boss frame needs to show it sharp in the intro on a screen screenHeight
// pixels tall with the field's scale, within the roster frame's own pixels and kMaxCloseUpPixels.
int CloseUpPixels(const content::CreatureFrame& frame, int screenHeight, float fieldScale);

class BossCloseUp : public BehaviourOf<BossCloseUp> {
 public:
  std::shared_ptr<const content::EnemySheet> sheet;

  void Update() override;

  // The boss creature whose close-up is installed ("" for none) and its pixels a side.
  const std::string& Showing() const;
  int Pixels() const;
  // The sharpest standing picture of the boss last fought, when its fight began at level; null
  // for any other level.
  const Sprite* Portrait(std::int32_t level) const;

 private:
  struct State;
  void TakeFinishedDrawing();
  void Install(Engine& engine);
  // Shared between copies (the scene copies behaviours by value); it holds the drawing in flight.
  std::shared_ptr<State> state_;
};

// The victory window's portrait of the boss of level just beaten: its close-up when one is
// installed, else its roster picture; null when the level has none.
const Sprite* BossPortrait(const Game& game, std::int32_t level);

}  // namespace vx
