// The tutorial: what each step shows (its bubble, hands and HUD) and does, the bubble's typing, the
// field hand, the clean-up between steps, the end, a restart in the middle and the tutorial boss.
// The whole chain played through the screen is the scripted new player of tests/app.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/game_fixture.h"
#include "platform/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/text.h"
#include "services/game_manager.h"
#include "ui/progress_items.h"
#include "ui/tutorial_hand.h"
#include "ui/tutorial_window.h"
#include "ui/ui.h"

namespace vx::testing {
namespace {

// Starts single tutorial steps on a freshly booted new game and reads back what they leave: the
// bubble, the pointing hands, the HUD, the field, the analytics events and the sounds. Most tests
// jump to a step with AddTutorial instead of playing up to it, then run frames, because typing,
// button display and hand movement take time. The helpers look up the current bubble and hand at
// each call, since a new step or a reboot replaces them. Counts of mutants start from this
// constant.
constexpr int kFieldMutants = 4;  // a new game's top row

class TutorialTest : public GameTest {
 protected:
  // A new player's boot starts the tutorial by itself, so each test begins at its first bubble.
  // Tests that need a clean start again call Boot the same way.
  void SetUp() override { Boot({}, Player::New); }

  Ui& ui() { return *Ui::inst; }
  // Null when no bubble is alive, so tests assert it before they read from it.
  TutorialWindow* Bubble() { return game().currentTutorialObj.GetComponent<TutorialWindow>(); }
  std::string Text(const std::string& key) { return GameManager::inst->GetText(key); }
  // Frames until the bubble on object has typed its whole story (at most ten seconds).
  int TypeOut(ObjectRef object) {
    // Returns 0 for an object without a bubble and for a text already complete. The limit of 600
    // frames ends the wait without a failure, so callers compare the text themselves.
    const auto* bubble = object.GetComponent<TutorialWindow>();
    int frames = 0;
    while (bubble && bubble->txt && bubble->txt->text != bubble->story && frames < 600) Step(), ++frames;
    return frames;
  }
  std::vector<int> ShownHands() {
    std::vector<int> shown;
    // Lists indices in ascending order, which lets tests compare the whole set at once and catch a
    // hand left over from another step.
    for (int i = 0; i < int(ui().tutorialHands.size()); ++i)
      if (ui().tutorialHands[i].ActiveSelf()) shown.push_back(i);
    return shown;
  }
  // The bubble's buttons a touch can press now: "small", "big".
  std::vector<std::string> Buttons(const TutorialWindow& bubble) {
    // Small always comes before big, so the result can be compared with a fixed list.
    std::vector<std::string> shown;
    if (bubble.smallBtn && bubble.smallBtn->AcceptsTouches()) shown.push_back("small");
    if (bubble.bigBtn && bubble.bigBtn->AcceptsTouches()) shown.push_back("big");
    return shown;
  }
  int Mutants() {
    int count = 0;
    // Only positive numbers are mutants: an empty slot holds 0 and an item -1.
    for (const auto& row : game().gameField)
      for (const auto& slot : row) count += slot.stat > 0;
    return count;
  }
  Vec3 BubblePoint(float row) {
    // Bubbles share the column 1.25 and differ by row, which may lie between two rows, as 3.5 does
    // for the boss fight.
    const Vec2 p = game().ReturnPosition(row, 1.25f);
    return {p.x, p.y, 0};
  }
  std::optional<TutorialHandPath> FieldHand() {
    // A copy of the hand's path, so it stays readable after a later step removes the hand; empty
    // when there is none.
    const auto* path = game().tutorialHandObj.GetComponent<TutorialHandPath>();
    return path ? std::optional(*path) : std::nullopt;
  }
};

TEST_F(TutorialTest, ANewGameStartsTheTutorialWithSavingOffAndPlayPaused) {
  EXPECT_TRUE(game().tutorial);
  EXPECT_EQ(game().tutorialStep, "start");
  EXPECT_FALSE(SaveSystem::doSaves);
  EXPECT_TRUE(NoSaveBeyondTheTutorialStart()) << "nothing saved in the tutorial";
  EXPECT_TRUE(game().showingPresentation);
  for (ObjectRef hidden : {ui().hpUi, ui().fightBossBtnCont, ui().buttonsUi, ui().bestiaryBtn})
    EXPECT_FALSE(hidden.ActiveSelf()) << hidden.Name();
  EXPECT_FALSE(game().enemyInst.Alive()) << "the tutorial brings the first enemy itself";
  EXPECT_EQ(Stats()[0], (std::vector<int>{1, 1, 1, 1}));

  // The bubble: a clone of the template, standing in the world at its point under the game.
  ASSERT_NE(Bubble(), nullptr);
  const ObjectRef bubble = game().currentTutorialObj;
  EXPECT_EQ(bubble.Parent(), game().GetGameObject());
  EXPECT_EQ(bubble.LocalPosition(), BubblePoint(4));
  EXPECT_EQ(bubble.LocalScale(), (Vec3{1.4f, 1.4f, 0}));
  EXPECT_TRUE(bubble.GetComponent<ui::Canvas>()->worldSpace);
  EXPECT_EQ(Bubble()->id, "start");

  // Nothing can be dragged before the tutorial lets the player merge.
  session->Backend().input.Drag(session->SlotScreenPosition({0, 0}), session->SlotScreenPosition({0, 1}), 8);
  // The same drag and the same 12 frames turn the pair into a 2 in the restart test, where start3
  // has allowed merging. Here the row must stay as it was.
  Step(12);
  EXPECT_EQ(Stats()[0], (std::vector<int>{1, 1, 1, 1}));
}

// Each step started on a new game's tutorial: its bubble once typed out, its hands, its effects.
TEST_F(TutorialTest, EachStepShowsItsBubbleItsHandsAndItsHud) {
  // What is asked for and the step the game records are separate columns, since several requests
  // record another name or leave the step alone.
  struct Case {
    const char* what;
    const char* step;         // tutorialStep afterwards
    const char* key;          // the bubble's text; "" an empty bubble; nullptr no field bubble
    int portrait;
    std::vector<std::string> buttons;
    std::vector<int> hands;
    int mutantsAdded;
  };
  const std::vector<std::string> both = {"small", "big"};
  // A new tutorial already stands at start, so start in a later row means the step has not moved
  // on. Bubbles without buttons go with steps where the player has to act elsewhere, such as the
  // merge or the upgrades button. firstEnemy adds 3 mutants to the 4 of a new game and bossDead1
  // adds 2. An unknown name still brings a bubble, but an empty one.
  const Case cases[] = {
      {"start", "start", "tutorial_start", 0, both, {}, 0},
      {"start2", "start", "tutorial_start2", 1, both, {}, 0},
      {"start3", "merge", "tutorial_start3", 1, {}, {}, 0},
      {"firstEnemy", "firstEnemy", "tutorial_firstEnemy", 0, both, {}, 3},
      {"pressUpgrades", "pressUpgrades", "tutorial_pressUpgrades", 1, {}, {0}, 0},
      {"doUpgrade", "doUpgrade", nullptr, 0, {}, {1}, 0},
      {"closeUpgrade", "closeUpgrade", nullptr, 0, {}, {2}, 0},
      {"boss1", "boss1", "tutorial_boss1", 0, both, {}, 0},
      {"boss2", "fightBoss", "tutorial_boss2", 1, {}, {3}, 0},
      {"doboss1", "doboss", "tutorial_doboss1", 1, {}, {4}, 0},
      {"bossDead1", "bossDead", "tutorial_bossDead1", 0, both, {}, 2},
      {"bossDead2", "start", "tutorial_bossDead2", 2, both, {}, 0},
      {"nonsense", "start", "", 0, {}, {}, 0},
  };
  for (const Case& c : cases) {
    // Each row needs its own boot: mutants and hands left by the row before would spoil the
    // counts.
    Boot({}, Player::New);
    ClearRecords();
    if (std::string(c.what) == "doUpgrade") ui().upgrades.SetActive(true);  // opening it starts the step
    game().AddTutorial(c.what);
    EXPECT_EQ(game().tutorialStep, c.step) << c.what;
    EXPECT_EQ(Mutants(), kFieldMutants + c.mutantsAdded) << c.what;
    const std::string what = c.what;
    // Two steps report under names of their own, the begin and the completion; the others put
    // tutorial_ before what was asked for, so boss1 gives tutorial_boss1.
    const std::string event = what == "start2"      ? "tutorial_begin"
                              : what == "bossDead2" ? "tutorial_complete"
                                                    : "tutorial_" + what;
    EXPECT_EQ(AnalyticsEvents().back(), event) << c.what;
    // The step's own sound comes first; others may follow it, as the laugh does in bossDead2.
    EXPECT_EQ(Sounds().front(), "tutor") << c.what;
    if (!c.key) {
      EXPECT_FALSE(game().currentTutorialObj.Alive()) << c.what << ": the field bubble goes at once";
    } else {
      ASSERT_NE(Bubble(), nullptr) << c.what;
      EXPECT_EQ(Bubble()->id, c.what);
      TypeOut(game().currentTutorialObj);
      // The first character tells an empty key from a real one: an empty key expects an empty
      // text, any other its translation.
      EXPECT_EQ(Bubble()->txt->text, *c.key ? Text(c.key) : "") << c.what;
      EXPECT_TRUE(Bubble()->profObjs[std::size_t(c.portrait)].ActiveSelf()) << c.what;
      // The buttons come a frame after the last character, so they are read only after a short
      // wait.
      Step(2);
      EXPECT_EQ(Buttons(*Bubble()), c.buttons) << c.what;
    }
    EXPECT_EQ(ShownHands(), c.hands) << c.what;
    const bool inWindow = std::string(c.what) == "doUpgrade";
    // doUpgrade speaks through a second bubble inside the upgrades window, not the one on the
    // field; closeUpgrade has neither and shows only its hand.
    EXPECT_EQ(ui().upgradesTutorial.ActiveSelf(), inWindow) << c.what;
    if (inWindow) {
      TypeOut(ui().upgradesTutorial);
      EXPECT_EQ(ui().upgradesTutorial.GetComponent<TutorialWindow>()->txt->text, Text("tutorial_doUpgrade"));
    }
  }
}

// The effects of the steps beyond bubble and hands.
TEST_F(TutorialTest, StepsLetThePlayerMergeAndSpawnAndBringInTheHud) {
  // The steps run one after another in the same game, so each also shows that it copes with what
  // the last one left.
  game().AddTutorial("start3");
  EXPECT_TRUE(game().tutorialLetMerge);
  EXPECT_FALSE(game().tutorialLetSpawn);
  ASSERT_TRUE(FieldHand());
  // All four mutants are level 1, so the pair starts at the first slot.
  EXPECT_EQ(FieldHand()->from, (Vec2Int{0, 0}));

  game().AddTutorial("firstEnemy");
  EXPECT_TRUE(game().tutorialLetSpawn);
  EXPECT_TRUE(ui().hpUi.ActiveSelf());
  ASSERT_TRUE(game().enemyInst.Alive());
  EXPECT_EQ(game().currectEnemyMaxHp, 65) << "the tutorial's first enemy";
  EXPECT_FALSE(game().tutorialHandObj.Alive()) << "the new step removed the field hand";

  // Switched on by hand first: buttons that were hidden already would prove nothing about
  // pressUpgrades hiding them.
  for (ObjectRef shown : {ui().mutationsBtn, ui().rewardBtn, ui().chestsBtn, ui().bestiaryBtn}) shown.SetActive(true);
  game().AddTutorial("pressUpgrades");
  for (ObjectRef shown : {ui().buttonsUi, ui().upgradesBtn}) EXPECT_TRUE(shown.ActiveSelf()) << shown.Name();
  for (ObjectRef hidden : {ui().mutationsBtn, ui().rewardBtn, ui().chestsBtn, ui().bestiaryBtn})
    EXPECT_FALSE(hidden.ActiveSelf()) << hidden.Name();

  game().AddTutorial("boss2");
  EXPECT_TRUE(ui().fightBossBtnCont.ActiveSelf());
  // Checked through the hierarchy: showing the container is not enough if the button or something
  // between is off.
  EXPECT_TRUE(ui().progressItems->fightBossBtn.ActiveInHierarchy()) << "the button hand 3 points at";

  game().AddTutorial("doboss1");
  EXPECT_EQ(game().currentTutorialObj.LocalPosition(), BubblePoint(3.5f)) << "above the boss fight's buttons";

  // Earlier steps are cleared away so that the one laugh belongs to bossDead2.
  ClearRecords();
  game().AddTutorial("bossDead2");
  EXPECT_EQ(Played("laugh"), 1);
}

TEST_F(TutorialTest, TypingShowsAtMostOneCharacterPerFrameAndTheButtonsWithTheLast) {
  const std::string story = "Thirty characters of text ok.!";
  ASSERT_EQ(story.size(), 30u);
  // The slow and the fast frame rate test different limits. Of 30 characters the first comes at
  // once and 29 need a frame each. At 1/60 s those frames last 0.48 s, but at 1/200 s only 0.145
  // s, so there the lower bound of 0.29 s, 10 ms for each of the 29, has to hold the typing back.
  for (double step : {1.0 / 60, 1.0 / 200}) {
    app::SessionOptions options;
    options.step = step;
    Boot(options, Player::New);
    // Fetched after Boot, since the earlier bubble went with its session.
    TutorialWindow& bubble = *Bubble();
    bubble.Init(story, true, 1, true);
    EXPECT_EQ(bubble.txt->text, "T") << "the first character at once";
    const double start = engine().GetTime().TimeSinceStart();
    int frames = 0;
    // The limit ends a stuck typing; even at 1/200 s the 0.29 s take only 58 frames.
    while (bubble.txt->text != story && frames < 200) {
      EXPECT_TRUE(Buttons(bubble).empty()) << step << ": no button before the text is complete";
      // Remembered before the step, so that two characters in one frame are caught even when the
      // total time is right.
      const std::size_t before = bubble.txt->text.size();
      Step();
      ++frames;
      EXPECT_LE(bubble.txt->text.size(), before + 1) << step;
    }
    EXPECT_GE(frames, 29) << step << ": 30 frames with the first";
    EXPECT_GE(engine().GetTime().TimeSinceStart() - start, 0.29) << step;
    // The text is complete a frame before its buttons appear.
    Step();
    EXPECT_EQ(Buttons(bubble), (std::vector<std::string>{"small", "big"})) << step;
  }
  // Asked for no buttons, or an empty text: none come.
  for (const auto& [text, withButton] : {std::pair{std::string("Hi"), false}, std::pair{std::string(), true}}) {
    TutorialWindow& bubble = *Bubble();
    // The second pair does ask for buttons, so there it is the empty text alone that keeps them
    // away.
    bubble.Init(text, withButton, 0, false);
    Step(10);
    EXPECT_TRUE(Buttons(bubble).empty()) << "'" << text << "'";
  }
}

TEST_F(TutorialTest, TheBubbleTypesAtTheSizeOfItsWholeTextAndFallsBackToTheFirstPortrait) {
  TutorialWindow& bubble = *Bubble();
  bubble.Init("Grüße, Mutant!", false, 7, false);
  EXPECT_FALSE(bubble.txt->autoSize) << "the size is fixed before typing";
  // The first character may be there at once or come with a later frame; both are accepted here.
  EXPECT_TRUE(bubble.txt->text.empty() || bubble.txt->text == "G");
  // In UTF-8 this text has 16 bytes for its 14 characters. Typing by bytes would show half of the
  // ü for a frame.
  EXPECT_EQ(bubble.charStory.size(), 14u) << "characters, not bytes";
  EXPECT_TRUE(bubble.profObjs[0].ActiveSelf()) << "portrait 7 does not exist";
  EXPECT_FALSE(bubble.profObjs[1].ActiveSelf());
  EXPECT_EQ(bubble.btnTxt->text, Text("tutorial_tap"));
  TypeOut(game().currentTutorialObj);
  EXPECT_EQ(bubble.txt->text, "Grüße, Mutant!");
}

TEST_F(TutorialTest, TheSmallButtonsLabelPulsesBetweenHalfAndFullAlpha) {
  // The pulse is watched on a finished bubble, when its buttons are due.
  TypeOut(game().currentTutorialObj);
  const ui::Text& label = *Bubble()->btnTxt;
  float lowest = 1, previous = label.color.a;
  bool rose = false;
  // From 1 down to 0.5 and back takes 50 frames each way, plus a repeated one at each end, so 150
  // frames hold a whole cycle wherever the watch begins.
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    const float a = label.color.a, change = std::fabs(a - previous);
    // A step of 0.01 a frame; at each end the turn repeats that end once.
    const bool atAnEnd = std::fabs(a - 0.5f) < 1e-4f || std::fabs(a - 1) < 1e-4f;
    EXPECT_TRUE(std::fabs(change - 0.01f) < 1e-4f || (change < 1e-4f && atAnEnd)) << frame << ": " << a;
    EXPECT_GE(a, 0.5f - 1e-4f);
    EXPECT_LE(a, 1 + 1e-4f);
    lowest = std::min(lowest, a);
    // A rise counts only after the alpha has been below 0.51. A label that happened to be rising
    // at the start does not prove the turn at the bottom.
    rose = rose || (lowest < 0.51f && a > previous);
    previous = a;
  }
  EXPECT_NEAR(lowest, 0.5f, 1e-4f) << "it came down to half";
  EXPECT_TRUE(rose) << "and went up again";
}

// A presentation hides the bubble while it types: shown again, it types on and shows its buttons.
TEST_F(TutorialTest, ABubbleHiddenWhileTypingFinishesWhenShownAgain) {
  ObjectRef bubble = game().currentTutorialObj;
  Bubble()->Init("A story that takes a good while to type out in full.", true, 0, true);
  Step(5);
  // After 5 frames at one character each at most, only a small part of the 52 characters can be
  // there.
  const std::string part = Bubble()->txt->text;
  bubble.SetActive(false);
  // Far more frames than the first letters needed, so typing that went on while hidden would show
  // as a longer text.
  Step(200);
  EXPECT_EQ(Bubble()->txt->text, part) << "nothing typed while hidden";
  bubble.SetActive(true);
  // TypeOut gives 0 for a finished text, so a positive count shows that typing was still under way
  // when the bubble came back.
  EXPECT_GT(TypeOut(bubble), 0);
  Step();
  EXPECT_EQ(Buttons(*Bubble()), (std::vector<std::string>{"small", "big"}));
}

TEST_F(TutorialTest, TheFieldHandPointsAtTheLowestPairFirstInRowOrder) {
  // The field as rows of slot numbers, and the pair expected as row and column; an empty pair
  // means no hand may appear.
  struct Case {
    const char* name;
    std::vector<std::vector<int>> field;
    std::optional<std::pair<Vec2Int, Vec2Int>> hand;
  };
  // Levels are searched from 1 to 9, and within a level the slots go row by row, left to right.
  // The first field has a pair of 2s in its top row, yet the 1s at (1,1) and (3,3) win. The second
  // has four 3s, and the first two met are (0,1) and (1,0).
  const Case cases[] = {
      {"level 1 before level 2", {{2, 0, 2, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}},
       std::pair{Vec2Int{1, 1}, Vec2Int{3, 3}}},
      {"the first two of a level", {{0, 3, 0, 0}, {3, 0, 3, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 3}},
       std::pair{Vec2Int{0, 1}, Vec2Int{1, 0}}},
      {"one of each level", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, std::nullopt},
      {"pairs above level 9 only", {{10, 10, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
       std::nullopt},
      {"an item is no mutant", {{-1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Only the numbers are written and the slots' objects stay untouched: the choice of the pair
    // goes by stat alone.
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 4; ++col) Slot(r, col).stat = c.field[r][col];
    // The search also clears the hand of the case before it. The rows that expect none depend on
    // this, since the second row leaves one behind.
    game().FindSlotsForHandAndAdd();
    if (!c.hand) {
      EXPECT_FALSE(game().tutorialHandObj.Alive()) << c.name;
      continue;
    }
    ASSERT_TRUE(FieldHand()) << c.name;
    EXPECT_EQ(FieldHand()->from, c.hand->first) << c.name;
    EXPECT_EQ(FieldHand()->to, c.hand->second) << c.name;
  }
}

TEST_F(TutorialTest, TheFieldHandWaitsThenSlidesFromOneMutantToTheOtherAgainAndAgain) {
  Quiet();
  Put(1, 0, 1);
  Put(2, 3, 1);
  game().FindSlotsForHandAndAdd();
  const ObjectRef hand = game().tutorialHandObj;
  EXPECT_EQ(hand.Parent(), game().GetGameObject());
  EXPECT_EQ(hand.LocalScale(), (Vec3{0.7f, 0.7f, 0}));
  // 1.3 s are 78 frames at 60 a second: after 76 the hand is still hidden, after 79 it is shown.
  Step(76);
  EXPECT_FALSE(hand.ActiveSelf()) << "hidden for 1.3 s";
  Step(3);
  ASSERT_TRUE(hand.ActiveSelf());
  const Vec2 from = game().ReturnPosition(1, 0), to = game().ReturnPosition(2, 3);
  const auto distance = [&](Vec2 p) { return std::hypot(hand.Position().x - p.x, hand.Position().y - p.y); };
  // Not exactly on the mutant, because the slide may already have moved it a little.
  EXPECT_LT(distance(from), 0.3f) << "it starts on the first mutant";
  // It eases in on the partner, and a second after it started it jumps back to the first mutant.
  int jumpedBack = -1;
  float wasFromPartner = distance(to);
  for (int frame = 1; frame <= 70 && jumpedBack < 0; ++frame) {
    Step();
    // A jump is near the partner in one frame and near the start in the next. Testing the start
    // alone would already succeed in the first frames of the slide.
    if (wasFromPartner < 0.05f && distance(from) < 0.35f) jumpedBack = frame;
    wasFromPartner = distance(to);
  }
  // A slide of one second is 60 frames, with some room for the frames passed before the count
  // began. Without any jump the count stays -1 and fails here.
  EXPECT_GE(jumpedBack, 57);
  EXPECT_LE(jumpedBack, 62);
}

// A drop replaces the hand while it waits: the old pause must not start the new hand on the old pair.
TEST_F(TutorialTest, AHandReplacedDuringItsPauseStartsOnlyOnItsOwnPair) {
  Quiet();
  Put(0, 0, 1);
  Put(0, 1, 1);
  game().FindSlotsForHandAndAdd();
  // About half of the 78 frames of the first pause.
  Step(40);
  Slot(0, 0).stat = 2;
  Slot(0, 1).stat = 0;
  // The field as a merge of the two 1s into the first slot would leave it, with a partner for the
  // new 2 further down the same column.
  Put(3, 0, 2);
  game().FindSlotsForHandAndAdd();
  const ObjectRef hand = game().tutorialHandObj;
  // 40 + 45 = 85 frames since the first hand, past its 78, but only 45 since the second. A hand
  // shown now would have been started by the old pause.
  Step(45);  // the first pause is over, the second is not
  EXPECT_FALSE(hand.ActiveSelf());
  Step(40);
  ASSERT_TRUE(hand.ActiveSelf());
  EXPECT_EQ(FieldHand()->from, (Vec2Int{0, 0}));
  EXPECT_EQ(FieldHand()->to, (Vec2Int{3, 0}));
  // The old pair ran from column 0 to column 1, so a hand on the old path would already have left
  // the first column.
  EXPECT_NEAR(hand.Position().x, game().ReturnPosition(0, 0).x, 1e-3f) << "down the first column, not across";
}

TEST_F(TutorialTest, ContinuingRemovesBubbleAndHandsAndMovesOnFromSomeSteps) {
  struct Case {
    const char* was;
    const char* next;  // the bubble's id afterwards; nullptr none
  };
  // Four steps lead on to another bubble; the rest, an unknown name among them, only tidy up.
  const Case cases[] = {{"start", "start2"}, {"start2", "start3"},     {"boss1", "boss2"},  {"bossDead1", "bossDead2"},
                        {"firstEnemy", nullptr}, {"pressUpgrades", nullptr}, {"any", nullptr}};
  for (const Case& c : cases) {
    game().tutorialStep = "firstEnemy";
    // Fills the screen with everything there is to remove: the upgrades bubble with its hand, a
    // second hand and the hand on the field.
    game().AddTutorial("doUpgrade");
    ui().tutorialHands[3].SetActive(true);
    game().FindSlotsForHandAndAdd();
    game().ContinueTutorial(c.was);
    EXPECT_FALSE(ui().upgradesTutorial.ActiveSelf()) << c.was;
    if (c.next) {
      ASSERT_NE(Bubble(), nullptr) << c.was;
      EXPECT_EQ(Bubble()->id, c.next);
    } else {
      // Hands are checked only where nothing follows, since the next step may bring its own, as
      // start3 does on the field.
      EXPECT_FALSE(game().currentTutorialObj.Alive()) << c.was;
      EXPECT_FALSE(game().tutorialHandObj.Alive()) << c.was;
      EXPECT_EQ(ShownHands(), std::vector<int>{}) << c.was;
      EXPECT_EQ(game().tutorialStep, "doUpgrade") << c.was << ": only removes";
    }
  }
}

// Confirming the last bubble: play begins with the whole HUD, saved, and a free boost to come.
TEST_F(TutorialTest, TheEndRevealsTheHudSavesAndLeavesAFreeBoostWithItsHand) {
  const int answersSaved = Saves();  // the age and consent answers, before the tutorial began
  game().AddTutorial("bossDead2");
  // Set away from 0 so that the reset at the end becomes visible.
  game().currectEnemySubLevel = 1;
  // The button can be pressed only once the text is complete and a frame has passed.
  TypeOut(game().currentTutorialObj);
  Step();
  Bubble()->bigBtn->Click();
  EXPECT_FALSE(game().tutorial);
  EXPECT_FALSE(game().showingPresentation);
  EXPECT_FALSE(game().currentTutorialObj.Alive());
  for (ObjectRef shown : {ui().buttonsUi, ui().upgradesBtn, ui().mutationsBtn, ui().rewardBtn, ui().chestsBtn,
                          ui().bestiaryBtn})
    EXPECT_TRUE(shown.ActiveSelf()) << shown.Name();
  EXPECT_EQ(game().currectEnemySubLevel, 0);
  EXPECT_TRUE(SaveSystem::doSaves);
  // Exactly one save on top of those made before the tutorial: the end writes the first progress.
  EXPECT_EQ(Saves(), answersSaved + 1);
  EXPECT_TRUE(game().freeBoost);
  EXPECT_GE(game().dropItemTik, 8);
  EXPECT_LE(game().dropItemTik, 15);

  // The next item is the free boost; taking it offers the spawn boost with hand 5.
  Step(int(game().dropItemTik * 60) + 2);
  // dropItemTik counts seconds, so the wait was that many times 60 frames and two to spare: 482
  // frames for 8 s.
  ASSERT_EQ(ItemsOnField().size(), 1u);
  // Holds the row in x and the column in y, the order the slot functions take.
  Vec2Int item{};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c)
      if (Slot(r, c).stat == -1) item = {r, c};
  EXPECT_EQ(Slot(item.x, item.y).obj.GetComponent<DropItem>()->type, "freeBoost");
  session->Backend().input.Tap(session->SlotScreenPosition(item));
  Step(3);
  EXPECT_TRUE(ui().boost.ActiveSelf());
  EXPECT_EQ(ShownHands(), std::vector<int>{5});

  // Taking it (or closing the offer, below) takes the hand away with the window.
  engine().GetScene().Find("boostTake").GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(game().boost_spawn);
  EXPECT_EQ(ShownHands(), std::vector<int>{});
}

TEST_F(TutorialTest, ClosingTheFreeBoostsOfferHidesItsHand) {
  // Opens the offer directly, without waiting for the item to drop and be tapped.
  ui().ShowCommonWindow("freeBoost", {});
  ASSERT_EQ(ShownHands(), std::vector<int>{5});
  engine().GetScene().Find("boostClose").GetComponent<ui::Button>()->Click();
  EXPECT_FALSE(ui().boost.ActiveSelf());
  EXPECT_EQ(ShownHands(), std::vector<int>{});
}

// Saving is off in the tutorial, so a game closed in the middle opens on its tutorial's start again.
TEST_F(TutorialTest, ARestartInTheMiddleStartsTheTutorialAgain) {
  const auto restart = [this] {
    // Taken before Boot, which replaces the session these files belong to. Boot is told of a new
    // player even after the tutorial has ended, so it must be the files that decide whether the
    // tutorial runs.
    const auto files = session->Backend().files.Files();
    app::SessionOptions options;
    options.files = files;
    Boot(options, Player::New);
  };
  struct Case {
    // play brings a fresh tutorial to the moment at which the game is closed.
    const char* name;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"at the first bubble", [] {}},
      {"after the first merge", [this] {
         game().AddTutorial("start3");
         session->Backend().input.Drag(session->SlotScreenPosition({0, 0}), session->SlotScreenPosition({0, 1}), 8);
         Step(12);
         // Makes sure the merge really happened; otherwise the field found after the restart would
         // prove nothing.
         ASSERT_EQ(Stats()[0][1], 2);
       }},
      {"after the upgrade", [this] {
         game().tutorialStep = "pressUpgrades";
         game().coins = 2000;
         // Opening the screen moves pressUpgrades on and the purchase moves it to closeUpgrade.
         // Coins and the upgrade's level now differ from a new game's, which is what the restart
         // has to undo.
         ui().ShowScreen("upgrades");
         ui().UpgradesButtonClicked("spawnLevel", "coins");
         ASSERT_EQ(game().tutorialStep, "closeUpgrade");
       }},
      {"in the boss fight", [this] {
         game().AddTutorial("boss2");
         ui().FightBossButtonTriggered();
         // Five seconds for the boss fight to get under way before the game is closed.
         Step(300);
         ASSERT_TRUE(game().isBoss);
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a new game without files, so it inherits nothing from the last one.
    Boot({}, Player::New);
    c.play();
    restart();
    EXPECT_TRUE(game().tutorial) << c.name;
    EXPECT_EQ(game().tutorialStep, "start") << c.name;
    ASSERT_NE(Bubble(), nullptr) << c.name;
    EXPECT_EQ(Bubble()->id, "start") << c.name;
    EXPECT_EQ(Stats()[0], (std::vector<int>{1, 1, 1, 1})) << c.name << ": the new game's field";
    // A new game's values: the 2000 coins and the bought level of the upgrade case must not come
    // back.
    EXPECT_EQ(game().coins, 1000) << c.name;
    EXPECT_EQ(game().upgrades.ReturnUpgradeById("spawnLevel")->level, 1) << c.name;
    EXPECT_TRUE(NoSaveBeyondTheTutorialStart()) << c.name << ": never saved in the tutorial";
  }

  // Once it has ended, it never comes back.
  game().ContinueTutorial("bossDead2");
  // Ending the tutorial switched saving on, so this time the files carry its end into the new
  // session.
  restart();
  EXPECT_FALSE(game().tutorial);
  EXPECT_FALSE(game().currentTutorialObj.Alive());
  EXPECT_TRUE(SaveSystem::doSaves);
  EXPECT_TRUE(ui().buttonsUi.ActiveSelf());
}

// The boss of the tutorial: four more mutants, 365 hit points, a countdown that starts again at its
// end, hidden and silent, and a victory that moves the tutorial on.
TEST_F(TutorialTest, TheTutorialBossCannotBeLost) {
  game().AddTutorial("boss2");
  ui().progressItems->fightBossBtn.GetComponent<ui::Button>()->Click();
  // Four on a new field and four more for the fight make 8.
  EXPECT_EQ(Mutants(), kFieldMutants + 4);
  EXPECT_TRUE(game().isBoss);
  EXPECT_EQ(game().currectEnemyMaxHp, 365);
  EXPECT_FALSE(game().currentTutorialObj.Alive()) << "the boss removes the bubble";
  // Six seconds for the opening of the fight, after which the tutorial has gone on to its next
  // step by itself.
  Step(6 * 60);
  ASSERT_EQ(game().tutorialStep, "doboss");
  ClearRecords();
  Step(25 * 60);  // longer than the countdown
  EXPECT_TRUE(game().isBoss) << "no defeat";
  // Still above zero after 25 s, because the countdown starts again instead of running out.
  EXPECT_GT(game().bossTime, 0);
  EXPECT_EQ(Played("clock"), 0);
  EXPECT_FALSE(ui().bossTimer.ActiveInHierarchy());
  // A lost fight would be reported with success=0, so no event may contain it.
  for (const std::string& event : AnalyticsEvents()) EXPECT_EQ(event.find("success=0"), std::string::npos) << event;

  // Won: the victory's reward taken, the tutorial goes on.
  for (int tap = 0; tap < 60 && game().isBoss && game().currectEnemyHp > 0; ++tap) {
    // Stunned mutants are released before each shot, so the fight goes on with the whole field.
    // The loop stops when the boss has no hit points left or the fight is over, and after 60 shots
    // at the latest.
    for (auto& row : game().gameField)
      for (auto& slot : row)
        if (auto* mc = slot.obj.GetComponent<CharController>(); mc && mc->isStun) mc->Stun(false);
    game().FireBoss("simple");
    Step(30);
  }
  // Time for the victory window to appear after the last hit.
  Step(3 * 60);
  ASSERT_TRUE(ui().victory.ActiveSelf());
  EXPECT_EQ(game().currectEnemyLevel, 2);
  ui().HideVictory();
  EXPECT_EQ(game().tutorialStep, "bossDead");
  EXPECT_TRUE(game().showingPresentation) << "the tutorial keeps play paused";
  // 4 from the start, 4 for the boss and 2 from bossDead1, which closing the victory window brings
  // on: 10 in all.
  EXPECT_EQ(Mutants(), kFieldMutants + 4 + 2);
}

TEST_F(TutorialTest, EveryBubbleTextIsInBothLanguages) {
  const char* const keys[] = {"tutorial_tap",      "tutorial_start",      "tutorial_start2", "tutorial_start3",
                              "tutorial_firstEnemy", "tutorial_pressUpgrades", "tutorial_doUpgrade",
                              "tutorial_boss1",    "tutorial_boss2",      "tutorial_doboss1", "tutorial_bossDead1",
                              "tutorial_bossDead2"};
  std::vector<std::string> english;
  // Collected before the German boot, because texts come in the language of the running session.
  for (const char* key : keys) english.push_back(Text(key));
  app::SessionOptions german;
  german.language = "German";
  Boot(german, Player::New);
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    // A text equal to its own key counts as untranslated, in either language. The last check also
    // catches an English text left standing in the German table.
    EXPECT_NE(english[i], keys[i]) << keys[i];
    EXPECT_NE(Text(keys[i]), keys[i]) << keys[i];
    EXPECT_NE(Text(keys[i]), english[i]) << keys[i] << " is translated";
  }
}

}  // namespace
}  // namespace vx::testing
