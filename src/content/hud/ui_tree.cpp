/*
 * Turns a parsed JSON scene document into a tree of widget objects with a flat index by name.
 * Sprites are drawn and installed first, because image nodes look their pictures up in the sprite
 * store while the tree is built. Nodes are then created depth first, parents before children,
 * while the names that sliders and scroll views refer to are queued and resolved after the last
 * node. Reading is strict: a field has to be read, even if its value is dropped, before
 * RejectUnread runs on its entry. A ContentError during node building or linking destroys the tree
 * through its root and is thrown on.
 */
#include "content/hud/ui_tree.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "content/kit/art_canvas.h"
#include "content/kit/atlas_builder.h"
#include "content/kit/json_entry.h"
#include "content/kit/sdf.h"
#include "platform/engine.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text.h"

namespace vx::content {

ObjectRef UiTree::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? ObjectRef{} : it->second;
}

namespace {

// Longest side of one sprite. DrawSprite rejects anything longer, and InstallSprites clamps to it
// when adding up the file's total.
constexpr int kMaxSpritePixels = 1024;
// The sprites of one file together: many times what a HUD needs, and a bound on the memory a file
// can make the drawing take.
constexpr double kMaxTreeSpritePixels = 16 << 20;

// ---- procedural sprites --------------------------------------------------------------------------

enum class SpriteShape { RoundedRect, Pill, Circle, Diamond, Speaker, Note, Check };

// A loudspeaker sending two waves to the right, in the square of side s.
Sdf SpeakerIcon(float s) {
  // Shared centre of both waves, so they stay concentric. All coordinates are fractions of s with
  // y pointing up.
  const Vec2 mouth{0.44f * s, 0.5f * s};
  return Union(
      {RoundedBox({0.24f * s, 0.5f * s}, {0.09f * s, 0.13f * s}, 0.02f * s),
       Polygon({{0.30f * s, 0.37f * s}, {0.50f * s, 0.17f * s}, {0.50f * s, 0.83f * s}, {0.30f * s, 0.63f * s}}),
       Arc(mouth, 0.19f * s, 0, 48, 0.035f * s), Arc(mouth, 0.33f * s, 0, 44, 0.035f * s)});
}

// Two beamed notes, in the square of side s.
Sdf NoteIcon(float s) {
  // Turned about its own centre c, so the tilt does not move the head away from its stem.
  const auto head = [s](Vec2 c) { return Rotate(Ellipse(c, {0.11f * s, 0.08f * s}), c, 20); };
  // Full width of a stem, halved where the capsules take it. Each stem stands 0.09 s right of its
  // head's centre, inside the head's half width of 0.11 s, so the two overlap without a seam.
  const float stem = 0.045f * s;
  return Union(
      {head({0.30f * s, 0.24f * s}), head({0.70f * s, 0.32f * s}),
       Capsule({0.39f * s, 0.26f * s}, {0.39f * s, 0.76f * s}, stem / 2),
       Capsule({0.79f * s, 0.34f * s}, {0.79f * s, 0.84f * s}, stem / 2),
       Polygon({{0.37f * s, 0.70f * s}, {0.81f * s, 0.78f * s}, {0.81f * s, 0.90f * s}, {0.37f * s, 0.82f * s}})});
}

// A box with a tick in it, in the square of side s: a switch that is on (struck through: off).
Sdf CheckIcon(float s) {
  const Vec2 centre{0.5f * s, 0.5f * s};
  const Sdf box = RoundedBox(centre, {0.4f * s, 0.4f * s}, 0.1f * s);
  const float stroke = 0.05f * s;
  // Taking a copy shrunk by 0.07 s out of the box leaves a frame of that width. The two strokes of
  // the tick share the point (0.44, 0.32), which joins them.
  return Union({Subtract(box, Grow(box, -0.07f * s)), Capsule({0.28f * s, 0.52f * s}, {0.44f * s, 0.32f * s}, stroke),
                Capsule({0.44f * s, 0.32f * s}, {0.74f * s, 0.72f * s}, stroke)});
}

// The shape struck through from bottom left to top right, with a gap cut around the stroke so it
// reads on any background: "switched off".
Sdf StruckThrough(const Sdf& shape, float s) {
  // The widened stroke is cut out before the stroke itself is added; in the other order the cut
  // would remove the stroke as well.
  const Sdf stroke = Capsule({0.14f * s, 0.14f * s}, {0.86f * s, 0.86f * s}, 0.04f * s);
  return Union(Subtract(shape, Grow(stroke, 0.05f * s)), stroke);
}

// Builds the outline in sprite pixels with y up. The inset shortens the half extents of the plain
// shapes; the three icons ignore radius and inset, since their own fractions keep them off the
// edges.
Sdf ShapeOf(SpriteShape shape, Vec2 size, float radius, float inset) {
  const Vec2 centre{size.x / 2, size.y / 2};
  const Vec2 half{size.x / 2 - inset, size.y / 2 - inset};
  switch (shape) {
    case SpriteShape::Speaker:
      return SpeakerIcon(std::min(size.x, size.y));
    case SpriteShape::Note:
      return NoteIcon(std::min(size.x, size.y));
    case SpriteShape::Check:
      return CheckIcon(std::min(size.x, size.y));
    // The radius is capped at the shorter half side. A 64 x 32 sprite with inset 1.5 has half
    // extents 30.5 x 14.5, so a radius of 20 becomes 14.5 and the result equals a pill.
    case SpriteShape::RoundedRect: return RoundedBox(centre, half, std::min(radius, std::min(half.x, half.y)));
    case SpriteShape::Pill: return RoundedBox(centre, half, std::min(half.x, half.y));
    case SpriteShape::Circle: return Ellipse(centre, half);
    case SpriteShape::Diamond:
      return Polygon({{centre.x, centre.y + half.y}, {centre.x + half.x, centre.y},
                      {centre.x, centre.y - half.y}, {centre.x - half.x, centre.y}});
  }
  // Every enumerator returns above; this only gives the function a value on the remaining path.
  return Circle(centre, 0);
}

// One sprite entry: {"name", "shape", "pixels": [w, h], "radius", "fill", "fillBottom",
// "outline", "outlineWidth", "struck"}. The picture is drawn at its pixel size; widgets stretch it.
void DrawSprite(const JsonEntry& e, AtlasBuilder& atlas, std::set<std::string>& names) {
  const std::string name = e.String("name");
  if (name.empty()) e.Fail("sprite name must not be empty");
  // The set is shared by the entries of one file, so this catches repeats within the file, not
  // names already in the sprite store.
  if (!names.insert(name).second) e.Fail("sprite \"" + name + "\" is declared twice");
  const auto shape = e.Choice<SpriteShape>("shape", {{"roundedRect", SpriteShape::RoundedRect},
                                                     {"pill", SpriteShape::Pill},
                                                     {"circle", SpriteShape::Circle},
                                                     {"diamond", SpriteShape::Diamond},
                                                     {"speaker", SpriteShape::Speaker},
                                                     {"note", SpriteShape::Note},
                                                     {"check", SpriteShape::Check}});
  const Vec2 pixels = e.Pair("pixels");
  // Written as a negated range so that a NaN fails too. Both limits are allowed: 4 and 1024 pass,
  // 1025 fails.
  if (!(pixels.x >= 4 && pixels.y >= 4 && pixels.x <= kMaxSpritePixels && pixels.y <= kMaxSpritePixels))
    e.Fail("field \"pixels\" must be 4.." + std::to_string(kMaxSpritePixels) + " on each side");
  // Read for roundedRect alone, so a "radius" on another shape stays unread and RejectUnread
  // reports it. An "outlineWidth" without "outline" is caught the same way.
  const float radius = shape == SpriteShape::RoundedRect ? e.Positive("radius") : 0;
  Paint paint;
  paint.fill = e.Has("fill") ? e.ColorOf("fill") : Color::White();
  if (e.Has("fillBottom")) {
    paint.gradient = true;
    paint.fillBottom = e.ColorOf("fillBottom");
  }
  if (e.Has("outline")) {
    paint.outline = e.ColorOf("outline");
    paint.outlineWidth = e.Positive("outlineWidth");
  }
  const bool struck = e.Has("struck") && e.Bool("struck");
  e.RejectUnread();

  const int w = int(pixels.x), h = int(pixels.y);
  // The canvas is given the colour found at the shape's rim: the outline's if there is one,
  // otherwise the fill's.
  ArtCanvas canvas(w, h, paint.outlineWidth > 0 ? paint.outline : paint.fill);
  // Flips y, as the shapes are built with y up: with h = 64, a point at y = 10 lands at 54.
  canvas.SetTransform({1, 0, 0, -1, 0, float(h)});
  // Leave room for the outline and the unpainted border ring of the canvas.
  const Sdf drawn = ShapeOf(shape, pixels, radius, paint.outlineWidth + 1.5f);
  // The strike uses the shorter side, the same square the icons are drawn in.
  canvas.Fill(struck ? StruckThrough(drawn, std::min(pixels.x, pixels.y)) : drawn, paint);
  atlas.Add(name, canvas.Take(), pixels, {0.5f, 0.5f});
}

void InstallSprites(Engine& engine, const JsonEntry& top, const std::string& file) {
  if (!top.Has("sprites")) return;
  const std::vector<JsonEntry> entries =
      top.Objects("sprites", [](std::size_t i, const nlohmann::json&) { return "sprites entry " + std::to_string(i); });
  // Counted before anything is drawn; each entry's own size is checked as it is drawn.
  double pixels = 0;
  // Sides are clamped here so that an oversized sprite fails in DrawSprite with a message about
  // its own field, not about the total: 5000 x 10 counts as 1024 x 10. The sign test keeps two
  // negative sides from multiplying into a positive area.
  for (const JsonEntry& e : entries) {
    const Vec2 size = e.Pair("pixels");
    if (size.x > 0 && size.y > 0)
      pixels += std::min<double>(size.x, kMaxSpritePixels) * std::min<double>(size.y, kMaxSpritePixels);
  }
  // Sixteen sprites of 1024 x 1024 reach the limit exactly and pass; a seventeenth fails.
  if (pixels > kMaxTreeSpritePixels)
    top.Fail("the sprites hold " + std::to_string(std::int64_t(pixels)) + " pixels together, more than " +
             std::to_string(std::int64_t(kMaxTreeSpritePixels)));
  AtlasBuilder atlas;
  std::set<std::string> names;
  for (const JsonEntry& e : entries) DrawSprite(e, atlas, names);
  // The atlas is named after the file without folder or extension: "scenes/hud.json" gives
  // "ui_hud".
  InstallAtlas(atlas.Pack(), engine.Textures(), engine.Sprites(),
               "ui_" + std::filesystem::path(file).stem().string());
}

// ---- widgets -------------------------------------------------------------------------------------

Vec2 AnchorOf(const JsonEntry& e, const std::string& key, Vec2 fallback) {
  // The fallback is the value the new RectTransform already holds, so an absent field keeps the
  // widget's default.
  if (!e.Has(key)) return fallback;
  const Vec2 v = e.Pair(key);
  if (!(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)) e.Fail("field \"" + key + "\" must lie in 0..1");
  return v;
}

// Reads from the node's own entry, which also holds the widgets and children, so the check for
// unread fields is left to Node.
void ReadLayout(const JsonEntry& e, ObjectRef object) {
  auto& rt = object.AddComponent<ui::RectTransform>();
  rt.anchorMin = AnchorOf(e, "anchorMin", rt.anchorMin);
  rt.anchorMax = AnchorOf(e, "anchorMax", rt.anchorMax);
  // Equal anchors are allowed. When only one of the two is given, it is compared with the default
  // of the other.
  if (rt.anchorMin.x > rt.anchorMax.x || rt.anchorMin.y > rt.anchorMax.y)
    e.Fail("anchorMin must not lie above or right of anchorMax");
  rt.pivot = AnchorOf(e, "pivot", rt.pivot);
  if (e.Has("size")) rt.sizeDelta = e.Pair("size");
  if (e.Has("position")) {
    const Vec2 p = e.Pair("position");
    object.SetLocalPosition({p.x, p.y, 0});
  }
  if (e.Has("scale")) {
    const Vec2 s = e.Pair("scale");
    object.SetLocalScale({s.x, s.y, 1});
  }
  if (e.Has("active")) object.SetActive(e.Bool("active"));
}

void ReadImage(const JsonEntry& e, ObjectRef object, Engine& engine) {
  auto& image = object.AddComponent<ui::Image>();
  if (e.Has("sprite")) {
    const std::string name = e.String("sprite");
    // Finds the file's own sprites only because InstallSprites ran before the first node.
    image.sprite = engine.Sprites().Find(name);
    if (!image.sprite) e.Fail("unknown sprite \"" + name + "\"");
  }
  image.color = e.Has("color") ? e.ColorOf("color") : Color::White();
  // A fill mode here, whereas "fill" is a colour in a sprite entry and a node name in a slider.
  if (e.Has("fill"))
    image.fillMode = e.Choice<ui::Image::FillMode>("fill", {{"simple", ui::Image::FillMode::Simple},
                                                            {"horizontal", ui::Image::FillMode::Horizontal},
                                                            {"vertical", ui::Image::FillMode::Vertical},
                                                            {"radial", ui::Image::FillMode::Radial360}});
  if (e.Has("amount")) image.SetFillAmount(e.Float("amount"));
  if (e.Has("raycast")) image.raycastTarget = e.Bool("raycast");
  e.RejectUnread();
}

// key is an output: its object stays dead unless the entry has a "key", and Node tests that to
// decide whether to record it.
void ReadText(const JsonEntry& e, ObjectRef object, UiTree::TextKey& key) {
  auto& text = object.AddComponent<ui::Text>();
  if (e.Has("text")) text.text = e.String("text");
  if (e.Has("key")) {
    key = {object, e.String("key")};
    if (key.key.empty()) e.Fail("text key must not be empty");
  }
  if (e.Has("size")) text.fontSize = e.Positive("size");
  text.color = e.Has("color") ? e.ColorOf("color") : Color::White();
  if (e.Has("align"))
    text.align = e.Choice<TextAlign>("align", {{"left", TextAlign::Left},
                                               {"center", TextAlign::Center},
                                               {"right", TextAlign::Right}});
  if (e.Has("valign"))
    text.valign = e.Choice<TextVAlign>("valign", {{"top", TextVAlign::Top},
                                                  {"middle", TextVAlign::Middle},
                                                  {"bottom", TextVAlign::Bottom}});
  if (e.Has("autoSize")) {
    // Giving the range is what turns auto sizing on. Equal bounds are accepted; [0, 36] and [36,
    // 18] are rejected.
    text.autoSize = true;
    const Vec2 range = e.Pair("autoSize");
    if (!(range.x > 0 && range.y >= range.x)) e.Fail("field \"autoSize\" must be [min, max] with 0 < min <= max");
    text.autoSizeMin = range.x;
    text.autoSizeMax = range.y;
  }
  if (e.Has("wrap")) text.wrap = e.Bool("wrap");
  e.RejectUnread();
}

void ReadButton(const JsonEntry& e, ObjectRef object) {
  auto& button = object.AddComponent<ui::Button>();
  if (e.Has("interactable")) button.interactable = e.Bool("interactable");
  if (e.Has("disabledColor")) button.disabledColor = e.ColorOf("disabledColor");
  e.RejectUnread();
}

// ---- the tree ------------------------------------------------------------------------------------

// A slider's fill and handle, and a scroll view's content, name other nodes; they are resolved
// once every node exists.
struct SliderLinks {
  // The entry is kept beside the names so that a failure found after the tree is built still names
  // the right node, and so that the value can be read again.
  ObjectRef slider;
  JsonEntry entry;
  std::string fill, handle;
};
struct ScrollLinks {
  ObjectRef scroll;
  JsonEntry entry;
  std::string content;
};

}  // namespace

