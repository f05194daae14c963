// The peer of bench/desktop/desktop_frame.cpp: the same recorded render lists of the busy field,
// with the same textures, drawn the way an SFML program batches sprites (one sf::VertexArray of
// triangles per run of quads on the same texture) into an sf::RenderWindow, timed per frame.
// Built only where libsfml-dev is installed.
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render/flatten.h"
#include "support/busy_game.h"
#include "support/frame_clock.h"

namespace {

sf::Uint8 ToByte(float channel) { return sf::Uint8(vx::Clamp01(channel) * 255.0f + 0.5f); }

// The game's textures as SFML textures, uploaded once; a flat quad's texture gives only its
// alpha, so it gets a white copy of its own.
class PeerTextures {
 public:
  explicit PeerTextures(const vx::TextureStore& store) : store_(store) {}

  const sf::Texture& Get(vx::TextureId id, bool flat) {
    std::unique_ptr<sf::Texture>& texture = (flat ? flat_ : plain_)[id];
    if (!texture) texture = Upload(store_.Get(id), flat);
    return *texture;
  }

 private:
  static std::unique_ptr<sf::Texture> Upload(const vx::Image& image, bool flat) {
    std::vector<sf::Uint8> pixels = image.rgba;
    if (flat)
      for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    auto texture = std::make_unique<sf::Texture>();
    texture->create(unsigned(image.width), unsigned(image.height));
    texture->update(pixels.data());
    texture->setSmooth(true);
    return texture;
  }

  const vx::TextureStore& store_;
  std::map<vx::TextureId, std::unique_ptr<sf::Texture>> plain_, flat_;
};

class PeerRenderer {
 public:
  PeerRenderer(sf::RenderWindow& window, const vx::TextureStore& store, const vx::FontAtlas* font)
      : window_(window), textures_(store), font_(font) {}

  void Draw(const vx::RenderList& list) {
    const float height = float(list.height);
    window_.setView(sf::View(sf::FloatRect(0, 0, float(list.width), height)));
    window_.clear(sf::Color(ToByte(list.clear.r), ToByte(list.clear.g), ToByte(list.clear.b), ToByte(list.clear.a)));
    vx::FlattenToQuads(list, font_, quads_);
    batch_.clear();
    for (const vx::QuadCmd& quad : quads_) {
      if (quad.color.a <= 0) continue;  // as ours: invisible quads cost fill rate only
      const sf::Texture& texture = textures_.Get(quad.texture, quad.flat);
      if (&texture != batchTexture_) Flush(&texture);
      const sf::Color color(ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b), ToByte(quad.color.a));
      const sf::Vector2u size = texture.getSize();
      // The list has y up; the window's view has y down.
      const auto corner = [&](int i) {
        return sf::Vertex({quad.pos[i].x, height - quad.pos[i].y}, color,
                          {quad.uv[i].x * float(size.x), quad.uv[i].y * float(size.y)});
      };
      for (int i : {0, 1, 2, 0, 2, 3}) batch_.append(corner(i));
    }
    Flush(nullptr);
  }

 private:
  void Flush(const sf::Texture* next) {
    if (batch_.getVertexCount() > 0)
      window_.draw(batch_, sf::RenderStates(sf::BlendAlpha, sf::Transform(), batchTexture_, nullptr));
    batch_.clear();
    batchTexture_ = next;
  }

  sf::RenderWindow& window_;
  PeerTextures textures_;
  const vx::FontAtlas* font_;
  std::vector<vx::QuadCmd> quads_;
  sf::VertexArray batch_{sf::Triangles};
  const sf::Texture* batchTexture_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const vx::bench::FrameBenchOptions options =
      vx::bench::ParseFrameBenchOptions(argc, argv, "Times the busy field's frame drawn with SFML's sprite batching");
  sf::RenderWindow window(sf::VideoMode(unsigned(options.width), unsigned(options.height)), "Peer desktop frame",
                          sf::Style::Titlebar | sf::Style::Close);
  window.setVerticalSyncEnabled(false);

  auto session = vx::bench::BusyGame(options.width, options.height);
  const std::vector<vx::RenderList> frames = vx::bench::RecordFrames(*session, options.recorded);
  vx::Engine& engine = session->GetEngine();
  PeerRenderer renderer(window, engine.Textures(), engine.Font());
  const auto pumpEvents = [&] {
    sf::Event event;
    while (window.pollEvent(event)) {
    }
  };

  if (!options.screenshot.empty()) {
    pumpEvents();
    renderer.Draw(frames.front());
    sf::Texture shot;
    shot.create(window.getSize().x, window.getSize().y);
    shot.update(window);
    if (!shot.copyToImage().saveToFile(options.screenshot))
      std::fprintf(stderr, "peer frame: no screenshot at %s\n", options.screenshot.c_str());
  }
  const std::string gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  vx::bench::TimeFrames("peer", gl, options, frames, [&](const vx::RenderList& list) {
    pumpEvents();
    renderer.Draw(list);
    window.display();
    glFinish();
  });
  return 0;
}
