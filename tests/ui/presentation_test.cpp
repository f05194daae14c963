// The bestiary and the creature presentations in the booted game, driven through the HUD's own
// buttons: which creature the bestiary shows, in colour or as a silhouette, with which arrows; the
// stage, the camera and the HUD while it is open and after it closes; a boost suspended and
// resumed; the tutorial moved on; and the picture the software rasteriser draws of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/software_rasterizer.h"
#include "core/char_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/render/render_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "ui/boss_panels.h"
#include "ui/common_ui_window.h"
#include "ui/cooldown_button.h"
#include "ui_fixture.h"

namespace vx::testing {
namespace {

constexpr int kFramesPerSecond = 60;

// Opens and reads the presentations of the booted game. The accessors look everything up anew at
// each call, since paging and closing replace or destroy the creature; a test that needs the old
// one keeps its own ObjectRef.
class PresentationTest : public UiTest {
 protected:
  // Clicks a HUD button as a finger could: it must be shown and interactable.
  void Press(const std::string& name) {
    // An ASSERT here ends only Press, not the test that called it. A caller that must not go on
    // after a failed press wraps the call in ASSERT_NO_FATAL_FAILURE, as the bestiary's table
    // does.
    auto* button = scene().Find(name).GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->AcceptsTouches()) << name << " cannot be pressed now";
    button->Click();
  }
  // Turns seconds into frames of 1/60 s: 1.3 s is 78 steps. Rounding, where a plain cast would cut
  // off, keeps a product just below a whole number from losing a frame.
  void Wait(double seconds) { Step(int(std::lround(seconds * kFramesPerSecond))); }