// Good for one Build: the tree and the queued links gather in members, and the finished tree is
// moved out at the end.
class UiTreeBuilder {
 public:
  UiTreeBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  UiTree Build(const nlohmann::json& document) {
    JsonEntry top(document, file_, "");
    if (!document.is_object()) top.Fail("must be an object");
    InstallSprites(engine_, top, file_);
    std::optional<JsonEntry> canvasEntry;
    if (top.Has("canvas")) canvasEntry.emplace(top.Object("canvas"));
    // Called for its checks and to count "root" as read; the result is dropped because Node works
    // from the raw JSON.
    top.Object("root");
    // Unknown top-level fields fail here, before any object exists in the scene.
    top.RejectUnread();
    try {
      Node(document["root"], {}, "", "root");
      auto& canvas = tree_.root_.AddComponent<ui::Canvas>();
      if (canvasEntry) {
        if (canvasEntry->Has("referenceResolution")) {
          canvas.referenceResolution = canvasEntry->Pair("referenceResolution");
          if (!(canvas.referenceResolution.x > 0 && canvas.referenceResolution.y > 0))
            canvasEntry->Fail("field \"referenceResolution\" must be above zero");
        }
        if (canvasEntry->Has("sortingOrder")) canvas.sortingOrder = canvasEntry->Int("sortingOrder");
        if (canvasEntry->Has("worldSpace")) canvas.worldSpace = canvasEntry->Bool("worldSpace");
        if (canvasEntry->Has("worldUnitsPerUnit"))
          canvas.worldUnitsPerUnit = canvasEntry->Positive("worldUnitsPerUnit");
        canvasEntry->RejectUnread();
      }
      // Stays inside the try, so a link to an unknown node takes the tree down like any other
      // mistake.
      LinkSliders();
    } catch (const ContentError&) {
      // The root is still dead if the very first node failed before its object was created.
      if (tree_.root_) engine_.GetScene().Destroy(tree_.root_);
      throw;
    }
    // A member is not moved implicitly on return; without the move the index and the text keys
    // would be copied.
    return std::move(tree_);
  }

