#include "app/web/web_game.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <random>
#include <utility>

#include "app/session/game_boot.h"
#include "app/session/player_program.h"
#include "backends/web/web_notice.h"

namespace vx::app {
namespace {

// The page's animation frames may come faster than the game's frame rate (a 120 Hz screen):
// a frame comes due this much before its time, so that 60 Hz frames are never skipped.
constexpr double kFrameSlackMs = 2.0;

AdsService& ChooseAds(const std::string& assetsDir, NoAds& none, std::optional<HouseAds>& house) {
  if (ReadAdvertSettings(assetsDir).provider == "house") return house.emplace();
  return none;
}

}  // namespace

WebGame::WebGame(const WebGameOptions& options, WebStorage& storage)
    : storage_(storage),
      canvas_(options.canvas),
      files_(options.dataDir, storage),
      life_([this](bool visible) { OnPageVisible(visible); },
            [this] {
              engine_->ApplicationQuit();
              games_.DeliverQueuedAnswers();
            }) {
  if (const std::optional<std::string> problem = DataFolderProblem(files_)) {
    ShowPageNotice(ProgressNotKeptNotice(files_, *problem));
    storageProblemTold_ = true;
  }
  TellStorageProblemOnce();
  AdsService& ads = ChooseAds(options.assetsDir, noAds_, house_);
  const Services services{input_, audio_, device_, http_, ads, analytics_, games_, notifications_, review_, files_};
  const Vec2Int size = canvas_.FitToPage();
  engine_ = std::make_unique<Engine>(services, EngineConfig{std::random_device{}(), size.x, size.y});
  if (house_) house_->Attach(*engine_);
  font_ = LoadFont(*engine_, options.fontPath, std::cerr);
  if (font_) engine_->SetFont(&*font_);
  content_ = PrepareGameContent(options.assetsDir, options.artCacheDir);
  // The atlases and sounds drawn for the cache go to IndexedDB now, for the next visit.
  storage_.Flush();
  game_ = &BootGame(*engine_, options.assetsDir, *content_);
  if (house_) DressHouseAdverts(*house_);
  DressAchievements(games_, *engine_);
  renderer_ = std::make_unique<GlRenderer>(engine_->Textures(), font_ ? &*font_ : nullptr);
}

// The games service outlives the engine (it is declared first): its achievements screen lets go of
// the engine before that goes.
WebGame::~WebGame() { games_.Screen().Detach(); }

void WebGame::Frame(double nowMs) {
  if (restarting_) return;
  const int fps = engine_->GetTime().TargetFrameRate();
  if (lastFrameMs_ >= 0 && fps > 0 && nowMs - lastFrameMs_ < 1000.0 / fps - kFrameSlackMs) return;
  const double dt = lastFrameMs_ >= 0 ? (nowMs - lastFrameMs_) / 1000.0 : 0.0;
  const bool first = engine_->GetTime().FrameCount() == 0;
  lastFrameMs_ = nowMs;
  const Vec2Int pixels = canvas_.FitToPage();
  engine_->SetScreenSize(pixels.x, pixels.y);
  const double start = emscripten_get_now();
  engine_->Frame(dt);
  const double framed = emscripten_get_now();
  engine_->BuildRenderList(list_);
  const double listed = emscripten_get_now();
  renderer_->Draw(list_, pixels);
  const double drawn = emscripten_get_now();
  ++costs_.frames;
  costs_.gameMs += framed - start;
  costs_.listMs += listed - framed;
  costs_.drawMs += drawn - listed;
  if (first) canvas_.FirstFrameShown();
  TellStorageProblemOnce();
  // The game asks to start again (an imported save): the page loads again once the save is kept.
  if (engine_->RestartRequested()) {
    restarting_ = true;
    engine_->ApplicationQuit();
    storage_.ReloadPageWhenFlushed();
  }
}

void WebGame::OnPageVisible(bool visible) {
  audio_.SetPageVisible(visible);
  if (!visible) {
    // A finger on the screen while the page goes away never lifts for the game.
    input_.CancelAll();
    engine_->ApplicationFocus(false);
    engine_->ApplicationPause(true);
    return;
  }
  // The time away is paid by the game on return; the frames go on from now, not from then.
  lastFrameMs_ = -1;
  engine_->ApplicationPause(false);
  engine_->ApplicationFocus(true);
}

void WebGame::TellStorageProblemOnce() {
  if (storageProblemTold_) return;
  const std::optional<std::string> problem = storage_.Problem();
  if (!problem) return;
  storageProblemTold_ = true;
  ShowPageNotice("Progress will not be kept: " + *problem + ".");
}

}  // namespace vx::app
