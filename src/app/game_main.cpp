// vexlorn: the game in a desktop window. Without a display it runs the headless session instead
// and says so.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "app/session/game_boot.h"
#include "app/session/headless_session.h"
#include "app/session/loading_frame.h"
#include "app/session/player_program.h"
#include "backends/desktop/curl_http.h"
#include "backends/desktop/desktop_device.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/sdl_audio.h"
#include "backends/shared/gl_renderer.h"
#include "content/game_content.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/local_analytics.h"
#include "platform/local_games_service.h"
#include "platform/log.h"
#include "platform/none_services.h"
#include "platform/render/font.h"
#include "platform/storage/files.h"

namespace {

using Clock = std::chrono::steady_clock;

// When main began: the start-up lines say how long after it the first frames were shown, the
// figure the start-up benchmark reads.
const Clock::time_point launched = Clock::now();

void SayStartFigure(const char* what) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - launched).count();
  std::cout << "vexlorn: " << what << " " << ms << " ms after launch" << std::endl;
}

// The smallest window the HUD lays out without its controls overlapping.
constexpr int kMinimumWidth = 360, kMinimumHeight = 480;

struct GameOptions {
  int width = 540, height = 960;
  double seconds = 0;  // 0: until the window is closed
  bool headless = false;
  std::string fontPath = VX_FONT_PATH;
  std::string assetsDir = VX_ASSETS_DIR;
  std::string dataDir;  // empty: the XDG data folder
  bool keepAnalyticsLog = true;
  std::string adverts;  // "none" or "house"; empty: the settings' provider
};

// The advert provider the player's choice or the package's settings name: "none" or "house".
std::string AdvertProviderOf(const GameOptions& options) {
  return options.adverts.empty() ? vx::app::ReadAdvertSettings(options.assetsDir).provider : options.adverts;
}

// The merge field's levels, row by row, for the closing line.
std::string FieldText(const vx::Game& game) {
  std::string text;
  for (const auto& row : game.gameField) {
    // The separator goes in front of each row but the first, found by the text still being empty.
    // Rows {1, 0} and {2, 0} give " 1 0 | 2 0"; the leading space parts it from the word before it
    // in the closing line.
    if (!text.empty()) text += " |";
    for (const auto& slot : row) text += " " + std::to_string(slot.stat);
  }
  return text;
}

// Prepares the content on a worker thread while the window shows the loading frame from its first
// frame on; null when the player closes the window meanwhile. Rethrows what preparing threw.
std::shared_ptr<const vx::GameContent> PrepareContentShowingProgress(vx::DesktopWindow& window,
                                                                     vx::GlRenderer& renderer, vx::RenderList& list,
                                                                     const GameOptions& options) {
  std::atomic<int> partsDone{0};
  auto preparing = std::async(std::launch::async, [&] {
    return vx::PrepareGameContent(options.assetsDir, vx::app::UserArtCacheDir(), &partsDone);
  });
  bool open = true;
  while (preparing.wait_for(std::chrono::milliseconds(16)) != std::future_status::ready) {
    open = open && window.PumpEvents();
    const vx::Vec2Int pixels = window.PixelSize();
    vx::app::BuildLoadingFrame(list, pixels, float(partsDone.load()) / float(vx::kGameContentParts));
    renderer.Draw(list, pixels);
    window.Present();
  }
  std::shared_ptr<const vx::GameContent> content = preparing.get();
  return open && window.PumpEvents() ? content : nullptr;
}

// The loading frame at once, before the services and the font are set up, so that the window is
// never black.
void ShowFirstFrame(vx::DesktopWindow& window) {
  const vx::TextureStore none;
  vx::GlRenderer renderer(none, nullptr);
  vx::RenderList list;
  vx::app::BuildLoadingFrame(list, window.PixelSize(), 0);
  renderer.Draw(list, window.PixelSize());
  window.Present();
  SayStartFigure("first frame (loading) shown");
}

