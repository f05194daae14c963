// The motion shared by every currency payout (play payouts in currency.cpp, the pending reward in
// reward_drop.cpp): a pickup's hop, a key's hop, and the HUD counter told a second later. They
// draw their random numbers in a fixed order and only move pickups; the payout itself is the
// caller's.
#pragma once

#include <cstdint>

#include "platform/scene/object_ref.h"

namespace vx {

class Game;
class Ui;

// A coin or crystal just spawned turns by angle degrees (towards the side it hops to) and hops a
// distance d away from the reference x cx, landing at height hy + yl; a second or so later collect
// flies it to its counter.
void HopPickup(Game& game, ObjectRef go, float cx, float hy, float d, float yl, int angle,
               void (Game::*collect)(ObjectRef));
// A key's short double hop to either side of where it was spawned, then its collection.
void HopKey(Game& game, ObjectRef go);
// Tells the HUD a second after a payout, with the value the counter has by then, so overlapping
// payouts never leave a stale total.
void UpdateCounterLater(Game& game, std::int64_t Game::*counter, void (Ui::*update)(std::int64_t));

}  // namespace vx