 private:
  // value is one node; fallback names it in messages when it has no usable name.
  void Node(const nlohmann::json& value, ObjectRef parent, const std::string& parentPath,
            const std::string& fallback) {
    // Worked out before validation so that even a malformed node gets a path in its message, such
    // as "hud/top/children[2]" for a third child without a name.
    const bool named = value.is_object() && value.contains("name") && value["name"].is_string();
    const std::string label = named ? value["name"].get<std::string>() : fallback;
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    const JsonEntry node(value, file_, "node " + path);
    if (!value.is_object()) node.Fail("must be an object");
    const std::string name = node.String("name");
    if (name.empty()) node.Fail("name must not be empty");
    ObjectRef object = engine_.GetScene().CreateObject(name, parent);
    if (!tree_.root_) tree_.root_ = object;  // so a failure below still takes the partial tree down
    // Names must be unique across the whole file, not just among siblings, because links and
    // callers look them up in one flat index.
    if (!tree_.byName_.emplace(name, object).second) node.Fail("name \"" + name + "\" is used twice");
    // Must come before the widgets: it adds the RectTransform that ReadScroll fetches and uses
    // without a check.
    ReadLayout(node, object);
    if (node.Has("image")) ReadImage(node.Object("image"), object, engine_);
    if (node.Has("text")) {
      UiTree::TextKey key;
      ReadText(node.Object("text"), object, key);
      if (key.object) tree_.textKeys_.push_back(std::move(key));
    }
    if (node.Has("button")) ReadButton(node.Object("button"), object);
    if (node.Has("slider")) ReadSlider(node.Object("slider"), object);
    if (node.Has("scroll")) ReadScroll(node.Object("scroll"), object);
    if (node.Has("children")) {
      // Run for its checks and to count "children" as read; the recursion below takes the raw
      // values, since Node makes its own entries with full paths.
      node.Objects("children", [&](std::size_t i, const nlohmann::json&) { return ChildLabel(path, i); });
      const nlohmann::json& children = value["children"];
      for (std::size_t i = 0; i < children.size(); ++i)
        Node(children[i], object, path, "children[" + std::to_string(i) + "]");
    }
    // Comes last, once every known field has been read; mistakes inside children are therefore
    // reported before an unknown field of this node.
    node.RejectUnread();
  }