  CharController* Shown() { return game().presentationObj.GetComponent<CharController>(); }
  // An unmet creature has its clip player's tint at exactly black. The result is also false with
  // no creature or no clip, so a test has to check Shown() for null first if false is to mean
  // colour.
  bool Silhouette() {
    const CharController* shown = Shown();
    return shown && shown->animClip && shown->animClip->tint == Color::Black();
  }
  BossPresentationUi& Bestiary() { return *ui().mutantPresentation.GetComponent<BossPresentationUi>(); }
  bool Pressable(ObjectRef arrow) { return arrow.GetComponent<ui::Button>()->AcceptsTouches(); }
  Camera& Cam() { return *game()._cam; }
  ObjectRef CameraObject() { return Cam().GetGameObject(); }
  // The HUD as play shows it.
  void RevealHud() {
    for (ObjectRef group : {ui().top, ui().bot, ui().hpUi, ui().spawnUi, ui().buttonsUi, ui().bestiaryBtn})
      group.SetActive(true);
  }
};

TEST_F(PresentationTest, TheBestiaryShowsMetCreaturesInColourAndTheOthersAsSilhouettes) {
  // What the panel shows after the presses.
  struct Shows {
    bool enemy;
    int level;
    bool silhouette, left, right;
    const char* name;
  };
  struct Case {
    const char* what;
    std::function<void(Game&)> setUp;
    std::vector<std::string> presses;
    Shows shows;
  };
  const auto atEnemyLevel5 = [](Game& g) {
    g.currectEnemyLevel = 5;
    g.ShowMutantPresentation(false, 1);
  };
  const auto withBestMutant7 = [](Game& g) {
    g.newOne_currectSpawnLevel = 7;
    g.ShowMutantPresentation(true, 3);
  };
  // An enemy is met below currectEnemyLevel, and at that level once forceShowBossFightBtn is set:
  // at level 5 the tab opens on 4, or on 5 with the fight open. At level 1 there is no earlier
  // boss, so 1 itself is shown, unmet. A mutant is met up to newOne_currectSpawnLevel. The left
  // arrow stops at 1 and the right one at the last template, 30, to which 99 is cut down.
  const Case cases[] = {
      {"the first opening at enemy level 1: its boss, not fought yet",
       [](Game& g) {
         g.currectEnemyLevel = 1;
         g.currentShowingPresentationIndex = -1;
       },
       {"bestiaryBtn"},
       {true, 1, true, false, true, "#1 Cap King"}},
      {"enemy level 5 before its fight: the enemies tab shows the boss beaten last",
       atEnemyLevel5,
       {"mutantPresentation_enemyBtn"},
       {true, 4, false, true, true, "#4 Stone Titan"}},
      {"enemy level 5 before its fight: the next arrow shows its boss unmet",
       atEnemyLevel5,
       {"mutantPresentation_enemyBtn", "mutantPresentation_rightBt"},
       {true, 5, true, true, true, "#5 Mega Bot"}},
      {"enemy level 5 with its fight open: the enemies tab shows that boss, met",
       [&](Game& g) {
         atEnemyLevel5(g);
         g.forceShowBossFightBtn = true;
       },
       {"mutantPresentation_enemyBtn"},
       {true, 5, false, true, true, "#5 Mega Bot"}},
      {"best mutant 7: the mutants tab shows it",
       withBestMutant7,
       {"mutantPresentation_ourBtn"},
       {false, 7, false, true, true, "#7 Horn Pup"}},
      {"best mutant 7: the next arrow shows level 8 unmet",
       withBestMutant7,
       {"mutantPresentation_ourBtn", "mutantPresentation_rightBt"},
       {false, 8, true, true, true, "#8 Blood Ram"}},
      {"a level past the last template shows the last, with no way further",
       [](Game& g) { g.ShowMutantPresentation(false, 99); },
       {},
       {false, 30, true, true, false, "#30 Phantom Flame"}},
      {"the previous arrow back to level 1 leaves no way further back",
       [](Game& g) { g.ShowMutantPresentation(false, 2); },
       {"mutantPresentation_leftBt"},
       {false, 1, false, false, true, "#1 Goo Sprout"}},
  };
  RevealHud();
  for (const Case& c : cases) {
    // Undoes what an earlier case set, so that each setUp names only what differs. The remembered
    // page is not reset here, which is why the cases open at a level of their own or set it to -1.
    game().EndPresentation();
    game().currectEnemyLevel = 1;
    game().newOne_currectSpawnLevel = 1;
    game().forceShowBossFightBtn = false;
    c.setUp(game());
    for (const std::string& name : c.presses) ASSERT_NO_FATAL_FAILURE(Press(name)) << c.what;
    Step();
    EXPECT_TRUE(ui().mutantPresentation.ActiveSelf()) << c.what;
    const Shows& shows = c.shows;
    EXPECT_EQ(game().currentShowingenemies, shows.enemy) << c.what;
    EXPECT_EQ(game().currentShowingPresentationIndex, shows.level) << c.what;
    // Has to come before the checks that follow: the next one dereferences the creature, and
    // Silhouette() would answer false for none.
    ASSERT_NE(Shown(), nullptr) << c.what;
    EXPECT_EQ(Shown()->lvl, shows.level) << c.what << ": the creature on the stage";
    EXPECT_EQ(Silhouette(), shows.silhouette) << c.what;
    EXPECT_EQ(Pressable(Bestiary().leftBt), shows.left) << c.what;
    EXPECT_EQ(Pressable(Bestiary().rightBt), shows.right) << c.what;
    EXPECT_EQ(Bestiary().BossNameTxt->text, shows.name) << c.what;
    EXPECT_EQ(Bestiary().title_txt->text, "Bestiary") << c.what;
  }
}

TEST_F(PresentationTest, TheBestiaryOpensOnTheStageAndClosingRestoresCameraAndHud) {
  RevealHud();
  ui().AddNewOnBestiary(true);
  game().currectEnemyLevel = 3;
  // With -1 there is no page to return to, so the opening picks one from the enemy level: 3 - 1 =
  // 2.
  game().currentShowingPresentationIndex = -1;
  const Vec3 home{game()._camtransformposition.x, game()._camtransformposition.y, 0};
  Press("bestiaryBtn");

  EXPECT_TRUE(game().showingPresentation);
  EXPECT_FALSE(ui().allMobsBtnNewOne.ActiveSelf()) << "opening clears the badge";
  for (ObjectRef shown : {ui().top, ui().bot, ui().mutantPresentation}) EXPECT_TRUE(shown.ActiveSelf()) << shown.Name();
  for (ObjectRef hidden : {ui().hpUi, ui().spawnUi, ui().buttonsUi, ui().bestiaryBtn})
    EXPECT_FALSE(hidden.ActiveSelf()) << hidden.Name();
  EXPECT_EQ(game().currentShowingPresentationIndex, 2) << "the boss beaten last";
  // The stage: backdrop, podium and creature on the presentation layer, in that order.
  const ObjectRef backdrop = game().presentationBgObj;
  ASSERT_TRUE(backdrop.Alive());
  ASSERT_TRUE(game().presentationBg_podiumObj.Alive());
  EXPECT_EQ(backdrop.GetComponent<SpriteRenderer>()->sortingLayerName, "Presentation");
  EXPECT_EQ(backdrop.GetComponent<SpriteRenderer>()->sortingOrder, 0);
  EXPECT_EQ(game().presentationBg_podiumObj.GetComponent<SpriteRenderer>()->sortingOrder, 1);
  const auto* group = game().presentationObj.GetComponent<SortingGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->enabled);
  EXPECT_EQ(group->sortingLayerName, "Presentation");
  EXPECT_EQ(group->sortingOrder, 2);
  EXPECT_FALSE(Shown()->touchable);
  const float s = game().savedScale;
  EXPECT_EQ(game().presentationObj.LocalScale(), (Vec3{-s, s, 0})) << "large and mirrored";
  EXPECT_NEAR(game().presentationObj.Position().y, game().basicEnemyPosition.y - 7 + Shown()->moveY, 1e-4)
      << "standing on the podium";
  // The opening zoom: from 9 back to 10 over 2.6 s.
  EXPECT_FLOAT_EQ(Cam().orthographicSize, 9);
  // 78 frames are half of the 2.6 s, where the check asks only for movement, whatever the easing.
  // The next 1.4 s bring the total to 2.7 s, just past the end.
  Wait(1.3);
  EXPECT_GT(Cam().orthographicSize, 9);
  Wait(1.4);
  EXPECT_NEAR(Cam().orthographicSize, Game::kPlayCameraSize, 1e-4);

