/*
 * Stores the fill fraction, ignoring NaN and clamping the rest.
 */
#include "platform/widgets/image.h"

#include <cmath>

namespace vx::ui {

void Image::SetFillAmount(float amount) {
  if (!std::isnan(amount)) fillAmount_ = Clamp01(amount);
}

}  // namespace vx::ui
