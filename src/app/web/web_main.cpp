// vexlorn in the browser: reads the player's storage from IndexedDB, boots the game on the page's
// canvas and runs it on the page's animation frames. A game that cannot start says why on the page.
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <string>

#include "app/web/web_game.h"
#include "app/web/web_test_hook.h"
#include "backends/web/web_notice.h"
#include "backends/web/web_storage.h"

namespace {

constexpr const char* kDataDir = "/vexlorn";
constexpr const char* kCacheDir = "/vexlorn-cache";

// The program's objects live from the storage's answer to the page's end; the page's callbacks
// reach them through here.
struct WebProgram {
  std::unique_ptr<vx::WebStorage> storage;
  std::unique_ptr<vx::app::WebGame> game;
};

WebProgram& Program() {
  static WebProgram program;
  return program;
}

EM_BOOL OnAnimationFrame(double nowMs, void*) {
  Program().game->Frame(nowMs);
  return EM_TRUE;
}

void StartGame() {
  WebProgram& program = Program();
  try {
    vx::app::WebGameOptions options;
    options.dataDir = kDataDir;
    options.artCacheDir = std::string(kCacheDir) + "/art";
    program.game = std::make_unique<vx::app::WebGame>(options, *program.storage);
  } catch (const std::exception& e) {
    vx::ShowPageNotice(std::string("The game did not start: ") + e.what());
    return;
  }
  vx::app::InstallTestHook(*program.game);
  emscripten_request_animation_frame_loop(&OnAnimationFrame, nullptr);
}

}  // namespace

int main() {
  Program().storage = std::make_unique<vx::WebStorage>(std::vector<std::string>{kDataDir, kCacheDir}, &StartGame);
  return 0;
}
