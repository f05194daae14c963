/*
 * Builds a self-running scene in an Engine: a tiled field, three small creatures, a large one with
 * sparks, and a canvas with a title and a button. BuildDemoScene sets the sorting layers and the
 * camera, then runs the three builders, which record the main objects in DemoScene. From then on
 * the routine and tween systems keep the creatures moving, and clicks update the count and the
 * label. The click listener keeps the addresses of the Engine and the DemoScene, so both must stay
 * in place as long as the button can be clicked.
 */
#include "app/demo/demo_scene.h"

#include <memory>
#include <string>

#include "app/demo/demo_art.h"
#include "platform/anim/clip_player.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/routine/routine.h"
#include "platform/scene/camera.h"
#include "platform/tween/tween_system.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"

namespace vx::demo {

namespace {

constexpr int kColumns = 4, kRows = 5;
// Distance between tile centres; the tile sprites are 1.2 wide, which leaves a gap of 0.1.
constexpr float kTileStep = 1.3f;

// Registers the image as a texture and a sprite that spans all of it, with its pivot in the
// middle. The size is independent of the pixels: a 96-pixel blob is 1.1 wide. The name is moved
// only on the second use, because the texture needs it first.
const Sprite* AddSprite(Engine& engine, std::string name, Image image, Vec2 size) {
  const TextureId texture = engine.Textures().Add(std::move(image), name);
  return engine.Sprites().Add(Sprite{std::move(name), texture, {0, 0, 1, 1}, size, {0.5f, 0.5f}});
}

// Tile centre of (row, column); row 0 is the top row.
Vec3 TilePosition(int row, int column) {
  // Columns are centred on x = 0: column 0 lies at -1.5 * 1.3 = -1.95 and column 3 at 1.95. Rows
  // run down from y = 2.2 to 2.2 - 4 * 1.3 = -3.
  return {(column - (kColumns - 1) * 0.5f) * kTileStep, 2.2f - row * kTileStep, 0};
}

std::shared_ptr<const AnimationClip> CreatureClip(Engine& engine, const std::string& name, Color body) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  ClipSequence stay{"stay", {}, 6, true};
  // One value per frame, so the array and the loop bound must change together. The creature
  // flattens up to frame 2, is back in shape at frame 4 and stretches at frame 5; frame 3 also
  // blinks.
  const float squash[] = {0, 0.5f, 0.8f, 0.5f, 0, -0.3f};
  for (int i = 0; i < 6; ++i)
    stay.frames.push_back(AddSprite(engine, name + "_stay" + std::to_string(i),
                                    BlobImage(96, body, squash[i], i == 3), {1.1f, 1.1f}));
  clip->sequences.push_back(std::move(stay));
  return clip;
}

// Hops a creature from tile to tile for ever: a timed routine owned by the creature.
class Hopper : public BehaviourOf<Hopper> {
 public:
  // The tile last hopped to. Hop advances these before it uses them, so at the start they must
  // name the tile the creature stands on.
  int row = 0, column = 0;
  void Start() override { GetEngine().Routines().Start(*this, Hop()); }

 private:
  Routine Hop() {
    for (;;) {
      // Hands control back to the engine on each pass; without this wait the endless loop would
      // never return.
      co_await WaitSeconds{1.2};
      // Goes along a row and then down: (1, 3) is followed by (2, 0), and (4, 3) by (0, 0).
      column = (column + 1) % kColumns;
      if (column == 0) row = (row + 1) % kRows;
      // Adds the same offset as the first placement in BuildCreatures: a quarter unit up on the
      // tile, and one unit nearer to the camera, which stands at z = -10.
      GetEngine().Tweens().Jump(GetGameObject(), TilePosition(row, column) + Vec3{0, 0.25f, -1}, 0.8f, 1, 0.45);
    }
  }
};

// Punches its creature's scale now and then, as a merge would.
class Pulser : public BehaviourOf<Pulser> {
 public:
  void Start() override { Schedule(); }

