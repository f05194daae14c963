// The render-list builder: turns the scene into the frame's RenderList. World part first, seen by
// the camera: every enabled SpriteRenderer with a sprite, every ParticleSystem's particles, and
// every enabled Text, on active objects outside canvases (everything at or below a Canvas is UI:
// only its Images and Texts are drawn, with the canvas), sorted by (sorting layer index,
// order in layer), equal keys in hierarchy order (depth-first, parent first, siblings in sibling
// order, an object's components in the order added). A SortingGroup on an object sorts its whole
// subtree as one unit with the group's layer and order, its renderers ordered among themselves by
// their own keys (groups nest). Then the UI: each Canvas in canvas order, its elements in
// hierarchy order, Images as quads and Texts as TextCmd runs, each carrying its element's clip.
// Particles are quads of the system's sprite size times their size, centred on their position; a
// sprite drawn with the flat material gives a flat quad.
// Relies on the scene, the camera, the sorting layers and the font (for automatic text sizes); it
// must never draw, touch a backend or change the scene (it only records each Text's resolved size).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/render_list.h"

namespace vx {

class Camera;
class Component;
class FontAtlas;
class ParticleSystem;
class Scene;
class SortingLayers;
struct Sprite;

namespace ui {
class Canvas;
class Image;
class Text;
struct UiPlacement;
}  // namespace ui

// Holds scratch memory from frame to frame: once its vectors (and out's items, text strings
// included) have grown to a scene's size, building that scene again allocates nothing of its own.
class RenderListBuilder {
 public:
  // Replaces out with the picture of the scene for a screen of screenSize pixels. camera (null:
  // no world part, black clear colour) must have its pixel size set to the screen size; font null
  // leaves automatic text sizes at their fontSize.
  void Build(const Scene& scene, const Camera* camera, const SortingLayers& layers, Vec2 screenSize,
             const FontAtlas* font, RenderList& out);
  // The scale texts are laid out with (Text::LayOut); 1 draws them as designed.
  void SetTextScale(float scale) { textScale_ = scale; }

 private:
  enum class Kind : std::uint8_t { Sprite, Particles, Text, Group };

  // One thing to sort: a renderer, or a sorting group standing for its subtree.
  struct SortItem {
    std::uint32_t context;  // 0 = the world, k = the k-th sorting group met
    int layer, order;
    std::uint32_t sequence;  // hierarchy order
    Kind kind;
    std::uint32_t payload;  // index into quads_, systems_, texts_ or contexts_
  };
  struct Context {
    std::uint32_t first = 0, count = 0;  // its items in sorted items_
  };
  struct WorldText {
    const ui::Text* text;
    Rect box;  // screen pixels
    float pixelSize;
  };

  // A renderer component met on the walk, before its object's sorting group is known.
  struct Found {
    Kind kind;
    const Component* component;
  };

  void CollectWorld(const Scene& scene, std::uint32_t index, const Affine2& parentToScreen, std::uint32_t context);
  void AddRenderer(const Found& found, const Affine2& toScreen, std::uint32_t context);
  void AddItem(std::uint32_t context, const std::string& layerName, int order, Kind kind, std::uint32_t payload);
  void EmitContext(std::uint32_t context);
  void EmitParticles(const ParticleSystem& system);
  void EmitCanvas(const ui::Canvas& canvas, Vec2 screenSize);
  void EmitImage(const ui::Image& image, const ui::UiPlacement& placement, Color color);
  // The part fill (0..1) of a radial fill, clockwise from the top, cut to the sprite's drawn part.
  void EmitRadialImage(const Sprite& sprite, const ui::UiPlacement& placement, Color color, float fill);
  void EmitText(const ui::Text& text, Rect box, float pixelSize, std::optional<Rect> clip);

  // Writes into out's items in place, so that text runs keep their strings' capacity.
  void PutQuad(const QuadCmd& quad);

  const SortingLayers* layers_ = nullptr;
  Affine2 worldToScreen_;
  const FontAtlas* font_ = nullptr;
  float textScale_ = 1;
  RenderList* out_ = nullptr;
  std::size_t written_ = 0;
  std::uint32_t sequence_ = 0;
  std::vector<Found> found_;
  std::vector<SortItem> items_;
  std::vector<Context> contexts_;
  std::vector<QuadCmd> quads_;
  std::vector<const ParticleSystem*> systems_;
  std::vector<WorldText> texts_;
  std::vector<ui::Canvas*> canvases_;
};

// Builds with a builder of its own (a convenience for one-off pictures: its scratch is not kept).
void BuildRenderList(const Scene& scene, const Camera* camera, const SortingLayers& layers, Vec2 screenSize,
                     const FontAtlas* font, RenderList& out);

}  // namespace vx
