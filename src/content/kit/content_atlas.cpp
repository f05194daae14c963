#include "content/kit/content_atlas.h"

#include <chrono>

#include "platform/engine.h"

namespace vx::content {

double TimeDrawing(const std::function<void()>& draw) {
  const auto start = std::chrono::steady_clock::now();
  draw();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::unordered_map<std::string, const Sprite*> InstallContentAtlas(Engine& engine, const PackedAtlas& atlas,
                                                                   double drawMilliseconds,
                                                                   const std::string& pageName,
                                                                   const std::string& what) {
  auto sprites = InstallAtlas(atlas, engine.Textures(), engine.Sprites(), pageName);
  engine.GetLog().Info(what + ": " + std::to_string(sprites.size()) + " pictures on " +
                       std::to_string(atlas.pages.size()) + " atlas pages, drawn in " +
                       std::to_string(static_cast<long>(drawMilliseconds)) + " ms");
  return sprites;
}

}  // namespace vx::content
