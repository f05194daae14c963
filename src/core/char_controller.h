// CharController: the behaviour of every creature (mutant, enemy, boss, presented creature). It
// maps game poses onto the clip player's sequences, remembers the creature's slot and draw order,
// handles stun, the return to its slot after a drag and the carry to another slot, and turns drag
// input into moves.
// PlaceObj: the floor tile of a slot with its normal, highlighted and stunned colours, and, with the
// cues-beyond-colour comfort option, a frame over a highlighted tile and hatching over a stunned
// one (shown or hidden at each update, so the option applies at once).
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene/behaviour.h"
#include "platform/tween/tween_system.h"

namespace vx {

class ClipPlayer;
class Game;
class SpriteRenderer;

class CharController : public BehaviourOf<CharController> {
 public:
  std::int32_t lvl = 0;
  std::string basicType;
  ObjectRef bullet;            // template of the projectile
  ClipPlayer* animClip = nullptr;
  ObjectRef firePosition;      // local point bullets leave from; may be dead
  float moveY = 0;
  bool touchable = false;
  Vec2Int nowPosition;
  std::int32_t sortingOrder = 0;
  Game* game = nullptr;
  bool isStun = false;
  float attackTik = 0;
  DelayedCallHandle playAnimTween;
  Vec3 mousepos, clickedPos, offSet;

  void Awake() override;
  void OnEnable() override;
  void RemapReferences(const CloneMap& map) override;

  void PlayAnim(const std::string& whatAnim);
  void Init(Vec2Int pos);
  void Stun(bool how);
  void ReturnToStartPosition(bool withTween);
  // Carries the creature as a drag does (on top, in the carried pose) to the standing point of
  // another slot over seconds; it cannot be picked up meanwhile. Its slot stays nowPosition.
  TweenRef CarryTo(Vec2Int slot, double seconds);
  void OnInput(const std::string& whatInput, Vec2 coords);

  // Draw order of the creature's sprites.
  void SetDrawOrder(int order);
  int DrawOrder() const;

 private:
  SpriteRenderer* Renderer() const;
  // Where the creature stands on a slot (game must be set).
  Vec3 StandingPoint(Vec2Int slot) const;
};

class PlaceObj : public BehaviourOf<PlaceObj> {
 public:
  Color col;
  Color selectedCol{1, 1, 0.6f, 1};
  Color stunCol{0.6f, 0.6f, 1, 1};
  SpriteRenderer* sr = nullptr;
  ObjectRef litCue, stunCue;  // optional

  void RemapReferences(const CloneMap& map) override;
  void Update() override;
  void On();
  void Off();
  void Stun(bool show);
  void ToAlpha(float a);

 private:
  bool lit_ = false, stunned_ = false;
};

}  // namespace vx
