// ReplayParticlesOnEnable: sits on the root of a pooled effect template and restarts every
// ParticleSystem of the effect each time the effect is shown, so an effect taken from its pool a
// second time bursts again (a system's own play-on-awake fires only on its first run). Owns
// nothing; it must never stop or change the systems beyond restarting them.
#pragma once

#include "platform/scene/behaviour.h"

namespace vx::content {

class ReplayParticlesOnEnable : public BehaviourOf<ReplayParticlesOnEnable> {
 public:
  void OnEnable() override;
};

}  // namespace vx::content
