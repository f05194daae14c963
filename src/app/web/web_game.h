// WebGame: the game in the browser page, wired as the desktop program wires it, on the browser's
// services: the canvas (WebGL 1) and its touches, Web Audio, the page's device facts, fetch, the
// data folder in IndexedDB, the local games service and analytics on it, and the house adverts
// when the settings name them. Built once the storage has been read; then one Frame per animation
// frame of the page. The page hidden and shown again is the application's focus lost and regained
// (and its pause and resume), so time away is paid on return. A restart the game asks for (an
// imported save) loads the page again once the storage holds the save.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backends/shared/gl_renderer.h"
#include "backends/web/fetch_http.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_device.h"
#include "backends/web/web_input.h"
#include "backends/web/web_page_life.h"
#include "backends/web/web_storage.h"
#include "content/game_content.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/local_analytics.h"
#include "platform/local_games_service.h"
#include "platform/log.h"
#include "platform/none_services.h"
#include "platform/render/font.h"
#include "platform/render/render_list.h"

namespace vx::app {

struct WebGameOptions {
  std::string canvas = "#canvas";
  std::string assetsDir = "/assets";
  std::string fontPath = "/font/DejaVuSans.ttf";
  std::string dataDir;      // a folder of the WebStorage: the save file and the service files
  std::string artCacheDir;  // a folder of the WebStorage: the drawn atlases and the sounds
};

// Where the page's frames went, in milliseconds summed over the frames run: the game's frame, the
// render list, and handing it to WebGL (the drawing itself happens after, in the browser).
struct WebFrameCosts {
  std::int64_t frames = 0;
  double gameMs = 0, listMs = 0, drawMs = 0;
};

class WebGame {
 public:
  // Boots the game; throws std::runtime_error (or the content's errors) when it cannot start.
  WebGame(const WebGameOptions& options, WebStorage& storage);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One animation frame at the page's clock (milliseconds): runs a game frame when one is due.
  void Frame(double nowMs);
  // Frames the game has run, and where their time went (for the page's tests and measurements).
  std::int64_t FramesRun() const { return engine_->GetTime().FrameCount(); }
  const WebFrameCosts& FrameCosts() const { return costs_; }

  Engine& GetEngine() { return *engine_; }
  Game& GetGame() { return *game_; }
  const WebCanvas& Canvas() const { return canvas_; }
  WebStorage& Storage() { return storage_; }
  bool PageVisible() const { return life_.Visible(); }

 private:
  void OnPageVisible(bool visible);
  void TellStorageProblemOnce();

  WebStorage& storage_;
  WebCanvas canvas_;
  WebInput input_{canvas_};
  WebAudio audio_;
  WebDevice device_;
  FetchHttp http_;
  NoAds noAds_;
  std::optional<HouseAds> house_;
  NoReview review_;
  FlushedStorage files_;
  // The services log on their own, before the engine's log exists.
  Log servicesLog_;
  LocalGamesService games_{files_, servicesLog_};
  LocalAnalytics analytics_{files_, device_, servicesLog_};
  NoNotifications notifications_{servicesLog_};
  std::unique_ptr<Engine> engine_;
  std::optional<FontAtlas> font_;
  std::shared_ptr<const GameContent> content_;
  Game* game_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  RenderList list_;
  WebPageLife life_;
  double lastFrameMs_ = -1;  // the page's clock at the last frame run; -1: none since (re)start
  bool storageProblemTold_ = false;
  bool restarting_ = false;  // the game asked to start again: no more frames, the page reloads
  WebFrameCosts costs_;
};

}  // namespace vx::app
