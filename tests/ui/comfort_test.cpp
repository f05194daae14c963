// The comfort options in the booted game: the settings window's four toggles under real touches
// (each switches its option at once, shows it by a ticked or struck box, and is remembered at the
// next start); reduced motion and reduced flashing measured on a hit and a kill (the shakes, the
// hit flash) with the same play values; calmer boost effects; and the cues beyond colour seen in
// the drawn frame (lit and stunned tiles, an unaffordable price).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/software_rasterizer.h"
#include "core/calm_effects.h"
#include "core/char_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/comfort.h"
#include "platform/particles/particle_system.h"
#include "platform/render/render_list.h"
#include "platform/scene/camera.h"
#include "platform/widgets/rect_transform.h"
#include "ui/settings_window.h"
#include "ui/upgrades_ui.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

class ComfortTest : public UiTest {
 protected:
  SettingMenuWindow& Window() { return *ui().settingsMenu.GetComponent<SettingMenuWindow>(); }
  const Sprite* Icon(std::size_t option) { return Window().comfortToggles[option].icon->sprite; }
  ComfortOptions InTheFile() {
    Log quiet;
    quiet.SetEnabled(false);
    return ReadComfortOptions(session->Backend().files, quiet);
  }
  Image Render() {
    RenderList list;
    engine().BuildRenderList(list);
    return SoftwareRasterizer().Render(list, engine().Textures(), nullptr);
  }
  // Pixels of the square of half side `half` about a screen point (origin bottom-left) that
  // differ clearly between two pictures.
  static int Changed(const Image& a, const Image& b, Vec2 centre, int half) {
    int changed = 0;
    for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
      for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x) {
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
        const std::size_t at = (std::size_t(a.height - 1 - y) * std::size_t(a.width) + std::size_t(x)) * 4;
        const int d = std::abs(a.rgba[at] - b.rgba[at]) + std::abs(a.rgba[at + 1] - b.rgba[at + 1]) +
                      std::abs(a.rgba[at + 2] - b.rgba[at + 2]);
        changed += d > 60;
      }
    return changed;
  }
  Vec2 TileOnScreen(int r, int c) {
    const Vec3 p = engine().MainCamera()->WorldToScreenPoint(Slot(r, c).placeObj.Position());
    return {p.x, p.y};
  }
  int TileHalf() {
    const Camera& camera = *engine().MainCamera();
    const float unit = camera.WorldToScreenPoint({1, 0, 0}).x - camera.WorldToScreenPoint({0, 0, 0}).x;
    return int(0.45f * game().fieldBlockSize * unit);
  }
  // Sets the option on or off and lets the frame's behaviours show it.
  void Cues(bool on) {
    ComfortOptions options = engine().Comfort();
    options.colourCues = on;
    engine().SetComfort(options);
    for (PlaceObj* tile : scene().FindObjectsOfType<PlaceObj>()) tile->Update();
  }
  // The same moment drawn without the colour cues, then with them.
  std::pair<Image, Image> RenderWithoutAndWithCues() {
    Cues(false);
    Image without = Render();
    Cues(true);
    return {std::move(without), Render()};
  }
};