  // Paging replaces the creature and keeps the stage.
  const ObjectRef first = game().presentationObj;
  Press("mutantPresentation_rightBt");
  EXPECT_FALSE(first.Alive());
  EXPECT_TRUE(game().presentationObj.Alive());
  EXPECT_EQ(game().presentationBgObj, backdrop);

  // A camera moved meanwhile (the boss intro tilts and moves it) comes home.
  CameraObject().SetPosition({1, 5, 0});
  CameraObject().SetEulerAngles({0, 0, 20});
  Press("mutantPresentation_close");
  EXPECT_FALSE(game().showingPresentation);
  for (ObjectRef gone : {game().presentationObj, game().presentationBgObj, game().presentationBg_podiumObj})
    EXPECT_FALSE(gone.Alive());
  EXPECT_FALSE(ui().mutantPresentation.ActiveSelf());
  for (ObjectRef shown : {ui().hpUi, ui().spawnUi, ui().buttonsUi, ui().bestiaryBtn})
    EXPECT_TRUE(shown.ActiveSelf()) << shown.Name();
  EXPECT_EQ(CameraObject().Position(), home);
  EXPECT_EQ(CameraObject().EulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(Cam().orthographicSize, Game::kPlayCameraSize);
  // It opens again where it was left.
  Press("bestiaryBtn");
  EXPECT_TRUE(game().currentShowingenemies);
  // The page was turned from 2 to 3 before closing. Closing keeps that number; worked out anew
  // from enemy level 3, it would be 2.
  EXPECT_EQ(game().currentShowingPresentationIndex, 3);
}

TEST_F(PresentationTest, TheNewMutantGrowsIntoPlaceAndItsOkButtonClosesIt) {
  RevealHud();
  game().ShowNewMutantPresentation(4);
  EXPECT_TRUE(game().showingPresentation);
  EXPECT_FALSE(game().currentShowingenemies);
  EXPECT_EQ(game().currentShowingPresentationIndex, 4);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->lvl, 4);
  EXPECT_FALSE(Silhouette());
  EXPECT_FALSE(game().presentationBgObj.Alive()) << "it stands over the field, without the stage";
  const float s = game().savedScale;
  EXPECT_EQ(game().presentationObj.LocalScale(), (Vec3{-1.5f * s, 1.5f * s, 0}));
  EXPECT_FALSE(ui().hpUi.ActiveSelf());
  EXPECT_TRUE(ui().newMutantPresentation.ActiveSelf());
  const auto* window = ui().newMutantPresentation.GetComponent<CommonUiWindow>();
  ASSERT_EQ(window->txts.size(), 3u);
  EXPECT_EQ(window->txts[0]->text, "#4 Spikelet");
  EXPECT_EQ(window->txts[1]->text, "New mutant!");
  EXPECT_EQ(window->txts[2]->text, "OK");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"click", "openChestFinal"}));
  // Clearing leaves the roar alone in the next check, so the list shows both that it comes within
  // 0.35 s and that the opening sounds are not repeated.
  ClearRecords();
  Wait(0.35);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"roar"});
  EXPECT_EQ(Shown()->animClip->CurrentSequence(), "attack");
  Wait(0.3);
  EXPECT_EQ(game().presentationObj.LocalScale(), (Vec3{-s, s, 0})) << "shrunk into place";

  Press("newMutantPresentation_ok");
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_FALSE(game().presentationObj.Alive());
  EXPECT_FALSE(ui().newMutantPresentation.ActiveSelf());
  EXPECT_TRUE(ui().hpUi.ActiveSelf());
}

