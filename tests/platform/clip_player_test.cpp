#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace vx {
namespace {

class ClipPlayerTest : public ::testing::Test {
 protected:
  ClipPlayerTest() {
    for (std::size_t i = 0; i < sprites.size(); ++i) sprites[i].name = "frame" + std::to_string(i);
    auto c = std::make_shared<AnimationClip>();
    c->name = "creature";
    // The fields are name, frames, frames per second and whether it loops. The two looping
    // sequences differ in rate, and attack doesn't loop, so wrapping and holding can both be
    // tested.
    c->sequences = {
        {"stay", {&sprites[0], &sprites[1], &sprites[2], &sprites[3]}, 10, true},
        {"attack", {&sprites[4], &sprites[5], &sprites[6]}, 10, false},
        {"win", {&sprites[7], &sprites[8]}, 5, true},
    };
    clip = c;
    object = scene.CreateObject("creature");
    renderer = &object.AddComponent<SpriteRenderer>();
    player = &object.AddComponent<ClipPlayer>();
    player->clip = clip;
  }

  // The clip's frames point into this array. It is declared first and so destroyed last, after the
  // clip and the scene that use it.
  std::array<Sprite, 9> sprites;
  std::shared_ptr<const AnimationClip> clip;
  Scene scene;
  ObjectRef object;
  SpriteRenderer* renderer = nullptr;
  ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, FramesAdvanceByTheFrameRateAndWrapOrHold) {
  struct Case {
    const char* sequence;
    int steps;
    float dt;
    int frame;
  };
  // The frame is the whole part of time x rate, then wrapped or held: 10.05 s at 10 per second is
  // 100.5, and 100 modulo 4 is frame 0. For win, 0.6 s at 5 per second is 3, and 3 modulo 2 is
  // frame 1.
  const Case cases[] = {
      {"stay", 1, 0.25f, 2},         // 2.5 frames in
      {"stay", 3, 0.1f, 3},          // exactly on a frame boundary
      {"stay", 30, 1 / 60.0f, 1},    // 5 frames: wrapped past the fourth
      {"stay", 1, 0.39f, 3},         // still the last frame
      {"stay", 4, 0.1f, 0},          // back to the start after one loop
      {"stay", 1, 10.05f, 0},        // a long frame wraps as many times as needed
      {"attack", 2, 0.1f, 2},        // the last frame
      {"attack", 10, 0.1f, 2},       // held there
      {"win", 6, 0.1f, 1},           // 5 frames per second: 3 frames in, wrapped once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sequence) + " after " + std::to_string(c.steps) + " x " + std::to_string(c.dt));
    // Through another sequence, so that each case starts from frame 0.
    player->SetSequence(std::string(c.sequence) == "stay" ? "win" : "stay");
    ASSERT_TRUE(player->SetSequence(c.sequence));
    EXPECT_EQ(player->CurrentFrame(), 0);
    for (int i = 0; i < c.steps; ++i) player->Advance(c.dt);
    EXPECT_EQ(player->CurrentFrame(), c.frame);
    EXPECT_EQ(renderer->sprite, clip->Find(c.sequence)->frames[static_cast<std::size_t>(c.frame)]);
  }
}

TEST_F(ClipPlayerTest, SwitchingRestartsOnlyForADifferentKnownSequence) {
  ASSERT_TRUE(player->SetSequence("stay"));
  player->Advance(0.25f);
  // Asking for the current sequence counts as success but keeps its time, so callers may repeat
  // the request each frame without freezing the animation.
  EXPECT_TRUE(player->SetSequence("stay"));
  EXPECT_EQ(player->CurrentFrame(), 2);  // the same name keeps playing

  EXPECT_FALSE(player->SetSequence("dance"));
  EXPECT_EQ(player->CurrentSequence(), "stay");
  EXPECT_EQ(player->CurrentFrame(), 2);
  EXPECT_EQ(player->FrameCount(), 4);

  EXPECT_TRUE(player->SetSequence("win"));
  EXPECT_EQ(player->CurrentSequence(), "win");
  EXPECT_EQ(player->CurrentFrame(), 0);
  EXPECT_EQ(player->FrameCount(), 2);
  EXPECT_FLOAT_EQ(player->FrameRate(), 5);
  EXPECT_EQ(renderer->sprite, &sprites[7]);
}

TEST_F(ClipPlayerTest, WritesTheFrameAndTheTintIntoItsRenderer) {
  renderer->color = {0.5f, 0.5f, 0.5f, 1};
  player->tint = {1, 0, 0, 1};
  player->SetSequence("attack");
  // SetSequence has already written the sprite and tint; no Advance was needed.
  EXPECT_EQ(renderer->sprite, &sprites[4]);
  EXPECT_EQ(renderer->tint, (Color{1, 0, 0, 1}));

  player->tint = Color::Black();
  // At 10 frames per second 0.15 s is 1.5 frames, so attack shows its second sprite. The new tint
  // is written in the same call.
  player->Advance(0.15f);
  EXPECT_EQ(renderer->sprite, &sprites[5]);
  EXPECT_EQ(renderer->tint, Color::Black());
  EXPECT_EQ(renderer->color, (Color{0.5f, 0.5f, 0.5f, 1}));  // its own colour is left alone
}

// A player writes into its own object's renderer: a copy of a player that has played writes into
// the copy's, and a renderer added after the first frames is written from then on.
TEST_F(ClipPlayerTest, APlayerWritesIntoTheRendererOfItsOwnObjectOnly) {
  player->Advance(0.1f);
  const ObjectRef copy = scene.Instantiate(object);
  auto* copyRenderer = copy.GetComponent<SpriteRenderer>();
  ASSERT_TRUE(copy.GetComponent<ClipPlayer>()->SetSequence("win"));
  EXPECT_EQ(copyRenderer->sprite, &sprites[7]);
  EXPECT_EQ(renderer->sprite, &sprites[1]);

  const ObjectRef bare = scene.CreateObject("bare");
  auto& late = bare.AddComponent<ClipPlayer>();
  late.clip = clip;
  late.Advance(0.1f);
  const auto& added = bare.AddComponent<SpriteRenderer>();
  late.Advance(0.1f);
  EXPECT_EQ(added.sprite, &sprites[2]);
  EXPECT_EQ(renderer->sprite, &sprites[1]);
}

TEST_F(ClipPlayerTest, WithoutAChosenSequenceTheFirstOnePlays) {
  EXPECT_EQ(player->CurrentSequence(), "");
  EXPECT_EQ(player->FrameCount(), 0);
  // This first Advance both picks the sequence and counts its time: 0.1 s at 10 per second leads
  // straight to frame 1.
  player->Advance(0.1f);
  EXPECT_EQ(player->CurrentSequence(), "stay");
  EXPECT_EQ(player->CurrentFrame(), 1);
  EXPECT_EQ(renderer->sprite, &sprites[1]);

  // A player without a clip refuses sequences and leaves the sprite alone.
  ClipPlayer& bare = scene.CreateObject("bare").AddComponent<ClipPlayer>();
  EXPECT_FALSE(bare.SetSequence("stay"));
  bare.Advance(1);
  EXPECT_EQ(bare.CurrentFrame(), 0);
  EXPECT_FLOAT_EQ(bare.FrameRate(), 0);
}

TEST_F(ClipPlayerTest, StepClipPlayersAdvancesOnlyPlayersOnActiveObjects) {
  ObjectRef sleeping = scene.Instantiate(object);
  ClipPlayer* sleeper = sleeping.GetComponent<ClipPlayer>();
  player->SetSequence("stay");
  sleeper->SetSequence("stay");
  // Put to sleep only after its sequence is set, so the sleeper already shows frame 0 and a
  // wrongly given step would move it to frame 2, like the other player.
  sleeping.SetActive(false);
  StepClipPlayers(scene, 0.25f);
  EXPECT_EQ(player->CurrentFrame(), 2);
  EXPECT_EQ(sleeper->CurrentFrame(), 0);
  EXPECT_EQ(sleeping.GetComponent<SpriteRenderer>()->sprite, &sprites[0]);
}

}  // namespace
}  // namespace vx
