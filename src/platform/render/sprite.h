// A sprite: a rectangle of a texture with a size in world units and a pivot. The texture may hold
// only the part of the picture that has visible pixels (an atlas trims the transparent margins):
// drawn says which part of the sprite's rectangle that is, and only that part is drawn. Sprites
// live in the SpriteStore for the whole run; components refer to them by plain pointer (null = no
// sprite).
#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/math.h"
#include "platform/render/render_list.h"

namespace vx {

struct Sprite {
  std::string name;
  TextureId texture = 0;
  Rect uv{0, 0, 1, 1};     // in texture coordinates, (0, 0) = first pixel of the first row
  Vec2 size{1, 1};         // world units at scale 1
  Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
  Rect drawn{0, 0, 1, 1};  // the part of the rectangle uv shows, 0..1 from the bottom-left corner
};

class SpriteStore {
 public:
  // Adds or replaces the sprite of that name; the returned pointer stays valid for the run.
  const Sprite* Add(Sprite sprite);
  // Null when no sprite has that name.
  const Sprite* Find(const std::string& name) const;

 private:
  std::deque<Sprite> sprites_;
  std::unordered_map<std::string, Sprite*> byName_;
};

}  // namespace vx
