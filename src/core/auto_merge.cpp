// The auto boost's merges: while the boost runs, the lowest-level pair of equal mutants merges on
// its own at a steady cadence, through the same merge a player's drop makes. One mutant of the
// pair is first carried onto its partner, so the player sees which two became one. (The boost's
// double spawns are the spawn timer's, tick.cpp.)

#include "core/char_controller.h"
#include "core/game.h"
#include "platform/engine.h"

namespace vx {

namespace {

// One merge every 1.5 s of play: each can be followed by eye before the next begins, and the
// doubled spawns of even a short spawn timer are merged down as fast as they arrive.
constexpr float kAutoMergeSeconds = 1.5f;
// The carry onto the partner: long enough to be seen, well inside the cadence, so that one carry
// is always over before the next merge is due.
constexpr double kCarrySeconds = 0.35;
static_assert(kCarrySeconds < kAutoMergeSeconds);

}  // namespace

void Game::RunAutoMerge() {
  if (!AutoMergeRuns()) return;
  autoMergeTik += float(GetEngine().GetTime().DeltaTime());
  if (!(autoMergeTik > kAutoMergeSeconds)) return;
  autoMergeTik = 0;
  const auto pair = LowestEqualPair(kTopMergeLevel, [this](Vec2Int pos) { return AutoMergeable(pos); });
  // The later mutant goes onto the earlier one, so the merged mutant stays where the field fills
  // first: the top rows, nearest the enemy.
  if (pair) CarryOntoPartner(pair->second, pair->first);
}

// Merges happen only where a player could make one: outside the tutorial, presentations, windows
// and boss fights, and not while the player holds a mutant (the field does not change under the
// finger, and a new level's presentation never opens in the middle of a drag).
bool Game::AutoMergeRuns() const { return boost_auto && !tutorial && !showingPresentation && !isBoss && !dragging; }

// A mutant a player could pick up: not stunned, not already being carried.
bool Game::AutoMergeable(Vec2Int pos) {
  const gameFieldItem& slot = Slot(pos);
  const auto* cc = slot.obj.GetComponent<CharController>();
  return slot.stat >= 1 && cc && cc->touchable && !cc->isStun;
}

void Game::CarryOntoPartner(Vec2Int from, Vec2Int to) {
  const ObjectRef mover = Slot(from).obj, partner = Slot(to).obj;
  auto* cc = mover.GetComponent<CharController>();
  if (!cc) return;
  const ObjectRef self = GetGameObject();
  cc->CarryTo(to, kCarrySeconds).OnComplete([self, from, to, mover, partner] {
    if (Game* game = self.GetComponent<Game>()) game->LandAutoMerge(from, to, mover, partner);
  });
}

// The carry is over. The pair merges if both still stand where they stood and merging is still
// allowed; otherwise the carried mutant goes back to its slot. A carried mutant that left the
// field meanwhile (a player's drop or swap onto its slot) is no longer this merge's business.
void Game::LandAutoMerge(Vec2Int from, Vec2Int to, ObjectRef mover, ObjectRef partner) {
  if (!(Slot(from).obj == mover)) return;
  if (AutoMergeRuns() && Slot(to).obj == partner && AutoMergeable(to) && Slot(from).stat == Slot(to).stat) {
    MergeOnto(from, to);
    return;
  }
  if (auto* cc = mover.GetComponent<CharController>()) {
    cc->touchable = true;
    cc->ReturnToStartPosition(true);
  }
}

}  // namespace vx
