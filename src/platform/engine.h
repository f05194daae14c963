// Engine: runs one scene frame by frame on top of the services a backend hands over. It owns the
// scene and every platform facility (time, randomness, log, culture, tweens and delayed calls,
// routines, textures, sprites, sorting layers, UI input) and is the only place that knows the
// order of a frame:
//   1. time advances; the services deliver finished work (HTTP, adverts, analytics …) by Poll();
//   2. input snapshot: touches are read and dispatched to the widgets;
//   3. behaviour updates (Start for new behaviours, then Update, in creation order);
//   4. timed routines, then delayed destruction;
//   5. the tween pass (tweens and delayed calls, in creation order);
//   6. clip players and particle systems;
//   7. destroyed objects are freed and a requested scene load happens.
// The render list is built on demand after a frame. Nothing here is global: code reaches the
// engine through its components (Component::GetEngine) or by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/comfort.h"
#include "platform/culture.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/textures.h"
#include "platform/scene/scene.h"
#include "platform/services.h"
#include "platform/time.h"

namespace vx {

class Camera;
class FontAtlas;
class RenderListBuilder;
class RoutineScheduler;
class TweenSystem;
class UiInput;

struct EngineConfig {
  std::uint64_t seed = 1;  // game randomness; visual effects draw from their own generators
  int screenWidth = 540, screenHeight = 960;
};

class Engine {
 public:
  Engine(const Services& services, EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& GetScene() { return *scene_; }
  Time& GetTime() { return time_; }
  Random& GetRandom() { return *random_; }
  // Replaces the game's random source (tests script exact values with a ScriptedRandom).
  void SetRandom(std::unique_ptr<Random> random);
  Log& GetLog() { return log_; }
  Culture& GetCulture() { return culture_; }
  TweenSystem& Tweens() { return *tweens_; }
  RoutineScheduler& Routines() { return *routines_; }
  TextureStore& Textures() { return textures_; }
  SpriteStore& Sprites() { return sprites_; }
  SortingLayers& Layers() { return layers_; }
  UiInput& GetUiInput() { return *uiInput_; }
  const Services& GetServices() const { return services_; }

  // The font that text is measured and drawn with; null draws no text. Not owned.
  void SetFont(const FontAtlas* font) { font_ = font; }
  const FontAtlas* Font() const { return font_; }

  // The player's comfort options: all off until LoadComfort reads them from the data folder (the
  // game does at start, once the folder holds what it will). LoadComfort and SetComfort apply them
  // at once (tweens' motion, text size); SetComfort also keeps them in the file.
  const ComfortOptions& Comfort() const { return comfort_; }
  void LoadComfort();
  void SetComfort(const ComfortOptions& options);
  // The scale texts are laid out with: larger with the larger-text option.
  float TextScale() const { return comfort_.largerText ? kLargerTextScale : 1.0f; }

  // The first live, active camera marked main, or null.
  Camera* MainCamera() const;
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // The touches of the current frame (read at its start).
  const std::vector<Touch>& Touches() const { return touches_; }

  // Runs one frame that lasted unscaledDelta real seconds.
  void Frame(double unscaledDelta);
  // The application's events as the backend reports them, delivered at once to every running
  // behaviour: focus gained (true) or lost, paused (true: in the background) or resumed, quitting.
  void ApplicationFocus(bool hasFocus);
  void ApplicationPause(bool pauseStatus);
  void ApplicationQuit();
  void BuildRenderList(RenderList& out);

  // The game asks the program to end this engine and start a new one on the same services and
  // data folder, as a player closing and reopening the game would; the program's loop honours it.
  void RequestRestart() { restartRequested_ = true; }
  bool RestartRequested() const { return restartRequested_; }

 private:
  void ApplyComfort();

  bool restartRequested_ = false;
  Services services_;
  Time time_;
  Log log_;
  Culture culture_;
  std::unique_ptr<Random> random_;
  SeededRandom effectsRandom_;
  TextureStore textures_;
  SpriteStore sprites_;
  SortingLayers layers_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<UiInput> uiInput_;
  std::unique_ptr<RenderListBuilder> renderBuilder_;
  const FontAtlas* font_ = nullptr;
  ComfortOptions comfort_;
  std::vector<Touch> touches_;
  int screenWidth_, screenHeight_;
};

}  // namespace vx
