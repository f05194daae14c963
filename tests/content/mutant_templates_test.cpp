// The mutant templates built from the real assets: one per level, complete, inactive, animated
// with all five poses, and each drawn so that it can be told from every other at a glance.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "core/char_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/collider.h"
#include "sprite_pixels.h"

namespace vx::testing {
namespace {

// Checks the thirty mutant templates in game.monsters, where index i holds level i + 1. The tests
// work from the outside in: identity and wiring of the objects first, then the sequences of each
// clip, then size, atlas pages and the pixels themselves. ControllerOf leads from a template to
// its CharController and on to its clip, while ThumbnailOf and Difference reduce two sprites to
// one number that a threshold can judge. The tests share the content that RealContent() returns
// and only read it.
constexpr int kLevels = 30;
constexpr const char* kPoses[] = {"stay", "attack", "carry", "idle", "win"};

CharController* ControllerOf(ObjectRef mutant) { return mutant.GetComponent<CharController>(); }

TEST(MutantTemplates, OnePerLevelInLevelOrderAsInactiveTemplates) {
  const Game& game = RealContent().game;
  // Fatal, because the loop below indexes monsters up to kLevels - 1.
  ASSERT_EQ(game.monsters.size(), std::size_t(kLevels));
  for (int i = 0; i < kLevels; ++i) {
    const ObjectRef mutant = game.monsters[i];
    SCOPED_TRACE(mutant.Name());
    ASSERT_TRUE(mutant.Alive());
    EXPECT_EQ(mutant.Name(), MutantTemplateName(i + 1));
    EXPECT_FALSE(mutant.ActiveInHierarchy()) << "templates never run";
    EXPECT_TRUE(mutant.IsChildOf(RealContent().engine.GetScene().TemplateHolder()));
    const CharController* cc = ControllerOf(mutant);
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->lvl, i + 1);
    EXPECT_FALSE(cc->HasStarted());
  }
}

TEST(MutantTemplates, AreWiredForPlay) {
  const Game& game = RealContent().game;
  for (const ObjectRef& mutant : game.monsters) {
    SCOPED_TRACE(mutant.Name());
    const CharController* cc = ControllerOf(mutant);
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->animClip, mutant.GetComponent<ClipPlayer>()) << "the clip player of the mutant itself";
    ASSERT_TRUE(cc->firePosition.Alive());
    EXPECT_EQ(cc->firePosition.Parent(), mutant);
    EXPECT_EQ(cc->firePosition.Name(), "FirePosition");
    EXPECT_GT(cc->firePosition.LocalPosition().y, 0) << "the throw leaves from above the feet";

    ASSERT_TRUE(cc->bullet.Alive());
    const auto* bulletRenderer = cc->bullet.GetComponent<SpriteRenderer>();
    ASSERT_NE(bulletRenderer, nullptr);
    EXPECT_NE(bulletRenderer->sprite, nullptr);
    EXPECT_EQ(bulletRenderer->sortingLayerName, "Effects");

    const auto* sr = mutant.GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sortingLayerName, "Mutants");
    // Compares pointers: the renderer must show the very Sprite object of the clip, not just an
    // equal picture. The stay sequence must exist and hold a frame for this line to run.
    EXPECT_EQ(sr->sprite, cc->animClip->clip->Find("stay")->frames.front()) << "shows its first stay frame";
    EXPECT_EQ(cc->animClip->CurrentSequence(), "stay");

    const auto* box = mutant.GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->size.x, 0);
    EXPECT_GT(box->size.y, 0);
  }
}

TEST(MutantTemplates, GroupsOfThreeShareAKindAndABullet) {
  const Game& game = RealContent().game;
  std::set<std::string> kinds;
  // i is the first level index of each group: 0, 3, up to 27. kLevels must stay a multiple of 3,
  // or i + k would run past the last template.
  for (int i = 0; i < kLevels; i += 3) {
    const CharController* first = ControllerOf(game.monsters[i]);
    kinds.insert(first->basicType);
    for (int k = 1; k < 3; ++k) {
      EXPECT_EQ(ControllerOf(game.monsters[i + k])->basicType, first->basicType) << "level " << i + k + 1;
      EXPECT_EQ(ControllerOf(game.monsters[i + k])->bullet, first->bullet) << "level " << i + k + 1;
    }
  }
  // The set drops repeats, so two groups of the same kind would leave fewer than 30 / 3 = 10
  // entries.
  EXPECT_EQ(kinds.size(), std::size_t(kLevels / 3)) << "ten groups, each its own kind";
}