  static std::string ChildLabel(const std::string& path, std::size_t i) {
    return "node " + path + "/children[" + std::to_string(i) + "]";
  }

  void ReadSlider(const JsonEntry& e, ObjectRef object) {
    auto& slider = object.AddComponent<ui::Slider>();
    if (e.Has("interactable")) slider.interactable = e.Bool("interactable");
    SliderLinks links{object, e, e.Has("fill") ? e.String("fill") : "", e.Has("handle") ? e.String("handle") : ""};
    // Read now, with the result dropped, so that RejectUnread accepts the field; LinkSliders reads
    // it again.
    if (e.Has("value")) e.Float("value");  // applied once the fill and handle exist
    e.RejectUnread();
    sliders_.push_back(std::move(links));
  }

  void ReadScroll(const JsonEntry& e, ObjectRef object) {
    auto& scroll = object.AddComponent<ui::ScrollView>();
    // What scrolls out of the view is hidden and untouchable, not drawn over the window's frame.
    object.GetComponent<ui::RectTransform>()->clipsChildren = true;
    if (e.Has("vertical")) scroll.vertical = e.Bool("vertical");
    // Read without a Has test because content is required, unlike a slider's fill and handle.
    ScrollLinks links{object, e, e.String("content")};
    e.RejectUnread();
    scrolls_.push_back(std::move(links));
  }

