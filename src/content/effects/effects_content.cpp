#include "content/effects/effects_content.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "combat/simple_bullet.h"
#include "content/effects/effects_art.h"
#include "content/effects/effects_prepared.h"
#include "content/effects/effects_text_echo.h"
#include "content/kit/burst_template.h"
#include "content/kit/content_atlas.h"
#include "content/kit/replay_particles_on_enable.h"
#include "content/mutants/mutant_sheet.h"
#include "core/char_controller.h"
#include "core/game.h"
#include "platform/anim/clip_player.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/text.h"

namespace vx {

namespace {

using content::AtlasBuilder;
using content::BurstEffect;
using content::BurstRelease;
using content::EffectSprite;
using content::EffectsSheet;
using content::MarkerEntry;
using SpriteMap = std::unordered_map<std::string, const Sprite*>;

constexpr Vec2 kCentrePivot{0.5f, 0.5f};
constexpr EffectSprite kEffectSprites[] = {EffectSprite::Glow,  EffectSprite::Star, EffectSprite::Shard,
                                           EffectSprite::Smoke, EffectSprite::Ring, EffectSprite::Bolt};
// The hit number's label shows this until the game sets the amount.
constexpr float kLabelFontSize = 5;
// Within the number's sorting group: the shadow under the outline under the label.
constexpr int kLabelOrder = 0;
// Copies of the label in a ring around it, dark, for an outline that reads over any creature.
constexpr int kOutlineCopies = 8;
// The banner's text: over the band (which sits a little above the tails), inside its box, a
// share of the banner's size; drawn over the ribbon with its echoes between.
constexpr float kBannerTextRise = 0.06f;
constexpr Vec2 kBannerTextBox{0.7f, 0.58f};
constexpr int kBannerTextOrder = 3;
// A projectile's trail draws under its picture, which has order 0 on the same layer.
constexpr int kTrailOrder = -8;

// Picture names carry a prefix of their own: the sprite store is shared with the other content.
std::string PictureName(const std::string& name) { return "Fx_" + name; }
std::string FrameName(const std::string& name, int frame) { return PictureName(name + "_" + std::to_string(frame)); }

std::string SpriteName(EffectSprite sprite) {
  static constexpr const char* kNames[] = {"glow", "star", "shard", "smoke", "ring", "bolt"};
  return PictureName(std::string("spark_") + kNames[static_cast<int>(sprite)]);
}

// ---- drawing -------------------------------------------------------------------------------------

void DrawPickups(const EffectsSheet& sheet, AtlasBuilder& atlas) {
  const content::CoinEntry& coin = sheet.coin;
  for (int i = 0; i < coin.faces; ++i)
    atlas.Add(FrameName(coin.name, i), content::DrawCoin(coin, content::CoinTurn(coin, i)), {coin.size, coin.size},
              kCentrePivot);
  atlas.Add(PictureName(sheet.crystal.name), content::DrawCrystal(sheet.crystal),
            {sheet.crystal.size, sheet.crystal.size}, kCentrePivot);
  atlas.Add(PictureName(sheet.key.name), content::DrawKey(sheet.key), {sheet.key.size, sheet.key.size}, kCentrePivot);
}

template <class DrawFrame>
void DrawMarker(const MarkerEntry& marker, Vec2 pivot, AtlasBuilder& atlas, DrawFrame draw) {
  for (int f = 0; f < marker.frames; ++f)
    atlas.Add(FrameName(marker.name, f), draw(marker, f), {marker.size, marker.size}, pivot);
}

void DrawEffects(const EffectsSheet& sheet, AtlasBuilder& atlas) {
  for (EffectSprite sprite : kEffectSprites)
    atlas.Add(SpriteName(sprite), content::DrawEffectSprite(sprite), {sheet.sparkSize, sheet.sparkSize}, kCentrePivot);
  atlas.Add(PictureName(sheet.bossLost.name), content::DrawBanner(sheet.bossLost), sheet.bossLost.size, kCentrePivot);
  DrawMarker(sheet.stun, kCentrePivot, atlas, content::DrawStunFrame);
  DrawMarker(sheet.hand, content::HandPivot(), atlas, content::DrawHandFrame);
}

// ---- templates -----------------------------------------------------------------------------------

SpriteRenderer& AddRenderer(ObjectRef object, const Sprite* sprite, const std::string& layer, int order = 0) {
  auto& sr = object.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  sr.color = Color::White();
  return sr;
}

ObjectRef BuildPickup(Scene& scene, const std::string& name, const Sprite* sprite, const std::string& layer) {
  const ObjectRef pickup = scene.CreateTemplate(name);
  AddRenderer(pickup, sprite, layer);
  return pickup;
}

ui::Text& AddLabel(ObjectRef object, const std::string& layer, int order) {
  auto& text = object.AddComponent<ui::Text>();
  text.text = "0";
  text.fontSize = kLabelFontSize;
  text.align = TextAlign::Center;
  text.valign = TextVAlign::Middle;
  text.sortingLayerName = layer;
  text.sortingOrder = order;
  return text;
}

void AddEcho(Scene& scene, ObjectRef label, const char* name, const std::string& layer, int order, Vec2 offset,
             std::optional<Color> color) {
  const ObjectRef echo = scene.CreateObject(name, label);
  AddLabel(echo, layer, order);
  // A boxed label's echoes get the same box, so that they fit their text to the same size.
  if (const auto* box = label.GetComponent<ui::RectTransform>()) {
    auto& same = echo.AddComponent<ui::RectTransform>();
    same.sizeDelta = box->sizeDelta;
    same.pivot = box->pivot;
  }
  auto& repeat = echo.AddComponent<content::TextEcho>();
  repeat.followColor = !color;
  if (color) repeat.color = *color;
  repeat.offset = offset;
}

// The label's faux-bold double over it, the ring of dark copies under it and the drop shadow under those.
void AddEchoes(Scene& scene, ObjectRef label, const std::string& layer, int order,
               const content::HitNumberEntry& style) {
  if (style.bold > 0) AddEcho(scene, label, "Bold", layer, order, {style.bold, 0}, std::nullopt);
  if (style.outline.a > 0 && style.outlineWidth > 0)
    for (int i = 0; i < kOutlineCopies; ++i) {
      const float angle = float(i) * 2 * std::numbers::pi_v<float> / kOutlineCopies;
      const Vec2 offset{style.outlineWidth * std::cos(angle), style.outlineWidth * std::sin(angle)};
      AddEcho(scene, label, "Outline", layer, order - 1, offset, style.outline);
    }
  if (style.shadow.a > 0) AddEcho(scene, label, "Shadow", layer, order - 2, style.shadowOffset, style.shadow);
}

ObjectRef BuildHitNumber(Scene& scene, const content::HitNumberEntry& entry, const std::string& layer) {
  const ObjectRef number = scene.CreateTemplate(entry.name);
  // One sorting unit: a number that lands on another covers it whole, outline and all, instead of
  // every outline going under every label.
  auto& group = number.AddComponent<SortingGroup>();
  group.sortingLayerName = layer;
  group.sortingOrder = entry.order;
  // The label sits on a child scaled down, so that the game's font sizes (5 to 13) read as world
  // units of a tenth or so and the game stays free to scale the number itself. It is the first
  // text of the tree, the one the game sets; its echoes below it follow it.
  const ObjectRef label = scene.CreateObject("Label", number);
  label.SetLocalScale({entry.textScale, entry.textScale, 1});
  AddLabel(label, layer, kLabelOrder).color = entry.color;
  AddEchoes(scene, label, layer, kLabelOrder, entry);
  return number;
}

// The lost fight's banner: the ribbon with the game's text over it, in the hit numbers' outline.
ObjectRef BuildBanner(Scene& scene, const content::BannerEntry& entry, const content::HitNumberEntry& style,
                      const Sprite* ribbon, const std::string& layer) {
  const ObjectRef banner = scene.CreateTemplate(entry.name);
  auto& group = banner.AddComponent<SortingGroup>();
  group.sortingLayerName = layer;
  group.sortingOrder = entry.order;
  AddRenderer(scene.CreateObject("Ribbon", banner), ribbon, layer, 0);
  const ObjectRef label = scene.CreateObject("Label", banner);
  label.SetLocalPosition({0, kBannerTextRise * entry.size.y, 0});
  label.AddComponent<ui::RectTransform>().sizeDelta = {kBannerTextBox.x * entry.size.x,
                                                       kBannerTextBox.y * entry.size.y};
  ui::Text& text = AddLabel(label, layer, kBannerTextOrder);
  text.text.clear();
  text.color = entry.text;
  text.fontSize = entry.fontSize;
  text.autoSize = true;
  text.autoSizeMin = entry.fontSize / 2, text.autoSizeMax = entry.fontSize;
  AddEchoes(scene, label, layer, kBannerTextOrder, style);
  return banner;
}

ObjectRef BuildBurst(Scene& scene, const BurstEffect& e, const SpriteMap& sprites, const std::string& layer,
                     BurstRelease release) {
  const auto picture = [&](EffectSprite sprite) { return sprites.at(SpriteName(sprite)); };
  return content::BuildBurstTemplate(scene, e, picture, layer, release);
}

std::vector<ObjectRef> BuildBursts(Scene& scene, const std::vector<BurstEffect>& effects, const SpriteMap& sprites,
                                   const std::string& layer, BurstRelease release) {
  std::vector<ObjectRef> out;
  for (const BurstEffect& e : effects) out.push_back(BuildBurst(scene, e, sprites, layer, release));
  return out;
}

// A looping picture sequence on a renderer: the clip player shows its first frame at once.
ObjectRef BuildMarker(Scene& scene, const MarkerEntry& marker, const std::string& sequence, const SpriteMap& sprites,
                      const std::string& layer) {
  const ObjectRef object = scene.CreateTemplate(marker.name);
  AddRenderer(object, nullptr, layer, marker.order);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = marker.name;
  ClipSequence frames{sequence, {}, marker.fps, true};
  for (int f = 0; f < marker.frames; ++f) frames.frames.push_back(sprites.at(FrameName(marker.name, f)));
  clip->sequences.push_back(std::move(frames));
  auto& player = object.AddComponent<ClipPlayer>();
  player.clip = std::move(clip);
  player.SetSequence(sequence);
  return object;
}

// The window particles: a template that plays as soon as its clone runs and loops until the game
// winds it down; nothing releases it.
ObjectRef BuildWindow(Scene& scene, const content::WindowEffectEntry& window, const SpriteMap& sprites,
                      const std::string& layer) {
  const ObjectRef root = scene.CreateTemplate(window.name);
  const auto picture = [&](EffectSprite sprite) { return sprites.at(SpriteName(sprite)); };
  content::AddParticleSystems(scene, root, window.systems, picture, layer, 0);
  return root;
}

// Every mutant's projectile template gets the trail of its family as children under its picture;
// a projectile taken from its pool again starts a fresh trail where it is thrown from.
void AddTrails(Scene& scene, const Game& game, const std::vector<content::TrailFamily>& trails,
               const SpriteMap& sprites, const std::string& layer) {
  const auto picture = [&](EffectSprite sprite) { return sprites.at(SpriteName(sprite)); };
  for (const ObjectRef& mutant : game.monsters) {
    const auto* controller = mutant.GetComponent<CharController>();
    const ObjectRef bullet = controller ? controller->bullet : ObjectRef{};
    const auto* simple = bullet.GetComponent<SimpleBullet>();
    if (!simple || bullet.GetComponent<content::ReplayParticlesOnEnable>()) continue;  // none, or done
    const auto trail = std::find_if(trails.begin(), trails.end(),
                                    [&](const content::TrailFamily& t) { return t.type == simple->impactType; });
    if (trail == trails.end()) continue;
    content::AddParticleSystems(scene, bullet, trail->systems, picture, layer, kTrailOrder);
    bullet.AddComponent<content::ReplayParticlesOnEnable>();
  }
}

void RequireLayers(const EffectsContent& prepared, const SortingLayers& layers) {
  const content::EffectLayers& wanted = prepared.sheet.layers;
  const std::pair<const char*, const std::string*> named[] = {
      {"pickups", &wanted.pickups}, {"hitNumber", &wanted.hitNumber}, {"effects", &wanted.effects},
      {"stun", &wanted.stun},       {"hand", &wanted.hand},           {"window", &wanted.window}};
  for (const auto& [key, layer] : named)
    if (!layers.Contains(*layer))
      throw ContentError(prepared.file + ": layers: \"" + key + "\" names layer \"" + *layer +
                         "\", which the scene does not have");
}

}  // namespace

std::shared_ptr<const EffectsContent> PrepareEffectsContent(const std::string& assetsDir,
                                                            const std::string& artCacheDir) {
  auto prepared = std::make_shared<EffectsContent>();
  prepared->file = assetsDir + "/scene/effects.json";
  // The impact families take the projectiles' names and colours.
  const std::string mutantsFile = assetsDir + "/scene/mutants.json";
  const content::MutantSheet mutants = content::ReadMutantSheet(mutantsFile);
  prepared->sheet = content::ReadEffectsSheet(prepared->file, mutants.bullets);
  const content::AtlasCacheSlot slot{artCacheDir, "effects", {prepared->file, mutantsFile}};
  prepared->atlas = content::PrepareContentAtlas(slot, [&] {
    AtlasBuilder atlas(1024);
    DrawPickups(prepared->sheet, atlas);
    DrawEffects(prepared->sheet, atlas);
    return atlas.Pack();
  }, prepared->origin);
  return prepared;
}

void InstallEffectsContent(Engine& engine, Game& game, const EffectsContent& prepared) {
  const EffectsSheet& sheet = prepared.sheet;
  // Checked before anything is installed, so a bad layer name leaves the engine as it was.
  RequireLayers(prepared, engine.Layers());
  const SpriteMap sprites = content::InstallContentAtlas(engine, prepared.atlas, prepared.origin,
                                                         "effects_atlas", "effects content");
  Scene& scene = engine.GetScene();
  const content::EffectLayers& layers = sheet.layers;

  game.coinObjSprites.clear();
  for (int i = 0; i < sheet.coin.faces; ++i) game.coinObjSprites.push_back(sprites.at(FrameName(sheet.coin.name, i)));
  game.coinObj = BuildPickup(scene, sheet.coin.name, game.coinObjSprites.front(), layers.pickups);
  game.cryObj = BuildPickup(scene, sheet.crystal.name, sprites.at(PictureName(sheet.crystal.name)), layers.pickups);
  game.keysObj = BuildPickup(scene, sheet.key.name, sprites.at(PictureName(sheet.key.name)), layers.pickups);
  game.hitNum = BuildHitNumber(scene, sheet.hitNumber, layers.hitNumber);

  game.bulletImpactEffects.clear();
  for (const content::ImpactFamily& family : sheet.impacts)
    game.bulletImpactEffects.push_back(
        {family.type, BuildBursts(scene, family.variants, sprites, layers.effects, BurstRelease::ToPool)});
  game.skillImpactEffects = BuildBursts(scene, sheet.skills, sprites, layers.effects, BurstRelease::Destroy);
  game.dieEffects = BuildBursts(scene, sheet.die, sprites, layers.effects, BurstRelease::ToPool);
  game.bossDieEffects = BuildBursts(scene, sheet.bossDie, sprites, layers.effects, BurstRelease::ToPool);
  game.takeDropEffect = BuildBurst(scene, sheet.takeDrop, sprites, layers.effects, BurstRelease::Destroy);
  game.bossLostBanner =
      BuildBanner(scene, sheet.bossLost, sheet.hitNumber, sprites.at(PictureName(sheet.bossLost.name)), layers.effects);
  game.stunEffect = BuildMarker(scene, sheet.stun, "spin", sprites, layers.stun);
  game.tutorialHand = BuildMarker(scene, sheet.hand, "tap", sprites, layers.hand);
  game.bgWindowPt = BuildWindow(scene, sheet.window, sprites, layers.window);
  AddTrails(scene, game, sheet.trails, sprites, layers.effects);
}

void LoadEffectsContent(Engine& engine, Game& game, const std::string& assetsDir) {
  InstallEffectsContent(engine, game, *PrepareEffectsContent(assetsDir));
}

}  // namespace vx
