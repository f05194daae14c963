#include "app/session/game_session.h"

#include <stdexcept>

#include "app/session/game_boot.h"
#include "backends/headless/software_rasterizer.h"
#include "content/game_content.h"
#include "platform/scene/camera.h"
#include "pool/pool_manager.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::app {

namespace {
Services SessionServices(HeadlessBackend& backend, const SessionOptions& options) {
  const Services own = backend.GetServices();
  return Services{own.input,         own.audio,  own.device, own.http, own.ads, own.analytics,
                  options.games ? *options.games : own.games, own.notifications, own.review,
                  options.storage ? *options.storage : own.files};
}
}  // namespace

GameSession::GameSession(const SessionOptions& options)
    : backend_(options.step),
      engine_(std::make_unique<Engine>(SessionServices(backend_, options),
                                       EngineConfig{options.seed, options.width, options.height})) {
  engine_->GetLog().SetSink(options.logSink);
  if (!options.fontPath.empty()) {
    std::string error;
    if (auto bytes = FontAtlas::ReadFile(options.fontPath, &error)) font_ = FontAtlas::Bake(*bytes, 48, engine_->Textures(), &error);
    if (font_) engine_->SetFont(&*font_);
    else engine_->GetLog().Warning("no text will be drawn: " + error);
  }
  backend_.device.SetLanguage(options.language);
  if (options.localNow) backend_.device.SetNow(*options.localNow);
  for (const auto& [name, bytes] : options.files) engine_->GetServices().files.WriteAtomic(name, bytes);
  const std::string assetsDir = options.assetsDir.empty() ? std::string(VX_ASSETS_DIR) : options.assetsDir;
  const std::shared_ptr<const GameContent> content =
      options.content ? options.content : PrepareGameContent(assetsDir, options.artCacheDir);
  game_ = &BootGame(*engine_, assetsDir, *content, true);
  if (options.settle) SettleStartUp();
}

void GameSession::SettleStartUp() {
  // The games service answers the sign-in from a later frame; a service that never answers
  // leaves the game waiting, as it would on a device.
  for (int frame = 0; frame < kSignInFrames && !game_->weCanStartTheGame; ++frame) Step();
  if (game_->weCanStartTheGame) Step(int(kStartUpSeconds / backend_.StepSeconds() + 0.5));
}

GameSession::~GameSession() {
  engine_.reset();
  // The single instances belonged to that engine's scene, which ends without destroy hooks.
  PoolManager::Reset();
  GameManager::inst = nullptr;
  Ui::inst = nullptr;
}

void GameSession::Step(int frames) { backend_.Step(*engine_, frames); }

Vec2 GameSession::SlotScreenPosition(Vec2Int slot) {
  const Vec2 standing = game_->ReturnPositionWithOffset(float(slot.x), float(slot.y));
  Camera* camera = engine_->MainCamera();
  if (!camera) return {};
  // Touch a little above the feet, on the body.
  const Vec3 screen = camera->WorldToScreenPoint({standing.x, standing.y + game_->fieldBlockSize * 0.25f, 0});
  return screen.xy();
}

bool GameSession::Screenshot(const std::string& path, std::string* error) {
  RenderList list;
  engine_->BuildRenderList(list);
  const Image image = SoftwareRasterizer().Render(list, engine_->Textures(), font_ ? &*font_ : nullptr);
  return WritePng(image, path, error);
}

}  // namespace vx::app
