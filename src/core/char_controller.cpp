/*
 * Poses a creature, moves it between slots and tints the floor tiles. Init ties the creature to a
 * slot, and nowPosition and sortingOrder then decide where it stands and how it sorts whenever a
 * drag or a carry ends. A drag runs down, move, up: the first stores the grab offset that the
 * second applies, and the last lets the game judge the drop before the creature settles. Each tile
 * keeps its lit and stunned state as flags, which its update turns into the optional cues.
 */
#include "core/char_controller.h"

#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"

namespace vx {

namespace {
constexpr int kDraggedOrder = 9999;
constexpr double kReturnGlide = 0.15;

// The sequence each requested pose plays.
const char* SequenceFor(const std::string& pose) {
  if (pose == "attack") return "attack";
  if (pose == "take") return "carry";
  if (pose == "stun") return "idle";
  if (pose == "die" || pose == "win") return "win";
  return "stay";
}
}  // namespace

void CharController::Awake() {
  if (!animClip) animClip = GetGameObject().GetComponent<ClipPlayer>();
  game = GetGameObject().GetComponentInParent<Game>();
  PlayAnim("stay");
}

// A pooled clone is created first and parented under the game afterwards.
void CharController::OnEnable() {
  if (!game) game = GetGameObject().GetComponentInParent<Game>();
}

void CharController::RemapReferences(const CloneMap& map) {
  // A clone has to play its own clip and fire from its own point, not those of the template it was
  // copied from.
  map.Remap(animClip);
  map.Remap(firePosition);
}

SpriteRenderer* CharController::Renderer() const { return GetGameObject().GetComponent<SpriteRenderer>(); }

// A mutant on the field sorts as one group with its level badge.
void CharController::SetDrawOrder(int order) {
  if (auto* sr = Renderer()) sr->sortingOrder = order;
  if (auto* group = GetGameObject().GetComponent<SortingGroup>()) group->sortingOrder = order;
}

int CharController::DrawOrder() const {
  const auto* sr = Renderer();
  return sr ? sr->sortingOrder : 0;
}

void CharController::PlayAnim(const std::string& whatAnim) {
  Engine* engine = GetGameObject().GetScene() ? GetGameObject().GetScene()->GetEngine() : nullptr;
  if (engine && playAnimTween) {
    // A return to "stay" still pending from an earlier attack would otherwise cut the new pose
    // short.
    engine->Tweens().Cancel(playAnimTween);
    playAnimTween = {};
  }
  if (!animClip) return;
  animClip->SetSequence(SequenceFor(whatAnim));
  if (whatAnim != "attack" || !engine) return;
  const float rate = animClip->FrameRate();
  // One pass of the sequence: 12 frames at 24 per second last 0.5 s. A rate of zero gives length 0
  // instead of a division by zero.
  const double length = rate > 0 ? double(animClip->FrameCount()) / rate : 0;
  const ObjectRef self = GetGameObject();
  playAnimTween = engine->Tweens().DelayedCall(length, [self] {
    // The component is looked up again when the delay ends, so a creature that no longer exists by
    // then is skipped.
    if (auto* cc = self.GetComponent<CharController>()) {
      cc->playAnimTween = {};
      cc->PlayAnim("stay");
    }
  });
}

void CharController::Init(Vec2Int pos) {
  nowPosition = pos;
  // Row times column: slot (2, 3) sorts at 6, while row 0 and column 0 all sort at 0.
  sortingOrder = pos.x * pos.y;
  SetDrawOrder(sortingOrder);
  touchable = true;
  attackTik = GetEngine().GetRandom().Range(0.0f, 3.0f);
}

void CharController::Stun(bool how) {
  if (how == isStun) return;
  PlayAnim(how ? "stun" : "stay");
  // isStun still holds the old value while ShowStun runs.
  if (game) game->ShowStun(nowPosition, how);
  isStun = how;
}

Vec3 CharController::StandingPoint(Vec2Int slot) const {
  const Vec2 standing = game->ReturnPositionWithOffset(float(slot.x), float(slot.y));
  return {standing.x, standing.y, 0};
}

void CharController::ReturnToStartPosition(bool withTween) {
  PlayAnim("stay");
  if (game) {
    const Vec3 target = StandingPoint(nowPosition);
    if (withTween) GetEngine().Tweens().Move(GetGameObject(), target, kReturnGlide);
    else GetGameObject().SetPosition(target);
  }
  SetDrawOrder(sortingOrder);
}

TweenRef CharController::CarryTo(Vec2Int slot, double seconds) {
  if (!game) return {};
  // Nothing here makes the creature touchable again or restores its draw order; whoever handles
  // the landing must, as LandAutoMerge does when no merge follows.
  touchable = false;
  SetDrawOrder(kDraggedOrder);
  PlayAnim("take");
  return GetEngine().Tweens().Move(GetGameObject(), StandingPoint(slot), seconds);
}

void CharController::OnInput(const std::string& whatInput, Vec2 coords) {
  if (!game || !game->_cam) return;
  const ObjectRef self = GetGameObject();
  if (whatInput == "down") {
    clickedPos = game->_cam->ScreenToWorldPoint({coords.x, coords.y, 0});
    // Keeps the grabbed point under the finger: a creature at x 2.0 grabbed at 2.3 stores -0.3, so
    // a pointer at 4.0 puts it at 3.7.
    offSet = self.Position() - clickedPos;
    SetDrawOrder(kDraggedOrder);
    PlayAnim("take");
    game->SelectPlacesOfLevel(nowPosition);
  } else if (whatInput == "move") {
    mousepos = game->_cam->ScreenToWorldPoint({coords.x, coords.y, 0});
    self.SetPosition({mousepos.x + offSet.x, mousepos.y + offSet.y, offSet.z});
  } else if (whatInput == "up") {
    // The drop is judged first, because the return reads nowPosition afterwards and so heads for
    // the slot it names by then.
    const bool moved = game->CheckObject(nowPosition);
    ReturnToStartPosition(moved);
    game->SelectPlacesOfLevel();
  }
}

void PlaceObj::RemapReferences(const CloneMap& map) {
  map.Remap(sr);
  map.Remap(litCue);
  map.Remap(stunCue);
}

void PlaceObj::Update() {
  const bool cues = GetEngine().Comfort().colourCues;
  if (litCue.ActiveSelf() != (cues && lit_)) litCue.SetActive(cues && lit_);
  if (stunCue.ActiveSelf() != (cues && stunned_)) stunCue.SetActive(cues && stunned_);
}

void PlaceObj::On() {
  if (sr) sr->color = selectedCol;
  lit_ = true, stunned_ = false;
}

void PlaceObj::Off() {
  if (sr) sr->color = col;
  lit_ = false, stunned_ = false;
}

void PlaceObj::Stun(bool show) {
  // Ending a stun restores the normal colour and clears the highlight, even if the tile was lit
  // before.
  if (sr) sr->color = show ? stunCol : col;
  lit_ = false, stunned_ = show;
}

void PlaceObj::ToAlpha(float a) {
  // Replaces the tint with white but leaves col alone, so the next On, Off or Stun overrides this
  // opacity.
  if (sr) sr->color = {1, 1, 1, a};
}

}  // namespace vx