TEST_F(PresentationTest, APresentationSuspendsARunningBoostAndClosingResumesItsRemainingTime) {
  struct Case {
    const char* what;
    std::function<void()> open, close;
  };
  // Paging shows another creature while the boost is already suspended. The saved name and time
  // must survive that: saving again at this point would overwrite the 35 s with a boost that is
  // off.
  const Case cases[] = {
      {"the bestiary, paged while open",
       [this] {
         Press("bestiaryBtn");
         Press("mutantPresentation_rightBt");
       },
       [this] { Press("mutantPresentation_close"); }},
      {"the new mutant", [this] { game().ShowNewMutantPresentation(3); },
       [this] { Press("newMutantPresentation_ok"); }},
  };
  RevealHud();
  for (const Case& c : cases) {
    // Game holds the effect and Ui the countdown, so both are started. 35 s left after 10 s means
    // that -1 gave the boost 45 s.
    game().ActivateBoost(true, "speed");
    ui().ActivateBoost("speed", -1);
    Wait(10);
    c.open();
    EXPECT_FALSE(game().boost_speed) << c.what;
    EXPECT_EQ(game().savedBoost, "speed") << c.what;
    EXPECT_NEAR(game().savedBoostTime, 35, 0.05) << c.what;
    // Had the countdown gone on under the presentation, 30 s would be left at closing, not 35.
    Wait(5);
    c.close();
    EXPECT_TRUE(game().boost_speed) << c.what;
    EXPECT_EQ(game().savedBoost, "") << c.what;
    const ObjectRef indicator = ui().boosts[2];  // the speed boost's
    ASSERT_TRUE(indicator.ActiveSelf()) << c.what;
    EXPECT_NEAR(indicator.GetComponent<SimpleColldownBtn>()->cTime, 35, 0.05) << c.what << ": the time it had left";
    ui().CooldownEnded(false);
  }
}

TEST_F(PresentationTest, ClosingTheNewMutantInTheTutorialRestoresItsButtonsAndMovesItOn) {
  struct Case {
    const char* step;
    const char* afterClosing;
    const char* halfASecondLater;
  } cases[] = {{"merge", "wemerged", "firstEnemy"}, {"firstEnemy", "firstEnemy", "firstEnemy"}};
  // From merge, closing moves on to wemerged at once and to firstEnemy half a second later. A
  // tutorial already at firstEnemy stays there, so closing a creature must not set it back.
  for (const Case& c : cases) {
    game().tutorial = true;
    game().tutorialStep = c.step;
    for (ObjectRef group : {ui().hpUi, ui().buttonsUi, ui().fightBossBtnCont}) group.SetActive(true);
    game().ShowNewMutantPresentation(2);
    EXPECT_TRUE(ui().hpUi.ActiveSelf()) << c.step << ": the tutorial keeps its HUD";
    EXPECT_FALSE(ui().buttonsUi.ActiveSelf()) << c.step;
    EXPECT_FALSE(ui().fightBossBtnCont.ActiveSelf()) << c.step;

    Press("newMutantPresentation_ok");
    EXPECT_TRUE(game().showingPresentation) << c.step << ": the tutorial keeps play paused";
    EXPECT_TRUE(ui().buttonsUi.ActiveSelf()) << c.step;
    EXPECT_TRUE(ui().fightBossBtnCont.ActiveSelf()) << c.step;
    // The two flags hold what was visible when the presentation opened. They are cleared once
    // closing has used them, so that a later closing does not go by an old answer.
    EXPECT_FALSE(game().wasbtnsuivisiblebeforepresentation) << c.step;
    EXPECT_FALSE(game().fightbossbtncontwasvisiblebeforepresentation) << c.step;
    EXPECT_EQ(game().tutorialStep, c.afterClosing) << c.step;
    // 27 frames here and 6 more below: 0.45 s and 0.55 s stand on either side of the half second.
    Wait(0.45);
    EXPECT_EQ(game().tutorialStep, c.afterClosing) << c.step << ": not before half a second";
    Wait(0.1);
    EXPECT_EQ(game().tutorialStep, c.halfASecondLater) << c.step;
  }
}

