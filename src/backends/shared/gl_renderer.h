// Draws a vx::RenderList with OpenGL ES 2.0: every quad of the frame goes through one dynamic
// vertex buffer, and a draw call starts only where the texture, the flat flag or the need to blend
// changes. Quads are cut to the part where their texture shows, and those that hide what is under
// them are drawn without blending (TextureRegions). Relies
// on the GL context of the DesktopWindow being current, on FlattenToQuads for text, and on the
// TextureStore for images, which it uploads once each on first use. Must never change a texture
// after upload (textures are immutable) and never outlive the GL context it was created in.
#pragma once

#include <cstdint>
#include <vector>

#include "backends/shared/texture_regions.h"
#include "platform/math.h"
#include "platform/render/render_list.h"
#include "platform/render/textures.h"

namespace vx {

class FontAtlas;

class GlRenderer {
 public:
  // textures and font (null: text is not drawn) must outlive the renderer. Throws
  // std::runtime_error when the shaders do not build.
  GlRenderer(const TextureStore& textures, const FontAtlas* font);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Clears to list.clear and draws the list into the back buffer, whose size in pixels is
  // framebuffer. The list's own width and height map onto the whole framebuffer.
  void Draw(const RenderList& list, Vec2Int framebuffer);
  // The back buffer as last drawn, rows top to bottom (call before the window presents it).
  Image ReadPixels() const;

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  struct Batch {
    TextureId texture;
    bool flat;
    bool opaque;  // drawn without blending
    std::size_t firstQuad;
    std::size_t quadCount;
  };

  // Trims the quads to their visible parts as it goes.
  void BuildBatches(std::vector<QuadCmd>& quads);
  // Deletes the uploaded copies of the textures the store released since the last frame.
  void FreeReleasedTextures();
  unsigned TextureFor(TextureId id);
  // previous: the batch drawn just before in this frame (null: none), whose state is still set.
  void DrawBatch(const Batch& batch, const Batch* previous);

  const TextureStore& textures_;
  const FontAtlas* font_;
  struct Program {
    unsigned id = 0;
    int transform = -1;  // the uTransform uniform
  };
  Program textured_, flat_;  // texture times colour; the colour in the texture's shape
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  TextureRegions regions_;
  std::vector<unsigned> glTextures_;  // by TextureId; 0 = not uploaded yet
  std::size_t releasedSeen_ = 0;      // the store's released ids handled so far
  Vec2Int framebuffer_;
  // Per-frame scratch, kept to avoid reallocating every frame.
  std::vector<QuadCmd> quads_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace vx
