/*
 * Makes the two stage pictures in two phases. Preparing reads the sheet and obtains a packed atlas
 * without needing an engine; installing registers that atlas with an engine and builds one
 * template per picture in Game. The picture names from the sheet link the phases: they key the
 * sprites in the atlas and are looked up again on installing.
 */
#include "content/stage/stage_content.h"

#include "content/stage/stage_art.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace vx {

namespace {

constexpr int kBackdropOrder = 0, kPodiumOrder = 1;

ObjectRef BuildPicture(Scene& scene, const std::string& name, const Sprite* sprite, const std::string& layer,
                       int order) {
  const ObjectRef picture = scene.CreateTemplate(name);
  auto& sr = picture.AddComponent<SpriteRenderer>();
  sr.sprite = sprite;
  sr.color = Color::White();
  sr.sortingLayerName = layer;
  sr.sortingOrder = order;
  return picture;
}

}  // namespace

std::shared_ptr<const StageContent> PrepareStageContent(const std::string& assetsDir, const std::string& artCacheDir) {
  auto prepared = std::make_shared<StageContent>();
  prepared->file = assetsDir + "/scene/stage.json";
  // Must come before the atlas, whose drawing callback reads the sheet. A malformed file therefore
  // throws even when cached pictures exist.
  prepared->sheet = content::ReadStageSheet(prepared->file);
  prepared->atlas = content::PrepareContentAtlas(
      {artCacheDir, "stage", {prepared->file}},
      [&] {
        const content::StageBackdropEntry& backdrop = prepared->sheet.backdrop;
        const content::PodiumEntry& podium = prepared->sheet.podium;
        content::AtlasBuilder atlas(1024);
        // The centre pivot matches the backdrop's coordinates, which DrawStageBackdrop measures
        // from the picture's middle.
        atlas.Add(backdrop.name, content::DrawStageBackdrop(backdrop), backdrop.size, {0.5f, 0.5f});
        atlas.Add(podium.name, content::DrawPodium(podium), podium.size, podium.pivot);
        return atlas.Pack();
      },
      prepared->origin);
  return prepared;
}

void InstallStageContent(Engine& engine, Game& game, const StageContent& prepared) {
  const content::StageSheet& sheet = prepared.sheet;
  // Checked before the atlas is installed, so that a missing layer changes neither the engine nor
  // game.
  if (!engine.Layers().Contains(sheet.layer))
    throw ContentError(prepared.file + ": layer \"" + sheet.layer + "\" is not a sorting layer of the scene");
  const auto sprites =
      content::InstallContentAtlas(engine, prepared.atlas, prepared.origin, "stage_atlas", "stage content");
  Scene& scene = engine.GetScene();
  game.presentationBg =
      BuildPicture(scene, sheet.backdrop.name, sprites.at(sheet.backdrop.name), sheet.layer, kBackdropOrder);
  game.presentationBg_podium =
      BuildPicture(scene, sheet.podium.name, sprites.at(sheet.podium.name), sheet.layer, kPodiumOrder);
}

}  // namespace vx