TEST_F(PresentationTest, TheSpawnLevelShowcaseGrowsStaysAndGoes) {
  game().newOne_currectSpawnLevel = 5;
  game().ShowNewMutant(1);
  EXPECT_TRUE(game().showingPresentation);
  ASSERT_TRUE(game().mobPresentBg.Alive());
  const auto* shown = game().mobPresentInst.GetComponent<CharController>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->lvl, 6) << "the level above the best";
  // The final size is 0.95 * 0.33 * 5 = 1.5675 times savedScale, and the growth has to be over
  // within the 0.55 s that follow.
  const float full = game().savedScale * 0.95f * 0.33f * 5;
  Wait(0.55);
  EXPECT_NEAR(game().mobPresentInst.LocalScale().x, full, 1e-4);
  // At 2.55 s the creature still stands; 0.3 s later, at 2.85 s, creature, background and flag are
  // gone. No button is pressed: this showcase ends by itself.
  Wait(2);
  EXPECT_TRUE(game().mobPresentInst.Alive()) << "it stays for two seconds";
  Wait(0.3);
  EXPECT_FALSE(game().mobPresentInst.Alive());
  EXPECT_FALSE(game().mobPresentBg.Alive());
  EXPECT_FALSE(game().showingPresentation);
}

TEST_F(PresentationTest, TheCameraDriftSwingsBetweenNearAndFarUntilAPresentationEnds) {
  auto& random = Script();
  // Each swing takes two values, size first and then duration, so the order of the pushes matters.
  // Swing 0 gets 0 and 0: 5 + 0.1 over 5 s. Swing 1 gets 1 and 1: 6 + 0.5 over 10 s. The third
  // pair serves the swing that begins at 15 s, within the 16 s watched.
  for (int swing = 0; swing < 3; ++swing) {
    random.PushValue(swing % 2 ? 1 : 0);  // 0.1 or 0.5 beyond the size swung to
    random.PushValue(swing % 2 ? 1 : 0);  // over 5 or 10 s
  }
  game().ContinueWithCamera();
  // The turning points: in to 5.1 over 5 s, out to 6.5 over the next 10 s, then in again.
  float nearest = 10, farthest = 0;
  // The size is sampled at every frame, since the turn does not fall on the end of the loop. Six
  // seconds cover the turn at 5 s and the next ten the one at 15 s; at 16 s the third swing is a
  // second old.
  for (int frame = 0; frame < 6 * kFramesPerSecond; ++frame, Step())
    nearest = std::min(nearest, Cam().orthographicSize);
  for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame, Step())
    farthest = std::max(farthest, Cam().orthographicSize);
  EXPECT_NEAR(nearest, 5.1f, 1e-3);
  EXPECT_NEAR(farthest, 6.5f, 1e-3);
  EXPECT_LT(Cam().orthographicSize, 6.5f) << "swinging in again";
  game().EndPresentation();
  // A drift still running would move the size during this second.
  Wait(1);
  EXPECT_FLOAT_EQ(Cam().orthographicSize, Game::kPlayCameraSize);
}

// ---- the picture ------------------------------------------------------------------------------

