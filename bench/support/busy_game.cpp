/*
 * Builds a headless session whose field is full and quiet, then steps it to capture render lists.
 * The content is loaded on the first call and shared by later sessions in the process. Recording
 * advances the same session it is given.
 */
#include "busy_game.h"

#include "app/session/game_boot.h"
#include "content/game_content.h"
#include "core/game.h"

#ifndef VX_FONT_PATH
#define VX_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace vx::bench {
namespace {

const std::shared_ptr<const GameContent>& Content() {
  static const auto content = PrepareGameContent(VX_ASSETS_DIR, app::UserArtCacheDir());
  return content;
}

}  // namespace

std::unique_ptr<app::GameSession> BusyGame(int width, int height) {
  app::SessionOptions options;
  options.seed = 11;
  options.width = width;
  options.height = height;
  options.fontPath = VX_FONT_PATH;
  options.content = Content();
  auto session = std::make_unique<app::GameSession>(options);
  session->GetEngine().GetLog().SetEnabled(false);
  Game& game = session->GetGame();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      gameFieldItem& slot = game.gameField[r][c];
      if (slot.stat > 0) continue;
      // Slots count row by row from 0 to 19, so levels run 1 to 12 and start again: row 3, column
      // 0 is slot 12 and gets level 1.
      slot.stat = 1 + (r * 4 + c) % 12;
      game.AddMonsterOnSlot({r, c}, false);
    }
  game.spawnTime = 1e6f;  // the field stays as it is
  game.dropItemTik = 1e6f;
  session->Step(300);
  return session;
}

std::vector<RenderList> RecordFrames(app::GameSession& session, int count) {
  // A negative count becomes zero here, since converted to size_t it would ask for a huge vector.
  std::vector<RenderList> frames(std::size_t(count > 0 ? count : 0));
  for (RenderList& frame : frames) {
    session.Step(1);
    session.GetEngine().BuildRenderList(frame);
  }
  return frames;
}

}  // namespace vx::bench
