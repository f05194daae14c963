// The busy game that the frame benchmarks share: a headless session on the real content with a
// full field of mutants of levels 1 to 12 throwing at the enemy, past the first enemy's entrance,
// and the render lists of its next frames recorded for the desktop frame's benchmarks, which draw
// the same lists with different renderers.
#pragma once

#include <memory>
#include <vector>

#include "app/session/game_session.h"
#include "platform/render/render_list.h"

namespace vx::bench {

// A session of width x height screen pixels; the field stays as it is (nothing new spawns).
std::unique_ptr<app::GameSession> BusyGame(int width = 540, int height = 960);

// Steps the session count frames, keeping each frame's render list.
std::vector<RenderList> RecordFrames(app::GameSession& session, int count);

}  // namespace vx::bench
