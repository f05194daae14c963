/*
 * Builds the scene and the systems that work on it, then steps them all from one clock reading per
 * frame. Tweens, routines and UI input are constructed on the scene, so it is created before them
 * and outlives the first two on teardown. Comfort options arrive from the data folder or a caller,
 * and both ways pass through one step that pushes them into the tweens and the text layout.
 * Rendering is separate from stepping: it reads whatever state the last frame left.
 */
#include "platform/engine.h"

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/anim/clip_player.h"
#include "platform/games_service.h"
#include "platform/http.h"
#include "platform/particles/particle_system.h"
#include "platform/render/render_list_builder.h"
#include "platform/review.h"
#include "platform/routine/routine.h"
#include "platform/scene/camera.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/ui_input.h"

namespace vx {

namespace {
// Visual effects draw from generators of their own so that they never shift the game's sequence.
constexpr std::uint64_t kEffectsSeedSalt = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kTweenSeedSalt = 0xC2B2AE3D27D4EB4Full;
}  // namespace

// Members initialise in the order the header declares them, so log_ and scene_ must stay declared
// before tweens_, which takes both. Each salt is XORed into the seed: seed 1 starts the effects at
// 0x9E3779B97F4A7C14, so equal configs repeat all three sequences.
Engine::Engine(const Services& services, EngineConfig config)
    : services_(services),
      random_(std::make_unique<SeededRandom>(config.seed)),
      effectsRandom_(config.seed ^ kEffectsSeedSalt),
      scene_(std::make_unique<Scene>(this)),
      tweens_(std::make_unique<TweenSystem>(*scene_, config.seed ^ kTweenSeedSalt, &log_)),
      routines_(std::make_unique<RoutineScheduler>(*scene_)),
      uiInput_(std::make_unique<UiInput>(*scene_)),
      renderBuilder_(std::make_unique<RenderListBuilder>()),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {}

Engine::~Engine() {
  // Routines and tweens hold callbacks into behaviours: end them before the scene goes.
  routines_.reset();
  tweens_.reset();
  // Ended here rather than with the members, so objects being torn down can still reach the log,
  // stores and UI input. Tweens() and Routines() must not be used by then, as their pointers are
  // null.
  scene_.reset();
}

// Null is ignored, which keeps GetRandom() dereferenceable. A reference obtained from it earlier
// dangles after a replacement.
void Engine::SetRandom(std::unique_ptr<Random> random) {
  if (random) random_ = std::move(random);
}

void Engine::LoadComfort() {
  comfort_ = ReadComfortOptions(services_.files, log_);
  ApplyComfort();
}

void Engine::SetComfort(const ComfortOptions& options) {
  // Equal options skip the file write as well as the reapplying.
  if (options == comfort_) return;
  comfort_ = options;
  ApplyComfort();
  WriteComfortOptions(services_.files, log_, comfort_);
}

// Reads comfort_, directly and through TextScale(), so callers assign it first.
void Engine::ApplyComfort() {
  tweens_->SetMotionScale(comfort_.reduceMotion ? kReducedMotionScale : 1.0f);
  renderBuilder_->SetTextScale(TextScale());
}

Camera* Engine::MainCamera() const {
  Camera* found = nullptr;
  scene_->ForEachObjectOfType<Camera>([&found](Camera& camera) {
    // The walk goes on after a match; testing found keeps the first main camera instead of the
    // last.
    if (camera.main && !found) found = &camera;
  });
  return found;
}

void Engine::SetScreenSize(int width, int height) {
  // Sizes below 1 become 1, so 0 by 600 is kept as 1 by 600 and no later step sees an empty
  // screen.
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

void Engine::Frame(double unscaledDelta) {
  time_.BeginFrame(unscaledDelta);
  const double dt = time_.DeltaTime(), udt = time_.UnscaledDeltaTime();

  // Polled after the clock advances, because a service may read this frame's delta, as
  // HouseAds::Poll does.
  services_.http.Poll();
  services_.ads.Poll();
  services_.analytics.Poll();
  services_.games.Poll();
  services_.review.Poll();

  scene_->ForEachObjectOfType<Camera>([this](Camera& camera) { camera.SetPixelSize(screenWidth_, screenHeight_); },
                                      true);
  touches_.clear();
  // The list is emptied first so that no touch of the previous frame is dispatched again.
  services_.input.ReadTouches(touches_);
  uiInput_->Dispatch(touches_, {float(screenWidth_), float(screenHeight_)});

  scene_->RunUpdate();
  routines_->Step(dt, udt);
  scene_->TickDelayedDestroys(dt);
  tweens_->Pass(dt, udt);
  StepClipPlayers(*scene_, float(dt));
  StepParticles(*scene_, float(dt), effectsRandom_);
  scene_->EndFrame();
}

void Engine::BuildRenderList(RenderList& out) {
  renderBuilder_->Build(*scene_, MainCamera(), layers_, {float(screenWidth_), float(screenHeight_)}, font_, out);
}

void Engine::ApplicationFocus(bool hasFocus) {
  scene_->BroadcastApplicationEvent([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Engine::ApplicationPause(bool pauseStatus) {
  scene_->BroadcastApplicationEvent([pauseStatus](Behaviour& b) { b.OnApplicationPause(pauseStatus); });
}

void Engine::ApplicationQuit() {
  scene_->BroadcastApplicationEvent([](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace vx