 private:
  // A single delayed call that schedules the next one from its own callback, so the punches go on
  // as long as the creature lives.
  void Schedule() {
    const ObjectRef self = GetGameObject();
    GetEngine().Tweens().DelayedCall(1.5, [this, self] {
      // The call may come due after the creature is gone. The captured reference is tested before
      // this is used, and returning here without a new Schedule ends the chain.
      if (!self.Alive()) return;
      GetEngine().Tweens().PunchScale(self, {0.3f, 0.3f, 0}, 0.5, 6, 1);
      Schedule();
    }, false);
  }
};

void BuildField(Engine& engine, DemoScene& out) {
  const Sprite* light = AddSprite(engine, "tile_light", TileImage(128, {0.36f, 0.42f, 0.55f, 1}, {0.55f, 0.62f, 0.75f, 1}), {1.2f, 1.2f});
  const Sprite* dark = AddSprite(engine, "tile_dark", TileImage(128, {0.28f, 0.33f, 0.45f, 1}, {0.48f, 0.55f, 0.68f, 1}), {1.2f, 1.2f});
  out.field = engine.GetScene().CreateObject("field");
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      ObjectRef tile = engine.GetScene().CreateObject("tile", out.field);
      tile.SetPosition(TilePosition(r, c));
      auto& sr = tile.AddComponent<SpriteRenderer>();
      // A checkerboard: (0, 0) is light, (0, 1) and (1, 0) are dark.
      sr.sprite = (r + c) % 2 ? dark : light;
      sr.sortingLayerName = "Field";
    }
}

void BuildCreatures(Engine& engine, DemoScene& out) {
  out.creatures = engine.GetScene().CreateObject("creatures");
  const Color colours[] = {{0.95f, 0.55f, 0.25f, 1}, {0.4f, 0.85f, 0.45f, 1}, {0.55f, 0.5f, 0.95f, 1}};
  for (int i = 0; i < 3; ++i) {
    ObjectRef creature = engine.GetScene().CreateObject("creature" + std::to_string(i), out.creatures);
    // Creature i starts on tile (1 + i, i), so the three stand on a diagonal: (1, 0), (2, 1) and
    // (3, 2).
    creature.SetPosition(TilePosition(1 + i, i) + Vec3{0, 0.25f, -1});
    auto& sr = creature.AddComponent<SpriteRenderer>();
    sr.sortingLayerName = "Creatures";
    // The hopping creature passes over the tiles of the other two, so distinct orders settle which
    // one is drawn in front.
    sr.sortingOrder = i;
    auto& clip = creature.AddComponent<ClipPlayer>();
    clip.clip = CreatureClip(engine, "blob" + std::to_string(i), colours[i]);
    clip.SetSequence("stay");
    if (i == 0) {
      auto& hop = creature.AddComponent<Hopper>();
      // Repeats the start tile (1 + i, i) for i = 0; if the two differ, the first hop jumps from
      // the wrong place.
      hop.row = 1;
      hop.column = 0;
    } else {
      creature.AddComponent<Pulser>();
    }
  }
  // The big one at the top stands where the enemy will; it turns slowly and sparkles.
  ObjectRef boss = engine.GetScene().CreateObject("boss", out.creatures);
  // Above the top row of tiles, whose centres lie at y = 2.2.
  boss.SetPosition({0, 3.75f, -1});
  boss.SetLocalScale({1.3f, 1.3f, 1});
  auto& sr = boss.AddComponent<SpriteRenderer>();
  sr.sortingLayerName = "Creatures";
  auto& clip = boss.AddComponent<ClipPlayer>();
  clip.clip = CreatureClip(engine, "boss", {0.9f, 0.3f, 0.45f, 1});
  clip.SetSequence("stay");
  engine.Tweens().Rotate(boss, 20, 2.0).SetEase(Ease::InOutBack);
  auto& sparks = boss.AddComponent<ParticleSystem>();
  sparks.sprite = AddSprite(engine, "spark", SparkImage(32), {0.25f, 0.25f});
  sparks.sortingLayerName = "Effects";
  sparks.emissionRate = 12;
  sparks.lifetime = 1.2f;
  sparks.startSpeedMin = 0.6f;
  sparks.startSpeedMax = 1.4f;
  sparks.gravity = 0.8f;
  // Started after the settings, so that the first sparks already use them.
  sparks.Play();
}