TEST_F(ComfortTest, EachToggleSwitchesItsOptionAtOnceShowsItByShapeAndIsRememberedAtTheNextStart) {
  ASSERT_TRUE(TapOn("settingsBtn"));
  ComfortOptions expected;
  for (std::size_t i = 0; i < kComfortOptions.size(); ++i) {
    const std::string name = kComfortOptions[i].name;
    SCOPED_TRACE(name);
    EXPECT_EQ(Icon(i), Window().check_sprites[1]) << "off at first";
    ClearRecords();
    ASSERT_TRUE(TapOn("settingsMenuComfort_" + name));
    expected.*kComfortOptions[i].flag = true;
    EXPECT_EQ(engine().Comfort(), expected) << "only this option changed";
    EXPECT_EQ(Icon(i), Window().check_sprites[0]);
    EXPECT_EQ(Played("click"), 1);
    EXPECT_EQ(InTheFile(), expected) << "kept at once";
  }
  EXPECT_EQ(engine().TextScale(), kLargerTextScale);

  // On and off differ by shape: the struck box's pixels are not the ticked one's recoloured.
  const auto alpha = [this](const Sprite* sprite) {
    const Image& image = engine().Textures().Get(sprite->texture);
    std::vector<bool> opaque;
    const int x0 = int(sprite->uv.x * float(image.width)), y0 = int(sprite->uv.y * float(image.height));
    const int w = int(sprite->uv.w * float(image.width)), h = int(sprite->uv.h * float(image.height));
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        opaque.push_back(image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3] > 128);
    return opaque;
  };
  const std::vector<bool> on = alpha(Window().check_sprites[0]), off = alpha(Window().check_sprites[1]);
  ASSERT_EQ(on.size(), off.size());
  int differ = 0;
  for (std::size_t p = 0; p < on.size(); ++p) differ += on[p] != off[p];
  EXPECT_GT(differ, int(on.size()) / 20);

  // The next start reads them; the window shows them; a tap switches one off again.
  app::SessionOptions options;
  options.files = session->Backend().files.Files();
  Boot(options);
  Quiet();
  EXPECT_EQ(engine().Comfort(), expected);
  ASSERT_TRUE(TapOn("settingsBtn"));
  for (std::size_t i = 0; i < kComfortOptions.size(); ++i) EXPECT_EQ(Icon(i), Window().check_sprites[0]);
  ASSERT_TRUE(TapOn("settingsMenuComfort_largerText"));
  expected.largerText = false;
  EXPECT_EQ(engine().Comfort(), expected);
  EXPECT_EQ(Icon(2), Window().check_sprites[1]);
  EXPECT_EQ(InTheFile(), expected);
  EXPECT_EQ(engine().TextScale(), 1);
}

// A hit and a kill: how far the enemy and the camera shake, how far the hit tint moves from the
// enemy's colour, and what the kill pays.
struct HitAndKill {
  float enemyShake = 0, cameraShake = 0, flash = 0;
  float hp = 0;
  std::int64_t coins = 0;
  int subLevel = 0;
};

TEST_F(ComfortTest, ReducedMotionCutsTheShakesAndReducedFlashingTheHitFlashWithTheSamePlay) {
  struct Case {
    const char* name;
    ComfortOptions options;
  };
  const Case cases[] = {
      {"off", {}}, {"reduce motion", {true, false, false, false}}, {"reduce flashing", {false, true, false, false}}};
  std::vector<HitAndKill> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot({});
    Quiet();
    engine().SetComfort(c.options);
    Step(300);  // the start's zoom and shake are over
    HitAndKill r;
    const ObjectRef enemy = game().enemyInst;
    ASSERT_TRUE(enemy.Alive());
    const ClipPlayer* clip = enemy.GetComponent<CharController>()->animClip;
    const ObjectRef camera = engine().MainCamera()->GetGameObject();
    const Vec3 cameraRest = camera.LocalPosition();
    const Color rest = game().enemyColor;
    const Vec2 at = game().basicEnemyPosition.xy();
    game().Damage(at, 1, false, false);
    for (int f = 0; f < 7; ++f) {
      Step();
      r.enemyShake = std::max(r.enemyShake, (enemy.Position() - game().enemyPosition).Length());
      const Color t = clip->tint;
      r.flash = std::max(r.flash, std::abs(t.r - rest.r) + std::abs(t.g - rest.g) + std::abs(t.b - rest.b));
    }
    r.hp = game().currectEnemyHp;
    game().Damage(at, game().currectEnemyHp + 1, false, false);
    for (int f = 0; f < 30; ++f) {
      Step();
      r.cameraShake = std::max(r.cameraShake, (camera.LocalPosition() - cameraRest).Length());
    }
    Step(240);
    r.coins = game().coins;
    r.subLevel = game().currectEnemySubLevel;
    seen.push_back(r);
  }
  const HitAndKill& off = seen[0];
  ASSERT_GT(off.enemyShake, 0.05f);
  ASSERT_GT(off.cameraShake, 0.05f);
  ASSERT_GT(off.flash, 0.1f);
  const HitAndKill& motion = seen[1];
  EXPECT_LE(motion.enemyShake, kReducedMotionScale * off.enemyShake * 1.01f);
  EXPECT_LE(motion.cameraShake, kReducedMotionScale * off.cameraShake * 1.01f);
  EXPECT_FLOAT_EQ(motion.flash, off.flash);
  const HitAndKill& flashing = seen[2];
  EXPECT_NEAR(flashing.flash, kCalmBrightness * off.flash, 0.01f);
  EXPECT_FLOAT_EQ(flashing.enemyShake, off.enemyShake);
  EXPECT_FLOAT_EQ(flashing.cameraShake, off.cameraShake);
  for (const HitAndKill& r : seen) {
    EXPECT_EQ(r.hp, off.hp);
    EXPECT_EQ(r.coins, off.coins);
    EXPECT_EQ(r.subLevel, off.subLevel);
  }
  EXPECT_GT(off.coins, 0) << "the kill paid";
}

