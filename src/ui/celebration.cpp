#include "ui/celebration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/calm_effects.h"
#include "platform/engine.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"

namespace vx {

namespace {

// Canvas units and seconds.
constexpr float kGravity = 2600;
constexpr float kSpeedMin = 900, kSpeedMax = 1900;
constexpr float kSpread = 70;  // degrees each side of straight up
constexpr float kDrag = 1.4f;  // share of the speed lost per second
constexpr float kLifeMin = 1.1f, kLifeMax = 1.5f;
constexpr float kFade = 0.35f;  // the last part of a piece's life
constexpr float kSpinMin = 300, kSpinMax = 900;
constexpr float kFlutter = 60;  // sideways sway, units per second
constexpr float kSizeMin = 0.7f, kSizeMax = 1.3f;
constexpr Vec2 kPieceSize{26, 14};
constexpr float kStartSpread = 40;  // the pieces leave from a small area, not one point
constexpr float kPunch = 0.22f;
constexpr double kPunchSeconds = 0.45;

}  // namespace

void Celebration::OnEnable() {
  if (heading.Alive()) {
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.KillTweensOf(heading);
    heading.SetLocalScale({1, 1, 1});
    tweens.PunchScale(heading, {kPunch, kPunch, 0}, kPunchSeconds, 6, 0.5f).SetUnscaled(true);
  }
  // Thrown at the next update: while the window is being switched on, pieces made under a part of
  // it not yet switched on would stay off.
  burstDue_ = true;
}

void Celebration::OnDisable() {
  for (Piece& p : flying_) p.object.SetActive(false);
  flying_.clear();
  burstDue_ = false;
}

void Celebration::Update() {
  // Reduced flashing: the burst flies slower and dimmer.
  const bool calm = GetEngine().Comfort().reduceFlashing;
  brightness_ = calm ? kCalmBrightness : 1.0f;
  if (burstDue_) {
    burstDue_ = false;
    Burst();
    return;
  }
  const float dt = float(GetEngine().GetTime().UnscaledDeltaTime()) * (calm ? kCalmPace : 1.0f);
  for (Piece& p : flying_) Advance(p, dt);
  std::erase_if(flying_, [](const Piece& p) {
    if (p.age < p.lifetime) return false;
    p.object.SetActive(false);
    return true;
  });
}

int Celebration::Flying() const { return int(flying_.size()); }

void Celebration::Burst() {
  if (!confetti.Alive() || palette.empty()) return;
  Scene& scene = GetScene();
  for (int i = confetti.ChildCount(); i < pieces; ++i) {
    const ObjectRef object = scene.CreateObject("ConfettiPiece", confetti);
    object.AddComponent<ui::RectTransform>().sizeDelta = kPieceSize;
    auto& image = object.AddComponent<ui::Image>();
    image.sprite = piece;
    image.raycastTarget = false;
    object.SetActive(false);
  }
  flying_.clear();
  for (int i = 0; i < pieces && i < confetti.ChildCount(); ++i) {
    Piece p;
    p.object = confetti.Child(i);
    const float direction = (90 + random_.Range(-kSpread, kSpread)) * std::numbers::pi_v<float> / 180;
    const float speed = random_.Range(kSpeedMin, kSpeedMax);
    p.velocity = {speed * std::cos(direction), speed * std::sin(direction)};
    p.position = {random_.Range(-kStartSpread, kStartSpread), random_.Range(-kStartSpread, kStartSpread)};
    p.angle = random_.Range(0.0f, 360.0f);
    p.spin = random_.Range(kSpinMin, kSpinMax) * (random_.Value() < 0.5f ? -1.0f : 1.0f);
    p.lifetime = random_.Range(kLifeMin, kLifeMax);
    p.flutter = random_.Range(0.0f, 6.3f);
    const float size = random_.Range(kSizeMin, kSizeMax);
    p.object.SetLocalScale({size, size, 1});
    if (auto* image = p.object.GetComponent<ui::Image>()) image->color = palette[std::size_t(i) % palette.size()];
    p.object.SetActive(true);
    Advance(p, 0);
    flying_.push_back(p);
  }
}

void Celebration::Advance(Piece& p, float dt) const {
  p.age += dt;
  p.velocity.y -= kGravity * dt;
  p.velocity = p.velocity * std::max(0.0f, 1 - kDrag * dt);
  p.position = p.position + p.velocity * dt + Vec2{kFlutter * std::sin(8 * p.age + p.flutter) * dt, 0};
  p.angle += p.spin * dt;
  p.object.SetLocalPosition({p.position.x, p.position.y, 0});
  p.object.SetLocalEulerAngles({0, 0, p.angle});
  if (auto* image = p.object.GetComponent<ui::Image>())
    image->color.a = brightness_ * std::clamp((p.lifetime - p.age) / kFade, 0.0f, 1.0f);
}

}  // namespace vx
