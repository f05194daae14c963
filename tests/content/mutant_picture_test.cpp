// The thirty mutants drawn by the software rasteriser as the game shows them: on floor tiles, at
// the game's size for their level, standing a quarter block below the tile centre. The picture
// is written to /tmp/mutants.png for a person to judge; the test checks that every mutant shows
// up inside its own tile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/headless/software_rasterizer.h"
#include "content_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"

namespace vx::testing {
namespace {

constexpr int kColumns = 6, kRows = 5, kCellPixels = 120;
constexpr float kBlock = 2;  // world units per tile, as with the game's camera of half height 10

// The game's size factor of a level within its group of three.
float LevelFactor(int n) { return n % 3 == 0 ? 1.0f : 1.0f - float(3 - n % 3) / 10.0f; }

class MutantPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadedContent& content = RealContent();
    Scene& scene = content.engine.GetScene();
    content.engine.SetScreenSize(kColumns * kCellPixels, kRows * kCellPixels);
    camera_ = scene.CreateObject("PictureCamera");
    auto& camera = camera_.AddComponent<Camera>();
    camera.orthographicSize = kRows * kBlock / 2;
    camera.backgroundColor = content.game.bgColor;
    camera.SetPixelSize(kColumns * kCellPixels, kRows * kCellPixels);
    const float tileScale = kBlock * 0.95f;  // savedScale x 0.95 with one-unit tiles
    for (int i = 0; i < int(content.game.monsters.size()); ++i) {
      const int level = i + 1, row = i / kColumns, column = i % kColumns;
      const Vec2 centre{(float(column) - (kColumns - 1) * 0.5f) * kBlock, ((kRows - 1) * 0.5f - float(row)) * kBlock};
      const ObjectRef& tileTemplate = content.game.bgTiles[std::size_t(i) % content.game.bgTiles.size()];
      ObjectRef tile = scene.Instantiate(tileTemplate, {centre.x, centre.y, 20}, {});
      tile.SetLocalScale({tileScale, tileScale, 0});
      ObjectRef mutant = scene.Instantiate(content.game.monsters[i], {centre.x, centre.y - kBlock / 4, 0}, {});
      const float s = kBlock * 0.95f * 0.33f * LevelFactor(level);
      mutant.SetLocalScale({s, s, 0});
      placed_.push_back(tile);
      placed_.push_back(mutant);
      mutants_.push_back(mutant);
    }
  }
  void TearDown() override {
    Scene& scene = RealContent().engine.GetScene();
    for (ObjectRef o : placed_) scene.Destroy(o);
    scene.Destroy(camera_);
    RealContent().engine.Frame(1.0 / 60);
  }

  Image Render() {
    RenderList list;
    RealContent().engine.BuildRenderList(list);
    return SoftwareRasterizer().Render(list, RealContent().engine.Textures(), nullptr);
  }
  void ShowMutants(bool show) {
    for (ObjectRef m : mutants_) m.GetComponent<SpriteRenderer>()->enabled = show;
  }

  ObjectRef camera_;
  std::vector<ObjectRef> placed_, mutants_;
};

TEST_F(MutantPicture, EveryMutantStandsInsideItsTile) {
  ShowMutants(false);
  const Image tilesOnly = Render();
  ShowMutants(true);
  const Image picture = Render();
  std::string error;
  ASSERT_TRUE(WritePng(picture, "/tmp/mutants.png", &error)) << error;
  ASSERT_EQ(picture.width, kColumns * kCellPixels);
  ASSERT_EQ(picture.height, kRows * kCellPixels);

  for (int i = 0; i < int(mutants_.size()); ++i) {
    const int row = i / kColumns, column = i % kColumns;
    int changed = 0;
    for (int y = row * kCellPixels; y < (row + 1) * kCellPixels; ++y)
      for (int x = column * kCellPixels; x < (column + 1) * kCellPixels; ++x) {
        const std::size_t p = (std::size_t(y) * picture.width + x) * 4;
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff += std::abs(int(picture.rgba[p + c]) - int(tilesOnly.rgba[p + c]));
        changed += diff > 24;
      }
    const float share = float(changed) / float(kCellPixels * kCellPixels);
    EXPECT_GT(share, 0.15f) << "level " << i + 1 << " covers too little of its tile";
    EXPECT_LT(share, 0.8f) << "level " << i + 1 << " overflows its tile";
  }
}

}  // namespace
}  // namespace vx::testing
