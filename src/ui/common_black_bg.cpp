#include "ui/common_black_bg.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "platform/widgets/image.h"

namespace vx {

namespace {

constexpr float kAlphaStep = 0.07f;
constexpr float kFullAlpha = 0.7f;

// Ten steps of 0.07 alpha, one per 0.01 s of scaled time. The image lives on the routine's own
// object, and the routine stops when that object is hidden or destroyed.
Routine FadeIn(ui::Image* img) {
  float alpha = kAlphaStep;
  img->color = {0, 0, 0, alpha};
  while (alpha < kFullAlpha) {
    co_await WaitSeconds{0.01};
    alpha = std::min(alpha + kAlphaStep, kFullAlpha);
    img->color = {0, 0, 0, alpha};
  }
}

}  // namespace

void CommonBlackBg::Awake() { img = GetGameObject().GetComponent<ui::Image>(); }

void CommonBlackBg::OnEnable() {
  if (img) GetEngine().Routines().Start(*this, FadeIn(img));
}

}  // namespace vx