  // Resolves the scroll views as well as the sliders. Both parts of a slider are set before
  // SetValue is called.
  void LinkSliders() {
    for (const SliderLinks& links : sliders_) {
      auto* slider = links.slider.GetComponent<ui::Slider>();
      slider->fillRect = Linked(links.entry, "slider part", links.fill);
      slider->handleRect = Linked(links.entry, "slider part", links.handle);
      if (links.entry.Has("value")) slider->SetValue(links.entry.Float("value"));
    }
    for (const ScrollLinks& links : scrolls_) {
      // Linked returns a dead handle for an empty name, which suits a slider's optional part but
      // not a scroll view, so that case is refused first.
      if (links.content.empty()) links.entry.Fail("scroll content must name a node");
      links.scroll.GetComponent<ui::ScrollView>()->content = Linked(links.entry, "scroll content", links.content);
    }
  }

  // Searches the whole tree, so a link may point to a node in any branch, declared before or after
  // the widget. An empty name means no link and is not an error.
  ObjectRef Linked(const JsonEntry& entry, const char* what, const std::string& name) const {
    if (name.empty()) return {};
    const ObjectRef object = tree_.Find(name);
    if (!object) entry.Fail(std::string("unknown ") + what + " \"" + name + "\"");
    return object;
  }

  Engine& engine_;
  std::string file_;
  UiTree tree_;
  std::vector<SliderLinks> sliders_;
  std::vector<ScrollLinks> scrolls_;
};

// Uses a fresh builder for each call, so no names or links carry over between files. Besides
// appearing in messages, file supplies the atlas name.
UiTree BuildUiTree(Engine& engine, const nlohmann::json& document, const std::string& file) {
  return UiTreeBuilder(engine, file).Build(document);
}

UiTree LoadUiTree(Engine& engine, const std::string& path) { return BuildUiTree(engine, ReadJsonFile(path), path); }

}  // namespace vx::content
