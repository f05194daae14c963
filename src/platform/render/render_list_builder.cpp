#include "platform/render/render_list_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace vx {

namespace {

// The quad of a rectangle of some frame (m maps it to screen pixels) showing the uv rectangle of a
// texture; a flip swaps the uv edges of that axis.
QuadCmd RectQuad(const Affine2& m, Rect local, Rect uv, bool flipX, bool flipY, TextureId texture, Color color) {
  const float x0 = local.x, y0 = local.y, x1 = local.x + local.w, y1 = local.y + local.h;
  float u0 = uv.x, u1 = uv.x + uv.w, vBottom = uv.y + uv.h, vTop = uv.y;  // v runs down the image
  // Swapping uv edges instead of corners keeps the quad's corner order the same for flipped
  // sprites.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vBottom, vTop);
  QuadCmd quad;
  quad.texture = texture;
  quad.color = color;
  quad.pos[0] = m.Apply({x0, y0}), quad.pos[1] = m.Apply({x1, y0});
  quad.pos[2] = m.Apply({x1, y1}), quad.pos[3] = m.Apply({x0, y1});
  quad.uv[0] = {u0, vBottom}, quad.uv[1] = {u1, vBottom}, quad.uv[2] = {u1, vTop}, quad.uv[3] = {u0, vTop};
  return quad;
}

// The part of whole (a rectangle, y up) given as fractions from its bottom-left corner.
Rect PartOf(Rect whole, Rect part) {
  return {whole.x + part.x * whole.w, whole.y + part.y * whole.h, part.w * whole.w, part.h * whole.h};
}

// The uv of part, a piece of the sprite's drawn part (both as fractions of its rectangle).
Rect UvOfPart(const Sprite& sprite, Rect part) {
  const Rect& d = sprite.drawn;
  const Rect& uv = sprite.uv;
  return {uv.x + (part.x - d.x) / d.w * uv.w, uv.y + (d.y + d.h - (part.y + part.h)) / d.h * uv.h, part.w / d.w * uv.w,
          part.h / d.h * uv.h};
}

// The uv the sprite's whole rectangle would have: beyond its drawn part it reaches texels of other
// pictures, so only points inside the drawn part may be given these coordinates.
Rect UvOfWhole(const Sprite& sprite) {
  const Rect& d = sprite.drawn;
  const Rect& uv = sprite.uv;
  return {uv.x - d.x / d.w * uv.w, uv.y - (1 - d.y - d.h) / d.h * uv.h, uv.w / d.w, uv.h / d.h};
}

// A sprite drawn at its pivot; a flip mirrors it about the pivot.
QuadCmd SpriteQuad(const Affine2& toScreen, const Sprite& sprite, bool flipX, bool flipY, Color color) {
  const Rect whole{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y, sprite.size.x, sprite.size.y};
  Rect local = PartOf(whole, sprite.drawn);
  if (flipX) local.x = -(local.x + local.w);
  if (flipY) local.y = -(local.y + local.h);
  return RectQuad(toScreen, local, sprite.uv, flipX, flipY, sprite.texture, color);
}

// A convex polygon of at most 8 points: a quad cut by a box's four sides gains at most one point
// a side. Fixed in size, so cutting a radial fill allocates nothing in a frame.
struct SmallPolygon {
  std::array<Vec2, 8> points{};
  std::size_t size = 0;
  void Add(Vec2 p) {
    if (size < points.size()) points[size++] = p;
  }
};

// The convex polygon cut to the box (all of it: the same points when it lies inside).
SmallPolygon ClipToBox(const SmallPolygon& polygon, Rect box) {
  SmallPolygon result = polygon;
  const auto cut = [&result](auto inside, auto crossing) {
    SmallPolygon out;
    for (std::size_t i = 0; i < result.size; ++i) {
      const Vec2 a = result.points[i], b = result.points[(i + 1) % result.size];
      if (inside(a)) out.Add(a);
      if (inside(a) != inside(b)) out.Add(crossing(a, b));
    }
    result = out;
  };
  const auto alongX = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto alongY = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  cut([&](Vec2 p) { return p.x >= box.x; }, alongX(box.x));
  cut([&](Vec2 p) { return p.x <= box.x + box.w; }, alongX(box.x + box.w));
  cut([&](Vec2 p) { return p.y >= box.y; }, alongY(box.y));
  cut([&](Vec2 p) { return p.y <= box.y + box.h; }, alongY(box.y + box.h));
  return result;
}

// The cover of a tint whose colour channels go above 1: the excess of each channel (at most 1)
// over the strongest excess k, at k times the sprite's opacity; none when no channel exceeds 1.
std::optional<Color> TintLift(Color tint, float opacity) {
  const float r = std::clamp(tint.r - 1, 0.0f, 1.0f), g = std::clamp(tint.g - 1, 0.0f, 1.0f);
  const float b = std::clamp(tint.b - 1, 0.0f, 1.0f);
  const float k = std::max({r, g, b});
  if (!(k > 0) || !(opacity > 0)) return std::nullopt;
  return Color{r / k, g / k, b / k, k * opacity};
}

// Takes x, y and the z rotation; the z position has no effect on where an object lands or on its
// draw order.
Affine2 LocalTransform(const Scene::ObjectData& data) {
  return Affine2::Trs(data.localPosition.xy(), data.localEuler.z, {data.localScale.x, data.localScale.y});
}

// Radial fill: the rectangle seen as the square [-1, 1]^2 around its centre, cut into the four
// quadrants clockwise from twelve o'clock; each filled part of a quadrant is one quad (a triangle
// when it has not reached the quadrant's corner).
constexpr Vec2 kEdgeMiddles[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
// Corner k lies between edge middles k and k + 1, wrapping at 4; the radial fill relies on both
// tables having this order.
constexpr Vec2 kCorners[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// Where the ray at a clockwise angle from twelve o'clock leaves the square.
Vec2 SquareBoundary(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  // Sine gives x and cosine y because the angle starts at the top and runs clockwise. At 30
  // degrees d is (0.5, 0.866) and the scaled point (0.577, 1), on the top edge. The larger
  // component is never below about 0.7, so the division is sound.
  const Vec2 d{std::sin(r), std::cos(r)};
  const float k = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
  return d * k;
}

}  // namespace

void RenderListBuilder::Build(const Scene& scene, const Camera* camera, const SortingLayers& layers, Vec2 screenSize,
                              const FontAtlas* font, RenderList& out) {
  layers_ = &layers;
  font_ = font;
  out_ = &out;
  written_ = 0;
  sequence_ = 0;
  items_.clear();
  contexts_.assign(1, Context{});
  quads_.clear();
  systems_.clear();
  texts_.clear();

  out.width = static_cast<int>(std::lround(screenSize.x));
  out.height = static_cast<int>(std::lround(screenSize.y));
  out.clear = camera ? camera->backgroundColor : Color::Black();

  if (camera) {
    worldToScreen_ = camera->WorldToScreen();
    for (std::uint32_t root : scene.RootIndices()) CollectWorld(scene, root, worldToScreen_, 0);
    std::sort(items_.begin(), items_.end(), [](const SortItem& a, const SortItem& b) {
      return std::tie(a.context, a.layer, a.order, a.sequence) < std::tie(b.context, b.layer, b.order, b.sequence);
    });
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
      Context& context = contexts_[items_[i].context];
      if (context.count++ == 0) context.first = i;
    }
    EmitContext(0);
  }

  ui::CollectCanvases(scene, canvases_);
  for (const ui::Canvas* canvas : canvases_) EmitCanvas(*canvas, screenSize);
  out.items.erase(out.items.begin() + static_cast<std::ptrdiff_t>(written_), out.items.end());
}

void RenderListBuilder::CollectWorld(const Scene& scene, std::uint32_t index, const Affine2& parentToScreen,
                                     std::uint32_t context) {
  const ObjectRef ref = scene.RefOf(index);
  const Scene::ObjectState* state = scene.State(ref);
  if (!state || !state->activeInHierarchy) return;
  const Scene::ObjectData* data = scene.Data(ref);
  // One pass, one successful cast per component; failed casts are what this walk spends most on.
  const std::size_t first = found_.size();
  const SortingGroup* group = nullptr;
  for (const auto& component : data->components) {
    const Component* c = component.get();
    if (dynamic_cast<const SpriteRenderer*>(c)) found_.push_back({Kind::Sprite, c});
    else if (dynamic_cast<const ParticleSystem*>(c)) found_.push_back({Kind::Particles, c});
    else if (dynamic_cast<const ui::Text*>(c)) found_.push_back({Kind::Text, c});
    else if (const auto* g = dynamic_cast<const SortingGroup*>(c)) group = group ? group : g;
    else if (dynamic_cast<const ui::Canvas*>(c)) {
      found_.resize(first);  // the subtree is UI, drawn with its canvas
      return;
    }
  }
  // The group covers every renderer of its object, whatever the component order.
  if (group && group->enabled) {
    const auto inner = static_cast<std::uint32_t>(contexts_.size());
    contexts_.emplace_back();
    AddItem(context, group->sortingLayerName, group->sortingOrder, Kind::Group, inner);
    context = inner;
  }
  const Affine2 toScreen = parentToScreen * LocalTransform(*data);
  for (std::size_t i = first; i < found_.size(); ++i) AddRenderer(found_[i], toScreen, context);
  found_.resize(first);
  for (std::uint32_t child : data->children) CollectWorld(scene, child, toScreen, context);
}

void RenderListBuilder::AddRenderer(const Found& found, const Affine2& toScreen, std::uint32_t context) {
  switch (found.kind) {
    case Kind::Sprite: {
      const auto& sprite = static_cast<const SpriteRenderer&>(*found.component);
      if (!sprite.enabled || !sprite.sprite) return;
      const Color tint = sprite.tint;
      const Color multiply{std::min(tint.r, 1.0f), std::min(tint.g, 1.0f), std::min(tint.b, 1.0f), tint.a};
      quads_.push_back(SpriteQuad(toScreen, *sprite.sprite, sprite.flipX, sprite.flipY, sprite.color * multiply));
      quads_.back().flat = sprite.material == kFlatMaterial;
      AddItem(context, sprite.sortingLayerName, sprite.sortingOrder, Kind::Sprite,
              static_cast<std::uint32_t>(quads_.size() - 1));
      // Its own shape over it, filled with the excess: the next sequence number keeps the two together.
      if (const auto lift = TintLift(tint, sprite.color.a * tint.a)) {
        quads_.push_back(SpriteQuad(toScreen, *sprite.sprite, sprite.flipX, sprite.flipY, *lift));
        quads_.back().flat = true;
        AddItem(context, sprite.sortingLayerName, sprite.sortingOrder, Kind::Sprite,
                static_cast<std::uint32_t>(quads_.size() - 1));
      }
      return;
    }
    case Kind::Particles: {
      const auto& system = static_cast<const ParticleSystem&>(*found.component);
      if (!system.sprite || system.Particles().empty()) return;
      systems_.push_back(&system);
      AddItem(context, system.sortingLayerName, system.sortingOrder, Kind::Particles,
              static_cast<std::uint32_t>(systems_.size() - 1));
      return;
    }
    case Kind::Text: {
      const auto& text = static_cast<const ui::Text&>(*found.component);
      if (!text.enabled || text.text.empty()) return;
      const auto box = ui::WorldTextBox(text);
      const ui::UiPlacement placement{toScreen, box.value_or(Rect{})};
      const float size = text.LayOut(font_, box ? Vec2{box->w, box->h} : ui::Text::kUnbounded, textScale_);
      const Vec2 origin = toScreen.Apply({0, 0});
      texts_.push_back({&text, box ? placement.ScreenBounds() : Rect{origin.x, origin.y, 0, 0},
                        size * placement.VerticalScale()});
      AddItem(context, text.sortingLayerName, text.sortingOrder, Kind::Text,
              static_cast<std::uint32_t>(texts_.size() - 1));
      return;
    }
    case Kind::Group: return;
  }
}

void RenderListBuilder::AddItem(std::uint32_t context, const std::string& layerName, int order, Kind kind,
                                std::uint32_t payload) {
  // sequence_ grows in walk order, so on equal layer and order a parent is drawn before its
  // children, and siblings in child order.
  items_.push_back({context, layers_->IndexOf(layerName), order, sequence_++, kind, payload});
}

void RenderListBuilder::EmitContext(std::uint32_t context) {
  const Context range = contexts_[context];
  for (std::uint32_t i = range.first; i < range.first + range.count; ++i) {
    const SortItem& item = items_[i];
    switch (item.kind) {
      case Kind::Sprite: PutQuad(quads_[item.payload]); break;
      case Kind::Particles: EmitParticles(*systems_[item.payload]); break;
      case Kind::Text: {
        const WorldText& text = texts_[item.payload];
        EmitText(*text.text, text.box, text.pixelSize, std::nullopt);
        break;
      }
      case Kind::Group: EmitContext(item.payload); break;
    }
  }
}

void RenderListBuilder::EmitParticles(const ParticleSystem& system) {
  const Sprite& sprite = *system.sprite;
  const Rect centred =
      PartOf({-0.5f * sprite.size.x, -0.5f * sprite.size.y, sprite.size.x, sprite.size.y}, sprite.drawn);
  for (const Particle& particle : system.Particles()) {
    const Affine2 toWorld = Affine2::Trs(particle.position.xy(), particle.rotation, {particle.size, particle.size});
    PutQuad(RectQuad(worldToScreen_ * toWorld, centred, sprite.uv, false, false, sprite.texture, particle.color));
  }
}

void RenderListBuilder::EmitCanvas(const ui::Canvas& canvas, Vec2 screenSize) {
  ui::WalkCanvas(canvas, screenSize, [&](ObjectRef object, const ui::UiPlacement& placement) {
    const auto* components = object.GetScene()->Components(object);
    for (const auto& component : *components) {
      if (const auto* image = dynamic_cast<const ui::Image*>(component.get())) {
        if (!image->enabled) continue;
        const ui::Button* button = object.GetComponent<ui::Button>();
        const bool disabled = button && button->enabled && !button->interactable;
        EmitImage(*image, placement, disabled ? image->color * button->disabledColor : image->color);
      } else if (const auto* text = dynamic_cast<const ui::Text*>(component.get())) {
        if (!text->enabled || text->text.empty()) continue;
        const float size = text->LayOut(font_, {placement.rect.w, placement.rect.h}, textScale_);
        EmitText(*text, placement.ScreenBounds(), size * placement.VerticalScale(), placement.clip);
      }
    }
  });
}

void RenderListBuilder::EmitImage(const ui::Image& image, const ui::UiPlacement& placement, Color color) {
  static const Sprite kWhite;
  const Sprite& sprite = image.sprite ? *image.sprite : kWhite;
  const float fill = image.fillMode == ui::Image::FillMode::Simple ? 1.0f : image.FillAmount();
  if (fill <= 0) return;
  // The filled part of the picture, as fractions from its bottom-left corner.
  Rect filled = sprite.drawn;
  switch (image.fillMode) {
    case ui::Image::FillMode::Simple: break;
    case ui::Image::FillMode::Horizontal:
      filled = Intersection(sprite.drawn, {0, 0, fill, 1});
      break;
    case ui::Image::FillMode::Vertical:
      filled = Intersection(sprite.drawn, {0, 0, 1, fill});
      break;
    case ui::Image::FillMode::Radial360: {
      if (fill >= 1) break;
      EmitRadialImage(sprite, placement, color, fill);
      return;
    }
  }
  if (filled.w <= 0 || filled.h <= 0) return;
  QuadCmd quad = RectQuad(placement.toScreen, PartOf(placement.rect, filled), UvOfPart(sprite, filled), false, false,
                          sprite.texture, color);
  quad.clip = placement.clip;
  PutQuad(quad);
}

void RenderListBuilder::EmitRadialImage(const Sprite& sprite, const ui::UiPlacement& placement, Color color,
                                        float fill) {
  const Rect local = placement.rect;
  const Rect uv = UvOfWhole(sprite);
  const Vec2 centre{local.x + local.w * 0.5f, local.y + local.h * 0.5f};
  const auto at = [&](Vec2 s) {  // a point of the square [-1, 1]^2 to the frame and the uv
    return std::pair{placement.toScreen.Apply({centre.x + s.x * local.w * 0.5f, centre.y + s.y * local.h * 0.5f}),
                     Vec2{uv.x + (s.x + 1) * 0.5f * uv.w, uv.y + (1 - s.y) * 0.5f * uv.h}};
  };
  // The drawn part of the picture in the square's coordinates.
  const Rect& d = sprite.drawn;
  const Rect drawn{d.x * 2 - 1, d.y * 2 - 1, d.w * 2, d.h * 2};
  const float filled = fill * 360;
  for (int k = 0; k < 4 && filled > 90.0f * k; ++k) {
    const float end = std::min(filled, 90.0f * (k + 1));
    const Vec2 endPoint = end >= 90.0f * (k + 1) ? kEdgeMiddles[(k + 1) % 4] : SquareBoundary(end);
    const bool pastCorner = end > 90.0f * k + 45;
    // Counter-clockwise like every other quad: centre, end, corner (or end again), start.
    SmallPolygon quadrant;
    for (Vec2 p : {Vec2{0, 0}, endPoint, pastCorner ? kCorners[k] : endPoint, kEdgeMiddles[k]}) quadrant.Add(p);
    const SmallPolygon piece = ClipToBox(quadrant, drawn);
    // A fan of quads over the cut piece; the last repeats its final point when the count is odd.
    const auto& corner = piece.points;
    for (std::size_t first = 1; first + 1 < piece.size; first += 2) {
      const Vec2 square[4] = {corner[0], corner[first], corner[first + 1], corner[std::min(first + 2, piece.size - 1)]};
      QuadCmd quad;
      quad.texture = sprite.texture;
      quad.color = color;
      quad.clip = placement.clip;
      for (int i = 0; i < 4; ++i) std::tie(quad.pos[i], quad.uv[i]) = at(square[i]);
      PutQuad(quad);
    }
  }
}

void RenderListBuilder::EmitText(const ui::Text& text, Rect box, float pixelSize, std::optional<Rect> clip) {
  auto& items = out_->items;
  if (written_ == items.size()) items.emplace_back(std::in_place_type<TextCmd>);
  else if (!std::holds_alternative<TextCmd>(items[written_])) items[written_].emplace<TextCmd>();
  TextCmd& cmd = std::get<TextCmd>(items[written_++]);
  cmd.text.assign(text.Shown());
  cmd.box = box;
  cmd.pixelSize = pixelSize;
  cmd.color = text.color;
  cmd.align = text.align;
  cmd.valign = text.valign;
  cmd.clip = clip;
}

void RenderListBuilder::PutQuad(const QuadCmd& quad) {
  auto& items = out_->items;
  if (written_ == items.size()) items.emplace_back(quad);
  else items[written_] = quad;
  ++written_;
}

void BuildRenderList(const Scene& scene, const Camera* camera, const SortingLayers& layers, Vec2 screenSize,
                     const FontAtlas* font, RenderList& out) {
  // The temporary builder starts with empty scratch arrays; a caller that builds every frame can
  // keep one builder and reuse their memory.
  RenderListBuilder().Build(scene, camera, layers, screenSize, font, out);
}

}  // namespace vx