TEST_F(ComfortTest, ReducedFlashingDimsAndSlowsTheBoostScreenEffect) {
  for (const bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "reduce flashing" : "off");
    engine().SetComfort({false, calm, false, false});
    game().ActivateBoost(true, "speed");
    ASSERT_TRUE(game().boostEffectObj.Alive());
    const std::vector<ParticleSystem*> systems = game().boostEffectObj.GetComponentsInChildren<ParticleSystem>(true);
    const std::vector<ParticleSystem*> designed = game().boostEffects[1].GetComponentsInChildren<ParticleSystem>(true);
    ASSERT_FALSE(systems.empty());
    ASSERT_EQ(systems.size(), designed.size());
    const float brightness = calm ? kCalmBrightness : 1.0f, pace = calm ? kCalmPace : 1.0f;
    for (std::size_t i = 0; i < systems.size(); ++i) {
      EXPECT_FLOAT_EQ(systems[i]->startColor.a, designed[i]->startColor.a * brightness);
      EXPECT_FLOAT_EQ(systems[i]->simulationSpeed, designed[i]->simulationSpeed * pace);
    }
    const std::vector<ClipPlayer*> glows = game().boostEffectObj.GetComponentsInChildren<ClipPlayer>(true);
    const std::vector<ClipPlayer*> designedGlows = game().boostEffects[1].GetComponentsInChildren<ClipPlayer>(true);
    ASSERT_EQ(glows.size(), designedGlows.size());
    for (std::size_t i = 0; i < glows.size(); ++i)
      EXPECT_FLOAT_EQ(glows[i]->tint.a, designedGlows[i]->tint.a * brightness);
    game().ActivateBoost(false, "speed");
  }
}

TEST_F(ComfortTest, CuesBeyondColourFrameLitTilesHatchStunnedOnesAndStrikeUnaffordablePrices) {
  Put(1, 1, 3);
  Put(3, 2, 3);
  Step(30);
  const int half = TileHalf();
  // A finger holds the mutant of (1, 1): the tile of its partner is lit.
  session->Backend().input.Drag(session->SlotScreenPosition({1, 1}), session->SlotScreenPosition({2, 0}), 8);
  Step(3);
  const auto [plain, cued] = RenderWithoutAndWithCues();
  EXPECT_GT(Changed(plain, cued, TileOnScreen(3, 2), half), half * 4) << "the lit tile is framed";
  EXPECT_EQ(Changed(plain, cued, TileOnScreen(4, 0), half), 0) << "an unlit tile is as it was";
  Step(10);  // the finger is up

  Mutant(3, 2)->Stun(true);
  Step(2);
  const auto [awake, stunned] = RenderWithoutAndWithCues();
  EXPECT_GT(Changed(awake, stunned, TileOnScreen(3, 2), half), half * 4) << "the stunned tile is hatched";
  EXPECT_EQ(Changed(awake, stunned, TileOnScreen(0, 3), half), 0);
  Mutant(3, 2)->Stun(false);
  Step();
  EXPECT_FALSE(Slot(3, 2).stunObj.Alive());

  // A price the coins cannot pay is struck through; one they can is not.
  game().coins = 0;
  ui().ShowScreen("upgrades");
  Step(2);
  UpgradesUi* window = scene().Find("upgrades").GetComponent<UpgradesUi>();
  ASSERT_NE(window, nullptr);
  for (const bool cues : {false, true}) {
    Cues(cues);
    window->Init();
    for (const UpgradesItemUi* row : window->items) {
      if (!row->btn->GetGameObject().ActiveInHierarchy()) continue;
      EXPECT_EQ(row->shortCue.ActiveInHierarchy(), cues && !row->btn->interactable) << row->id;
    }
  }
  game().coins = 1'000'000'000;
  window->Init();
  for (const UpgradesItemUi* row : window->items) EXPECT_FALSE(row->shortCue.ActiveSelf()) << row->id;
}

}  // namespace
}  // namespace vx::testing