TEST(MutantTemplates, EveryPoseIsAnimatedAndTheAttackLastsAThirdOfASecond) {
  for (const ObjectRef& mutant : RealContent().game.monsters) {
    SCOPED_TRACE(mutant.Name());
    const AnimationClip& clip = *ControllerOf(mutant)->animClip->clip;
    for (const char* pose : kPoses) {
      const ClipSequence* seq = clip.Find(pose);
      ASSERT_NE(seq, nullptr) << pose;
      EXPECT_GT(seq->frames.size(), 0u) << pose;
      EXPECT_GT(seq->frameRate, 0) << pose;
      for (const Sprite* frame : seq->frames) EXPECT_NE(frame, nullptr) << pose;
      // The std::string makes this a comparison of text; two const char* would be compared by
      // address.
      EXPECT_EQ(seq->loop, std::string(pose) != "attack") << pose << ": only the attack plays once";
    }
    const ClipSequence* attack = clip.Find("attack");
    // Frames divided by frames per second give the duration: 4 frames at 12 per second last 0.333
    // s. Anything from 0.29 to 0.37 s passes.
    EXPECT_NEAR(float(attack->frames.size()) / attack->frameRate, 0.33f, 0.04f);
    std::set<const Sprite*> frames;
    for (const ClipSequence& seq : clip.sequences) frames.insert(seq.frames.begin(), seq.frames.end());
    std::size_t total = 0;
    for (const ClipSequence& seq : clip.sequences) total += seq.frames.size();
    // A frame used twice, within one pose or in two, is counted twice in total but once in the
    // set.
    EXPECT_EQ(frames.size(), total) << "every frame is a picture of its own";
  }
}

// The game draws a mutant at savedScale x 0.95 x 0.33 x k(level), savedScale making a floor tile
// sprite one block wide, and k(level) 0.8, 0.9 or 1 by the level's place in its group of three. On
// the field, then, the first of a group would look smaller than the last of the group before, unless
// its picture makes up for it: the creature's painted size (the root of its painted area), seen on
// the field, must never shrink from one level to the next, and stay about two thirds of a tile.
TEST(MutantTemplates, OnTheFieldNoLevelLooksSmallerThanTheOneBelow) {
  const Game& game = RealContent().game;
  const TextureStore& textures = RealContent().engine.Textures();
  const float tileWidth = game.bgTiles.front().GetComponent<SpriteRenderer>()->sprite->size.x;
  float below = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const Sprite& stay = *game.monsters[level - 1].GetComponent<SpriteRenderer>()->sprite;
    EXPECT_LT(stay.pivot.y, 0.5f) << "pivot at the feet: the creature stands on its point";
    const Cell cell = CellOf(textures, stay);
    int painted = 0;
    for (int y = 0; y < cell.h; ++y)
      for (int x = 0; x < cell.w; ++x) painted += cell.At(x, y)[3] > 127;
    const float k = level % 3 == 0 ? 1.0f : 1.0f - float(3 - level % 3) / 10.0f;
    const float blocks = std::sqrt(float(painted)) / float(cell.w) * stay.size.x * 0.95f * 0.33f * k / tileWidth;
    EXPECT_GE(blocks, below) << "level " << level << " looks smaller on the field than level " << level - 1;
    EXPECT_GT(blocks, 0.5f) << "level " << level;
    EXPECT_LT(blocks, 0.8f) << "level " << level;
    below = blocks;
  }
}

