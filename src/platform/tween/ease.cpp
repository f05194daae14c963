#include "platform/tween/ease.h"

#include <cmath>

namespace vx {

namespace {

// Overshoot of the Back eases (10 %), and its InOutBack variant that keeps each half at 10 %.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

}  // namespace

float Evaluate(Ease ease, float u) {
  // Exact ends: a finished tween never reads one ulp off, and InCirc never sees a negative root.
  if (!(u > 0)) return 0;
  if (u >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return u;
    case Ease::InQuad: return u * u;
    case Ease::OutQuad: return u * (2 - u);
    case Ease::InCubic: return u * u * u;
    case Ease::OutCubic: {
      const float w = u - 1;
      return w * w * w + 1;
    }
    case Ease::InCirc: return 1 - std::sqrt(1 - u * u);
    case Ease::InExpo: return std::exp2(10 * (u - 1));
    case Ease::InBack: return u * u * ((kBack + 1) * u - kBack);
    case Ease::OutBack: {
      const float w = u - 1;
      return w * w * ((kBack + 1) * w + kBack) + 1;
    }
    case Ease::InOutBack: {
      const float x = 2 * u;
      if (x < 1) return 0.5f * x * x * ((kBackInOut + 1) * x - kBackInOut);
      const float y = x - 2;
      return 0.5f * (y * y * ((kBackInOut + 1) * y + kBackInOut) + 2);
    }
  }
  return u;  // an out-of-range enum value behaves as Linear
}

}  // namespace vx