class PresentationPicture : public PresentationTest {
 protected:
  // No step is made here, so two calls in a row draw the same moment; CreatureCoverage relies on
  // it.
  Image Render() {
    RenderList list;
    engine().BuildRenderList(list);
    return SoftwareRasterizer().Render(list, engine().Textures(), nullptr);
  }
  // Four bytes per pixel, rows from the top down. The point must lie inside the image, and the
  // image has to outlive the pointer, which goes into its pixels.
  const std::uint8_t* Pixel(const Image& image, int x, int yFromTop) {
    return &image.rgba[(std::size_t(yFromTop) * image.width + std::size_t(x)) * 4];
  }
  // The pixels of the creature's box (from its feet up) that differ from the same frame drawn
  // without it, and how many of those are black.
  struct Coverage {
    int changed = 0, black = 0;
  };
  // Draws the frame with and without the creature's sprite and compares a box of 120 by 140
  // pixels, 16800 in all, from 10 pixels above its feet. The box has to lie within the picture.
  // The renderer is switched on again, so later pictures still show the creature.
  Coverage CreatureCoverage() {
    SpriteRenderer* sr = game().presentationObj.GetComponent<SpriteRenderer>();
    const Image with = Render();
    sr->enabled = false;
    const Image without = Render();
    sr->enabled = true;
    const Vec3 feet = Cam().WorldToScreenPoint(game().presentationObj.Position());
    Coverage c;
    for (int y = int(feet.y) + 10; y < int(feet.y) + 150; ++y)
      for (int x = int(feet.x) - 60; x < int(feet.x) + 60; ++x) {
        // Screen points count y from the bottom and image rows from the top, hence height - 1 - y.
        const std::uint8_t* a = Pixel(with, x, with.height - 1 - y);
        const std::uint8_t* b = Pixel(without, x, with.height - 1 - y);
        // The three channel differences are summed: 20 in each makes 60 and counts, 19 in each
        // makes 57 and does not. A black creature pixel over a background of, say, 15 in each
        // channel is thus left out of both counts.
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) < 60) continue;
        ++c.changed;
        c.black += a[0] < 8 && a[1] < 8 && a[2] < 8;
      }
    return c;
  }
};

TEST_F(PresentationPicture, TheStageTheCreatureAndTheSilhouetteAreDrawn) {
  RevealHud();
  // Makes 4 the best mutant, so its page is in colour and the next arrow leads to an unmet 5.
  game().newOne_currectSpawnLevel = 4;
  const Image field = Render();
  game().ShowMutantPresentation(false, 4);
  Wait(3);  // past the opening zoom
  const Image stage = Render();
  std::string error;
  ASSERT_TRUE(WritePng(stage, "/tmp/presentation_bestiary.png", &error)) << error;
  // A point of the stage clear of the panel and the creature: the backdrop has replaced the field.
  const std::uint8_t* before = Pixel(field, 40, 400);
  const std::uint8_t* after = Pixel(stage, 40, 400);
  EXPECT_GT(std::abs(before[0] - after[0]) + std::abs(before[1] - after[1]) + std::abs(before[2] - after[2]), 60);
  EXPECT_GT(after[2], after[1]) << "the stage's violet";

  // Shares of the changed pixels tell colour from silhouette, as their number depends on the
  // creature: under a tenth black here, over nine tenths for the unmet one. 2000 pixels are about
  // an eighth of the box.
  const Coverage met = CreatureCoverage();
  EXPECT_GT(met.changed, 2000) << "the creature is drawn";
  EXPECT_LT(met.black, met.changed / 10) << "in colour";
  Press("mutantPresentation_rightBt");
  Step();
  const Coverage unmet = CreatureCoverage();
  EXPECT_GT(unmet.changed, 2000);
  EXPECT_GT(unmet.black, unmet.changed * 9 / 10) << "level 5 is a black silhouette";

  Press("mutantPresentation_close");
  // Level 5 again, with the best still set to 4: a new mutant is presented in colour even where
  // the bestiary shows a silhouette. The 0.7 s take it past shrinking into place.
  game().ShowNewMutantPresentation(5);
  Wait(0.7);
  ASSERT_TRUE(WritePng(Render(), "/tmp/presentation_new_mutant.png", &error)) << error;
  const Coverage presented = CreatureCoverage();
  EXPECT_GT(presented.changed, 2000) << "the new mutant over the field";
  EXPECT_LT(presented.black, presented.changed / 10);
}

}  // namespace
}  // namespace vx::testing