void BuildCanvas(Engine& engine, DemoScene& out) {
  Scene& scene = engine.GetScene();
  ObjectRef canvas = scene.CreateObject("canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::RectTransform>();

  ObjectRef title = scene.CreateObject("title", canvas);
  auto& titleRect = title.AddComponent<ui::RectTransform>();
  titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1};
  titleRect.pivot = {0.5f, 1};
  titleRect.sizeDelta = {900, 140};
  title.SetLocalPosition({0, -40, 0});
  auto& titleText = title.AddComponent<ui::Text>();
  titleText.text = "Vexlorn";
  titleText.fontSize = 110;
  titleText.color = {1, 0.9f, 0.55f, 1};

  const Sprite* buttonSprite = AddSprite(engine, "button", TileImage(128, {0.9f, 0.45f, 0.2f, 1}, {1, 0.7f, 0.4f, 1}), {1, 1});
  out.button = scene.CreateObject("button", canvas);
  auto& buttonRect = out.button.AddComponent<ui::RectTransform>();
  buttonRect.anchorMin = buttonRect.anchorMax = {0.5f, 0};
  buttonRect.pivot = {0.5f, 0};
  buttonRect.sizeDelta = {640, 170};
  out.button.SetLocalPosition({0, 70, 0});
  auto& image = out.button.AddComponent<ui::Image>();
  image.sprite = buttonSprite;
  auto& button = out.button.AddComponent<ui::Button>();

  out.label = scene.CreateObject("label", out.button);
  auto& labelRect = out.label.AddComponent<ui::RectTransform>();
  labelRect.anchorMin = {0, 0};
  labelRect.anchorMax = {1, 1};
  // The anchors stretch the label over the button, which makes this size relative: 640 by 170 less
  // 40 and 30 leaves 600 by 140.
  labelRect.sizeDelta = {-40, -30};
  auto& label = out.label.AddComponent<ui::Text>();
  label.text = ClickLabel(0);
  label.autoSize = true;
  label.autoSizeMax = 80;
  label.color = Color::White();

  const ObjectRef labelObject = out.label;
  const ObjectRef buttonObject = out.button;
  // The listener runs long after this function has returned, so it copies object references and
  // plain pointers to the caller's record and engine.
  DemoScene* record = &out;
  Engine* e = &engine;
  button.AddClickListener([record, labelObject, buttonObject, e] {
    ++record->clicks;
    if (auto* text = labelObject.GetComponent<ui::Text>()) text->text = ClickLabel(record->clicks);
    // Ends a punch still in progress before the next one starts; otherwise quick clicks would have
    // two tweens working on one scale, the second starting from a half-punched size.
    e->Tweens().KillTweensOf(buttonObject, true);
    e->Tweens().PunchScale(buttonObject, {0.15f, 0.15f, 0}, 0.3, 6, 1);
  });
}

}  // namespace

// Gives "Tap me" for 0, "Clicked 1 time" for 1 and "Clicked 2 times" for 2; the first label and
// the click listener both use it, so their wording stays the same.
std::string ClickLabel(int clicks) {
  if (clicks == 0) return "Tap me";
  return "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

void BuildDemoScene(Engine& engine, DemoScene& out) {
  // Replaces the engine's layer list. The renderers and the particle system name their layers by
  // these strings, so a renamed layer has to change there too.
  engine.Layers() = SortingLayers({"Background", "Field", "Creatures", "Effects"});
  out.camera = engine.GetScene().CreateObject("camera");
  out.camera.SetPosition({0, 0, -10});
  auto& camera = out.camera.AddComponent<Camera>();
  // Half the height of the view: y from -5 to 5 is visible, which takes in the lowest tiles at -3
  // and the large creature at 3.75.
  camera.orthographicSize = 5;
  camera.backgroundColor = {0.12f, 0.1f, 0.18f, 1};
  BuildField(engine, out);
  BuildCreatures(engine, out);
  BuildCanvas(engine, out);
}

}  // namespace vx::demo
