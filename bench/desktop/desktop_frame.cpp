// The desktop frame of a busy game: the recorded render lists of the busy field drawn by our GL
// renderer into the desktop window (SDL, OpenGL ES 2.0) and presented, without vsync, timed per
// frame. Its peer, bench/peer/sfml_frame.cpp, draws the same lists; scripts/bench-desktop-frame
// runs both under Xvfb.
#include <GLES2/gl2.h>

#include <cstdio>
#include <exception>
#include <string>

#include "backends/desktop/desktop_window.h"
#include "backends/headless/software_rasterizer.h"
#include "backends/shared/gl_renderer.h"
#include "platform/engine.h"
#include "support/busy_game.h"
#include "support/frame_clock.h"

int main(int argc, char** argv) {
  const vx::bench::FrameBenchOptions options =
      vx::bench::ParseFrameBenchOptions(argc, argv, "Times the busy field's frame drawn by the desktop window");
  try {
    vx::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.title = "Vexlorn desktop frame";
    windowOptions.vsync = false;
    vx::DesktopWindow window(windowOptions);

    auto session = vx::bench::BusyGame(options.width, options.height);
    const std::vector<vx::RenderList> frames = vx::bench::RecordFrames(*session, options.recorded);
    vx::Engine& engine = session->GetEngine();
    vx::GlRenderer renderer(engine.Textures(), engine.Font());

    if (!options.screenshot.empty()) {
      window.PumpEvents();
      renderer.Draw(frames.front(), window.PixelSize());
      std::string error;
      if (!vx::WritePng(renderer.ReadPixels(), options.screenshot, &error))
        std::fprintf(stderr, "desktop frame: no screenshot: %s\n", error.c_str());
    }
    const std::string gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    vx::bench::TimeFrames("ours", gl, options, frames, [&](const vx::RenderList& list) {
      window.PumpEvents();
      renderer.Draw(list, window.PixelSize());
      window.Present();
      glFinish();
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "desktop frame: %s\n", error.what());
    return 1;
  }
  return 0;
}