// A creature drawn larger to make up for its size on the field must still fit its frame in every
// pose: nothing painted on the ring just inside the frame's edge (the edge itself is never painted).
TEST(MutantTemplates, NoPoseIsCutAtTheFramesEdge) {
  LoadedContent& content = RealContent();
  for (const ObjectRef& mutant : content.game.monsters)
    for (const ClipSequence& seq : ControllerOf(mutant)->animClip->clip->sequences)
      for (const Sprite* frame : seq.frames) {
        const Cell cell = CellOf(content.engine.Textures(), *frame);
        int cut = 0;
        for (int i = 1; i < cell.w - 1; ++i)
          cut += (cell.At(i, 1)[3] > 8) + (cell.At(i, cell.h - 2)[3] > 8) + (cell.At(1, i)[3] > 8) +
                 (cell.At(cell.w - 2, i)[3] > 8);
        EXPECT_EQ(cut, 0) << mutant.Name() << " " << seq.name;
      }
}

TEST(MutantTemplates, AllArtSharesAFewAtlasPages) {
  LoadedContent& content = RealContent();
  std::set<TextureId> pages;
  for (const ObjectRef& mutant : content.game.monsters)
    for (const ClipSequence& seq : ControllerOf(mutant)->animClip->clip->sequences)
      for (const Sprite* frame : seq.frames) pages.insert(frame->texture);
  // The floor tiles count towards the same limit of four pages as the mutants.
  for (const auto& list : {content.game.bgTiles, content.game.bgSmallTiles})
    for (const ObjectRef& tile : list) pages.insert(tile.GetComponent<SpriteRenderer>()->sprite->texture);
  EXPECT_LE(pages.size(), 4u);
  for (TextureId id : pages) {
    EXPECT_NE(id, 0u) << "never the built-in white texture";
    EXPECT_EQ(content.engine.Textures().Get(id).width, 2048);
  }
  EXPECT_TRUE(content.log.Contains("atlas pages, drawn in")) << "the drawing time is logged";
}

TEST(MutantTemplates, EveryLevelLooksDifferentFromEveryOther) {
  LoadedContent& content = RealContent();
  std::vector<Thumbnail> thumbs;
  for (const ObjectRef& mutant : content.game.monsters)
    thumbs.push_back(ThumbnailOf(content.engine.Textures(), *mutant.GetComponent<SpriteRenderer>()->sprite));
  for (int a = 0; a < kLevels; ++a) {
    float coverage = 0;
    // Index 3 is the coverage of the first cell and each step of 4 reaches the next cell's, so 64
    // values are summed and coverage / 64 is the covered share of the sprite.
    for (std::size_t i = 3; i < thumbs[a].size(); i += 4) coverage += thumbs[a][i];
    EXPECT_GT(coverage / 64, 0.15f) << "level " << a + 1 << " is drawn";
    // Starting at a + 1 checks each pair once, 435 pairs for 30 levels, and never a level against
    // itself.
    for (int b = a + 1; b < kLevels; ++b)
      EXPECT_GT(Difference(thumbs[a], thumbs[b]), 0.02f) << "levels " << a + 1 << " and " << b + 1;
  }
}

TEST(MutantTemplates, PosesLookDifferentFromStaying) {
  LoadedContent& content = RealContent();
  for (const ObjectRef& mutant : content.game.monsters) {
    SCOPED_TRACE(mutant.Name());
    const AnimationClip& clip = *ControllerOf(mutant)->animClip->clip;
    const Thumbnail stay = ThumbnailOf(content.engine.Textures(), *clip.Find("stay")->frames[0]);
    for (const char* pose : {"attack", "carry", "idle", "win"}) {
      const ClipSequence* seq = clip.Find(pose);
      // The middle frame stands for the pose: index 4 of 8 frames, index 0 when there is only one.
      const Thumbnail other = ThumbnailOf(content.engine.Textures(), *seq->frames[seq->frames.size() / 2]);
      // Over 256 values this asks for a summed difference of just over 1, a fifth of what two
      // levels must show.
      EXPECT_GT(Difference(stay, other), 0.004f) << pose;
    }
  }
}

}  // namespace
}  // namespace vx::testing