// Plays frames until the window closes, the time given runs out or the game asks to be restarted;
// true only for the last.
bool PlayFrames(vx::DesktopWindow& window, vx::Engine& engine, vx::GlRenderer& renderer, vx::RenderList& list,
                const GameOptions& options, Clock::time_point start) {
  Clock::time_point last = Clock::now();
  while (window.PumpEvents()) {
    for (const vx::AppEvent& event : window.TakeAppEvents()) {
      if (event.kind == vx::AppEvent::Kind::Focus) engine.ApplicationFocus(event.value);
      else engine.ApplicationPause(event.value);
    }
    const Clock::time_point now = Clock::now();
    const double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    const vx::Vec2Int pixels = window.PixelSize();
    engine.SetScreenSize(pixels.x, pixels.y);
    engine.Frame(dt);
    engine.BuildRenderList(list);
    renderer.Draw(list, pixels);
    window.Present();
    if (engine.GetTime().FrameCount() == 1) SayStartFigure("first frame of play shown");
    if (engine.RestartRequested()) return true;
    if (options.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds) break;
    // Without vsync, sleep the rest of the frame so that the target frame rate holds.
    const int fps = engine.GetTime().TargetFrameRate();
    if (fps > 0)
      std::this_thread::sleep_until(
          now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  return false;
}

int RunWindow(vx::DesktopWindow& window, const GameOptions& options) {
  ShowFirstFrame(window);
  vx::SdlAudio audio;
  vx::DesktopDevice device;
  vx::CurlHttp http;
  vx::NoAds noAds;
  std::optional<vx::HouseAds> house;
  if (AdvertProviderOf(options) == "house") house.emplace();
  vx::AdsService& ads = house ? static_cast<vx::AdsService&>(*house) : noAds;
  vx::NoReview review;
  vx::DiskStorage files(options.dataDir.empty() ? vx::XdgDataHome("vexlorn") : std::filesystem::path(options.dataDir));
  // The game plays on without its data folder; the player is told once that nothing is kept.
  const std::optional<std::string> folderProblem = vx::app::DataFolderProblem(files);
  if (folderProblem) {
    const std::string notice = vx::app::ProgressNotKeptNotice(files, *folderProblem);
    std::cerr << "vexlorn: " << notice << "\n";
    window.SetTitle("Vexlorn - " + notice);
  }
  // The engine and its log come after the services, so the services log on their own.
  vx::Log servicesLog;
  vx::LocalGamesService games(files, servicesLog);
  vx::LocalAnalytics analytics(files, device, servicesLog);
  vx::NoNotifications notifications(servicesLog);
  if (!options.keepAnalyticsLog) analytics.SkipEventLogThisRun();
  const vx::Services services{window, audio, device, http, ads, analytics, games, notifications, review, files};

  const Clock::time_point start = Clock::now();
  // Prepared by the first run; a restart (an imported save) reuses it on a new engine and game.
  std::shared_ptr<const vx::GameContent> content;
  for (bool restart = true; restart;) {
    const vx::Vec2Int size = window.PixelSize();
    vx::Engine engine(services, vx::EngineConfig{std::random_device{}(), size.x, size.y});
    if (house) house->Attach(engine);
    std::optional<vx::FontAtlas> font = vx::app::LoadFont(engine, options.fontPath, std::cerr);
    if (font) engine.SetFont(&*font);
    vx::GlRenderer renderer(engine.Textures(), font ? &*font : nullptr);
    vx::RenderList list;
    if (!content) content = PrepareContentShowingProgress(window, renderer, list, options);
    if (!content) return 0;  // the window was closed while loading
    vx::Game& game = vx::app::BootGame(engine, options.assetsDir, *content);
    if (house) vx::app::DressHouseAdverts(*house);
    vx::app::DressAchievements(games, engine);
    if (folderProblem) vx::app::ShowProgressNotKept(engine, files.DataDirectory());
    restart = PlayFrames(window, engine, renderer, list, options, start);
    engine.ApplicationQuit();
    games.DeliverQueuedAnswers();
    games.Screen().Detach();
    // Answers still on their way belong to the game that ended.
    games.DropAnswers();
    std::cout << "vexlorn: " << engine.GetTime().FrameCount() << " frames; field" << FieldText(game)
              << (restart ? "; restarting from the imported save" : "") << "\n";
  }
  return 0;
}

// SDL would fall back to an invisible offscreen window without one, so check first. A chosen SDL
// video driver is respected.
bool HasDisplay() {
  // Only presence counts: a variable set to an empty value still passes.
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

int RunHeadless(const GameOptions& options) {
  vx::app::HeadlessOptions headless;
  headless.width = options.width;
  headless.height = options.height;
  headless.fontPath = options.fontPath;
  headless.assetsDir = options.assetsDir;
  headless.artCacheDir = vx::app::UserArtCacheDir();
  std::cout << "vexlorn: running the headless session (" << headless.frames
            << " frames with a scripted merge); the last frame goes to " << headless.png << "\n";
  return vx::app::RunHeadlessSession(headless, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  CLI::App cli{"Vexlorn"};
  cli.add_option("--width", options.width, "window width")->check(CLI::Range(64, 8192));
  cli.add_option("--height", options.height, "window height")->check(CLI::Range(64, 8192));
  cli.add_option("--seconds", options.seconds, "quit after this many seconds (0: when closed)")->check(CLI::NonNegativeNumber);
  cli.add_flag("--headless", options.headless, "run the headless session instead of opening a window");
  cli.add_option("--font", options.fontPath, "TrueType font for text");
  cli.add_option("--assets", options.assetsDir, "the game's assets folder");
  cli.add_option("--data", options.dataDir, "the folder of the save file (default: $XDG_DATA_HOME/vexlorn)");
  cli.add_flag("!--no-analytics-log", options.keepAnalyticsLog,
               "keep no analytics events (by default they go to analytics.jsonl in the data folder)");
  cli.add_option("--adverts", options.adverts,
                 "the advert provider: none, or house (a card of the game's own; default: the settings' provider)")
      ->check(CLI::IsMember({"none", "house"}));
  CLI11_PARSE(cli, argc, argv);
  if (options.headless) return RunHeadless(options);
  if (!HasDisplay()) {
    std::cerr << "vexlorn: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return RunHeadless(options);
  }
  std::optional<vx::DesktopWindow> window;
  try {
    window.emplace(vx::WindowOptions{options.width, options.height, "Vexlorn", kMinimumWidth, kMinimumHeight});
  } catch (const std::exception& e) {
    std::cerr << "vexlorn: no window (" << e.what() << ")\n";
    return RunHeadless(options);
  }
  try {
    return RunWindow(*window, options);
  } catch (const std::exception& e) {
    // Content or text table that does not load: say which, never crash.
    std::cerr << "vexlorn: the game did not start: " << e.what() << "\n";
    return 2;
  }
}
