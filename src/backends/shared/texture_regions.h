// What a quad's texture region shows, for the GL renderer's fill rate: whether the quad hides what
// is under it completely (drawn without blending then), and where its visible texels are, so that
// the parts of a quad that would only blend in transparent texels are not drawn at all. Both are
// read off the texels that bilinear filtering can reach and kept per texture region (a texture's
// picture never changes), so the region of a large quad, such as a backdrop, is read once; past a
// few thousand regions what is known is dropped and learnt again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/render/render_list.h"
#include "platform/render/textures.h"

namespace vx {

class TextureRegions {
 public:
  // True when drawing quad with blending would give the same pixels as drawing it without:
  // its alpha is 1 and every texel filtering can reach between its uv corners has alpha 255.
  bool IsOpaque(const TextureStore& textures, const QuadCmd& quad);
  // Cuts quad to the part where filtering reads a texel that is not fully transparent; outside it
  // blending leaves the pixels as they are. Only a parallelogram whose uv is an upright rectangle
  // along its edges is cut; others stay whole. False when no part of it is visible.
  bool TrimToVisible(const TextureStore& textures, QuadCmd& quad);
  // Drops what is known of a released texture.
  void Forget(TextureId id);

 private:
  struct Region {
    TextureId texture;
    int x0, y0, x1, y1;  // texels, inclusive
    bool operator==(const Region&) const = default;
  };
  struct RegionHash {
    std::size_t operator()(const Region& r) const;
  };
  struct Facts {
    bool opaque = false;
    bool visible = false;                // some texel has alpha above 0
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box of those texels, inclusive
  };

  // The region filtering reads for quad, or false for a uv that is not a number.
  static bool RegionOf(const Image& image, const QuadCmd& quad, Region& region);
  const Facts& FactsOf(const Image& image, const Region& region);

  std::unordered_map<Region, Facts, RegionHash> known_;
};

}  // namespace vx
