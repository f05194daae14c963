/*
 * Drives the text console with command lines and compares its JSON answers, and often the game's
 * own fields, with expected values. The first tests check two lower layers without a session:
 * splitting and reading a command line, and writing, reading and dumping game fields by name. The
 * others run lines on a session made by MakeSession, mostly through the Run helper of
 * ConsoleFixture. ConsoleTest boots its own game for each test from a folder whose tutorial is
 * over, while SharedConsoleTest keeps one game for its suite, so its tests must not count on a
 * fresh state. Frames advance only when a command plays them, which makes the frame counts and
 * timings below exact.
 */
#include "app/console/console.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/command_line.h"
#include "backends/headless/fake_services.h"
#include "core/char_controller.h"
#include "core/game_fields.h"
#include "persistence/save_system.h"

namespace vx::app {
namespace {

using Json = nlohmann::ordered_json;

// ---- console lines ---------------------------------------------------------------------------

TEST(CommandLine, SplitsWordsAndKeepsTheRestOfTheLineAsWritten) {
  // Argument indexes start after the command: tutorialStep is 0, first is 1 and enemy is 2.
  // Rest(1) keeps the two blanks inside "first  enemy" because string fields take their text from
  // it, but drops the blank and the carriage return at the end. From(1) makes a new line in which
  // argument 1 has become the command.
  const CommandLine line("  set  tutorialStep   first  enemy \r");
  EXPECT_EQ(line.Command(), "set");
  ASSERT_EQ(line.ArgCount(), 3u);
  EXPECT_EQ(line.Word(0), "tutorialStep");
  EXPECT_EQ(line.Rest(1), "first  enemy");
  EXPECT_EQ(line.From(1).Command(), "first");
  EXPECT_TRUE(CommandLine("   ").Empty());
  // Blanks before the # still leave the line a comment, and a comment counts as empty, so the
  // command written inside it does not run.
  EXPECT_TRUE(CommandLine("  # step 10").Empty());
}

TEST(CommandLine, ReadsNumbersInTheInvariantCultureOnly) {
  // The x stands in for the command, so 0.5 is argument 0 and the last number is argument 5. That
  // number is 2^64 - 1, the largest unsigned 64-bit value, which a reader going through a signed
  // type or a double could not return exactly. Comparing 0.5 with == is sound because binary
  // floating point holds it exactly.
  const CommandLine line("x 0.5 -12 1e3 true 0 18446744073709551615");
  EXPECT_EQ(line.Float(0), 0.5f);
  EXPECT_EQ(line.Int32(1), -12);
  EXPECT_EQ(line.Double(2), 1000.0);
  EXPECT_TRUE(line.Bool(3));
  EXPECT_FALSE(line.Bool(4));
  EXPECT_EQ(line.UInt64(5), 18446744073709551615u);
}

TEST(CommandLine, RejectsMalformedArguments) {
  struct Case {
    const char* line;
    // Lambdas without captures convert to this plain function pointer. Each returns int only so
    // that readers of different types fit one table; the value is dropped, since the reader is
    // expected to throw first.
    int (*read)(const CommandLine&);
    const char* message;
  };
  // Messages count arguments from 1 while the readers count from 0, so Float(0) complains about
  // argument 1. The numbers sit just past a limit: 2147483648 is one above the largest 32-bit
  // integer, and 1e39 is finite as a double but above the float maximum of about 3.4e38, so it
  // gets the range message instead of the finite one.
  const Case cases[] = {
      {"x 0,5", [](const CommandLine& l) { return int(l.Float(0)); }, "argument 1 must be a finite number, not '0,5'"},
      {"x NaN", [](const CommandLine& l) { return int(l.Double(0)); }, "a finite number"},
      {"x 1e39", [](const CommandLine& l) { return int(l.Float(0)); }, "float range"},
      {"x 1.5", [](const CommandLine& l) { return l.Int32(0); }, "a 32-bit integer, not '1.5'"},
      {"x 2147483648", [](const CommandLine& l) { return l.Int32(0); }, "a 32-bit integer"},
      {"x -1", [](const CommandLine& l) { return int(l.UInt64(0)); }, "unsigned"},
      {"x yes", [](const CommandLine& l) { return int(l.Bool(0)); }, "true or false, not 'yes'"},
      {"x", [](const CommandLine& l) { return l.Int32(0); }, "argument 1 is missing"},
      {"x 1 2", [](const CommandLine& l) { l.ExpectArgs(1); return 0; }, "expected 1 argument, got 2"},
  };
  for (const Case& c : cases) {
    try {
      // ADD_FAILURE is reached only when neither the parsing nor the read throws. An exception of
      // another type is not caught here and ends the test as a failure, so the error's type is
      // checked along with its text.
      c.read(CommandLine(c.line));
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}

// ---- the field registry ----------------------------------------------------------------------

TEST(GameFields, NamesAreUniqueAndFoundByName) {
  std::set<std::string_view> names;
  for (const auto& field : PlainGameFields()) {
    // insert reports false in second when the name was already there, which is how a duplicate
    // shows up. The next check compares addresses, so the lookup must return the registry's own
    // entry and not a copy of it.
    EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_EQ(FindPlainGameField(field.name), &field);
  }
  // Lookup is case-sensitive: coins is a field, Coins is not. A null result is the normal answer
  // for an unknown name, so callers have to test for it before they use the entry.
  EXPECT_EQ(FindPlainGameField("Coins"), nullptr);
  EXPECT_EQ(FindPlainGameField("gameField"), nullptr) << "arrays are not plain";
  EXPECT_EQ(FindPlainGameField("enemyInst"), nullptr) << "scene handles are not plain";
}

TEST(GameFields, WritesEveryTypeFromTextAndReadsItBackAsJson) {
  struct Case {
    const char* name;
    const char* text;
    nlohmann::json expected;
    const char* type;
  };
  // The texts cover the accepted spellings: blanks around a number, true in capitals or as 1, and
  // vectors with brackets, commas or just blanks. A colour of three parts gets alpha 1, so "0.5
  // 0.25 1" reads back as 0.5, 0.25, 1, 1. Quotes around a string are taken off and protect what
  // is inside, which is the way to write an empty string or one with blanks at its ends.
  const Case cases[] = {
      {"fieldNoLenX", " 6 ", 6, "int32"},
      {"coins", "9000000000", 9000000000LL, "int64"},
      {"spawnTime", "0.01", 0.01, "float"},
      {"savedTime", "12345.125", 12345.125, "double"},
      {"dragging", "TRUE", true, "bool"},
      {"isBoss", "1", true, "bool"},
      {"tutorialStep", "first enemy", "first enemy", "string"},
      {"savedBoost", "\"\"", "", "string"},
      {"doAfterAds", "\" padded \"", " padded ", "string"},
      {"_camtransformposition", "(1.5, -2)", {1.5, -2}, "Vec2"},
      {"enemyPosition", "1 2 3", {1, 2, 3}, "Vec3"},
      {"currentSelectingPos", "[2,3]", {2, 3}, "Vec2Int"},
      {"bgColor", "0.5 0.25 1", {0.5, 0.25, 1, 1}, "Color"},
      {"enemyDamageColor", "1,0,0,0.5", {1, 0, 0, 0.5}, "Color"},
      {"addAfterAds.add_chest2", "4", 4, "int32"},
  };
  Game game;
  for (const Case& c : cases) {
    const GameFieldEntry* field = FindPlainGameField(c.name);
    ASSERT_NE(field, nullptr) << c.name;
    std::string error;
    EXPECT_TRUE(WriteGameField(game, *field, c.text, &error)) << c.name << ": " << error;
    // For the float 0.01 this equality holds only because the value is read back in its shortest
    // decimal form. Widened directly to a double it would be about 0.00999999978 and differ from
    // the expected 0.01.
    EXPECT_EQ(ReadGameField(game, *field), c.expected) << c.name;
    EXPECT_EQ(GameFieldTypeName(*field), c.type) << c.name;
  }
  // These two read the record's members directly. If the writer and the reader both went to the
  // same wrong member, the round trip above would still agree, and only a direct look would show
  // it.
  EXPECT_EQ(game.addAfterAds.add_chest2, 4);
  EXPECT_EQ(game.currentSelectingPos, (Vec2Int{2, 3}));
}

TEST(GameFields, RejectedTextLeavesTheFieldAsItWas) {
  // Each text is close to a valid one: a fraction for an integer, 3000000000 above the 32-bit
  // maximum of 2147483647, a decimal comma, two parts for a field of three, an opening quote
  // without its end.
  const std::pair<const char*, const char*> cases[] = {
      {"fieldNoLenY", "5.5"}, {"fieldNoLenY", "3000000000"}, {"spawnTime", "0,5"}, {"spawnTime", "Infinity"},
      {"savedTime", "NaN"},   {"tutorial", "yes"},           {"enemyPosition", "1 2"}, {"bgColor", "1 1"},
      {"currentSelectingPos", "1 2.5"}, {"soundOptions", "\"unterminated"},
  };
  Game game;
  // The whole record is dumped once and compared after all the rejections. This also catches a
  // partial write, such as "1 2" changing x and y of enemyPosition before the missing third part
  // is noticed, and a write that lands in some other field.
  const nlohmann::json before = DumpGame(game);
  for (const auto& [name, text] : cases) {
    std::string error;
    // The lookup is dereferenced without a null check, so a name added to the table above has to
    // be a registered plain field.
    EXPECT_FALSE(WriteGameField(game, *FindPlainGameField(name), text, &error)) << name << " " << text;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  EXPECT_EQ(DumpGame(game), before);
}

TEST(GameFields, DumpNamesEveryFieldOfTheRecord) {
  Game game;
  const nlohmann::json dump = DumpGame(game);
  for (const auto& field : PlainGameFields()) {
    // A dotted name stands for a nested object in the dump: addAfterAds.add_chest2 becomes the
    // JSON pointer /addAfterAds/add_chest2. contains returns false for a missing path instead of
    // throwing, so every absent field is listed.
    std::string pointer = "/" + std::string(field.name);
    std::replace(pointer.begin(), pointer.end(), '.', '/');
    EXPECT_TRUE(dump.contains(nlohmann::json::json_pointer(pointer))) << field.name;
  }
  EXPECT_EQ(dump["coins"], 1000);
  EXPECT_EQ(dump["doubleSpawn"], 0.01);
  EXPECT_EQ(dump["addAfterAds"]["add_coins"], 0);
  // Handles and lists of scene objects have no plain value, so the dump reduces them to whether
  // the object is alive or how many there are. This Game belongs to no running session, hence
  // false and 0; on a real one SetAndDumpRoundTripFieldsByName finds a live camera and 84 tiles.
  EXPECT_EQ(dump["enemyInst"], (nlohmann::json{{"alive", false}}));
  EXPECT_EQ(dump["bgs"], (nlohmann::json{{"count", 0}}));
  EXPECT_EQ(dump["_cam"], (nlohmann::json{{"alive", false}}));
  EXPECT_EQ(dump["upgrades"]["spawnLevel"], 1);
  EXPECT_EQ(dump["upgrades"].size(), 13u);
  EXPECT_TRUE(dump["gameField"].is_array());
}

TEST(GameFields, FloatsAreWrittenInTheirShortestForm) {
  // The float nearest 0.01 must print as 0.01 and not with the extra digits it has as a double, so
  // that answers can be compared as text. JSON has no notation for NaN, so that becomes null.
  EXPECT_EQ(FloatToJson(0.01f).dump(), "0.01");
  EXPECT_EQ(FloatToJson(-2.5f).dump(), "-2.5");
  EXPECT_EQ(FloatToJson(1e30f).dump(), "1e+30");
  EXPECT_TRUE(FloatToJson(std::numeric_limits<float>::quiet_NaN()).is_null());
}

// ---- the console on a real session -----------------------------------------------------------

std::unique_ptr<GameSession> MakeSession(const SessionOptions& options) {
  // Console receives this function as its factory. The options arrive as a const reference, so the
  // cache folder is set on a copy and everything else the console asked for is kept. The log is
  // switched off once the session exists, so lines written while it is being constructed are not
  // covered.
  SessionOptions cached = options;
  cached.artCacheDir = VX_BINARY_DIR "/art-cache";  // drawn once for every test program
  auto session = std::make_unique<GameSession>(cached);
  session->GetEngine().GetLog().SetEnabled(false);
  return session;
}

// Holds the helpers shared by both kinds of console test. They reach the console only through
// Target, so the same Run, game and Row work on a console owned by one test and on one shared by
// the suite.
class ConsoleFixture : public ::testing::Test {
 protected:
  virtual Console& Target() = 0;

  // A line without an answer, such as a blank or a comment, fails the check but yields a null
  // Json, so the test carries on. On the returned temporary, ["key"] adds a null for a missing key
  // and the comparison simply fails; on a const Json the key must exist, so check with contains or
  // use value when it may be absent.
  Json Run(const std::string& line) {
    auto answer = Target().Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    return answer.value_or(Json());
  }
  // Asks the console for its session on each call, because commands such as restart, seed and lang
  // replace the session. A Game reference kept across one of them would refer to a destroyed game;
  // keep copies of values instead.
  Game& game() { return Target().Session()->GetGame(); }
  // Copies the stats of one row from left to right: 0 is an empty slot, -1 a dropped item, and a
  // positive number the level of the mutant standing there.
  std::vector<int> Row(int r) {
    std::vector<int> stats;
    for (const auto& slot : game().gameField[r]) stats.push_back(slot.stat);
    return stats;
  }
};

// The data folder of a player whose tutorial is over: what a new game saves at the tutorial's end.
std::unique_ptr<FileStorage> TutorialDoneFolder() {
  // The lambda runs on the first call only, so the tutorial is finished once per process and later
  // calls just copy the bytes. saved stays valid after storage is moved, since the console then
  // owns the same object. Its files are copied into the result before the local console is
  // destroyed, so nothing written while closing gets into the map.
  static const std::map<std::string, std::vector<std::uint8_t>> files = [] {
    auto storage = std::make_unique<MemoryStorage>();
    const MemoryStorage& saved = *storage;
    Console console(&MakeSession, 1, std::move(storage));
    console.Execute("call ContinueTutorial bossDead2");
    return saved.Files();
  }();
  // Each caller gets storage of its own, so what one game saves never shows up in the next test's
  // folder.
  auto folder = std::make_unique<MemoryStorage>();
  for (const auto& [name, bytes] : files) folder->WriteAtomic(name, bytes);
  return folder;
}

// A new game for each test, for tests that start from the state of a new game, played by a player
// whose tutorial is over.
class ConsoleTest : public ConsoleFixture {
 protected:
  Console& Target() override { return console; }
  // The folder argument is evaluated before the Console constructor starts, so the game that
  // TutorialDoneFolder may boot is already gone when this one begins. Two live games in one
  // process have to be avoided.
  Console console{&MakeSession, 1, TutorialDoneFolder()};
};

// One game for the whole suite (a boot takes seconds), for tests that do not care about its state.
class SharedConsoleTest : public ConsoleFixture {
 protected:
  // No folder is passed, so unlike ConsoleTest this game starts as a new player's, with the
  // tutorial still to do. GoogleTest runs the tests of a suite together even though they are
  // spread over the file, so one boot serves them all.
  static void SetUpTestSuite() { shared = std::make_unique<Console>(&MakeSession, 1); }
  // Without the reset the static pointer would keep this game alive until the program ends, next
  // to the games that other suites boot.
  static void TearDownTestSuite() { shared.reset(); }
  Console& Target() override { return *shared; }
  static inline std::unique_ptr<Console> shared;
};

TEST_F(SharedConsoleTest, AnUnknownCommandIsAnErrorAndTheConsoleGoesOn) {
  // Other tests may already have advanced the shared game, so the expected frame is counted from
  // the present one. Reaching exactly frame + 3 also shows that the unknown command played no
  // frame.
  const long frame = Target().Session()->GetEngine().GetTime().FrameCount();
  EXPECT_EQ(Run("frobnicate 1 2").dump(), R"({"cmd":"frobnicate","error":"unknown command"})");
  EXPECT_EQ(Run("step 3")["frame"], frame + 3);
}

TEST_F(SharedConsoleTest, MalformedArgumentsNameTheCommandAndChangeNothing) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The limit of 216000 frames is 3600 seconds at 60 frames each; wait 3600.01 comes to 216000.6
  // frames, which rounds to 216001 and is refused. The field has rows 0 to 4 and columns 0 to 3,
  // so row 5 and column 4 are the first ones outside. The AddMonsterOnSlot 1 0 case needs that
  // slot empty, so no test on the shared game may leave a mutant there.
  const Case cases[] = {
      {"step ten", "32-bit integer"},
      {"step -1", "0 to 216000 frames (an hour of play) at a time"},
      {"step 216001", "0 to 216000 frames (an hour of play) at a time"},
      {"wait 3600.01", "0 to 216000 frames (an hour of play) at a time"},
      {"wait -1", "an hour of play"},
      {"step", "expected 1 argument, got 0"},
      {"wait 0,5", "finite number"},
      {"tap 5 0", "slot 5 0 is not on the field (5 rows, 4 columns)"},
      {"drag 0 0 0 4", "slot 0 4 is not on the field"},
      {"touch press 10 10", "began, moved, stationary, ended or canceled"},
      {"set coins lots", "coins is int64, not 'lots'"},
      {"set noSuchField 1", "no plain field named 'noSuchField'"},
      {"set coins", "expected at least 2 arguments"},
      {"set-slot 0 0 -2", "-1 (a dropped item)"},
      {"set-upgrade spawnSpeed 51", "0 to 50, not 51"},
      {"set-upgrade nothing 1", "no upgrade has the id 'nothing'"},
      {"upgrade", "expected 1 argument, got 0"},
      {"format 1.5", "64-bit integer"},
      {"call NoSuchOperation", "no callable operation named 'NoSuchOperation'"},
      {"call AddMonsterOnSlot 0", "(call AddMonsterOnSlot R C [ANIM])"},
      {"call AddMonsterOnSlot 1 0", "holds no mutant level (stat 0)"},
      {"call SelectPlacesOfLevel 1", "no arguments or a slot"},
      {"seed x", "unsigned 64-bit integer"},
      {"comfort largerText", "comfort takes no argument, or NAME on|off"},
      {"comfort bigText on", "not 'bigText'"},
      {"comfort largerText yes", "comfort takes on or off, not 'yes'"},
  };
  // No line in the table is allowed to play a frame, so the game cannot change by itself between
  // the two dumps. Any difference comes from a command that acted before it had checked all its
  // arguments.
  const auto before = DumpGame(game());
  for (const Case& c : cases) {
    const Json answer = Run(c.line);
    EXPECT_EQ(answer["cmd"], CommandLine(c.line).Command()) << c.line;
    // Fatal on purpose: the next line reads error as a string, which would throw if the key held
    // null.
    ASSERT_TRUE(answer.contains("error")) << c.line << " -> " << answer.dump();
    EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
    EXPECT_TRUE(answer.contains("usage")) << c.line;
  }
  EXPECT_EQ(DumpGame(game()), before);
}

TEST_F(ConsoleTest, ABossFightThroughTheHudIsScriptedAndReported) {
  Run("set-upgrade skill1 1");
  EXPECT_NE(Run("press attackBtn").value("error", "").find("hidden or not interactable"), std::string::npos)
      << "no fight yet";
  EXPECT_EQ(Run("boss")["isBoss"], true);
  EXPECT_EQ(Run("ui")["windows"], (Json{"bossPresentation"}));
  // Four seconds are 240 frames, enough for bossPresentation to close and bossFight to open; the
  // checks that follow depend on it.
  Run("wait 4");  // the introduction
  const Json shown = Run("ui");
  EXPECT_EQ(shown["windows"], (Json{"bossFight"}));
  EXPECT_EQ(shown["texts"]["enemyNameTxt"], "#1 Cap King");
  const Json fight = Run("dump")["enemy"];
  EXPECT_EQ(fight["isBoss"], true);
  // bossTime counts tenths of a second, so a value below 200 means less than twenty seconds are
  // left.
  EXPECT_LT(fight["bossTime"].get<int>(), 200);
  EXPECT_FALSE(Run("press attackBtn").contains("error"));
  // Read after the attack button was pressed and with no frame played before the skill fires, so
  // the drop in health can only come from the skill.
  const float before = game().currectEnemyHp;
  Run("fire skill1");
  EXPECT_LT(game().currectEnemyHp, before) << "a skill strike lands at once";
  const Json sounds = Run("sounds");
  // Other voices may have started during the fight, so the intro is searched for by name. The
  // ASSERT after it must come before the iterator is dereferenced.
  const auto intro = std::find_if(sounds["sounds"].begin(), sounds["sounds"].end(),
                                  [](const Json& voice) { return voice["name"] == "intro1"; });
  ASSERT_NE(intro, sounds["sounds"].end()) << sounds.dump();
  EXPECT_GT((*intro)["frame"].get<std::int64_t>(), 0);
  EXPECT_GT((*intro)["volume"].get<double>(), 0.5) << "heard";
  EXPECT_EQ(sounds["music"], "bossfight");
  // Reading the sounds empties the list, so the second answer holds only what started since the
  // first, and no frame has run in between. The music is a current state and not a list of events,
  // so it is reported again.
  const Json again = Run("sounds");
  EXPECT_EQ(again["sounds"], Json::array()) << "sounds are answered once";
  EXPECT_EQ(again["music"], "bossfight") << "the music plays on";
}

// Values at the edges of their ranges, set through the console, then a little play: everything
// that adds to them saturates or is refused (the dev build's sanitizers stop the test on an
// overflow).
TEST(ConsoleExtremes, ExtremeValuesSaturateInPlay) {
  constexpr std::int64_t kTopCount = std::numeric_limits<std::int64_t>::max();
  constexpr int kTopLevel = std::numeric_limits<int>::max();
  const std::string top = std::to_string(kTopLevel), count = std::to_string(kTopCount);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* pointer;  // into the answer of dump, checked afterwards
    Json expected;
  };
  // top is 2147483647 and count is 9223372036854775807, so one more would overflow either. Beating
  // the boss must leave the level at top and not wrap it to a negative number. Two equal mutants
  // normally merge and empty the slot the drag began in; at the top level there is no next level,
  // so they swap and slot 1 0 still holds top.
  const Case cases[] = {
      {"a boss of the top level is beaten",
       {"set currectEnemyLevel " + top, "boss", "wait 4", "set currectEnemyHp 0.01", "press attackBtn", "wait 6"},
       "/fields/currectEnemyLevel",
       kTopLevel},
      {"enemies of the top level and sub-level",
       {"set currectEnemyLevel " + top, "set currectEnemySubLevel " + top, "set currectEnemyHp 0.01", "wait 4"},
       "/fields/currectEnemyLevel",
       kTopLevel},
      {"enemies of the lowest level and sub-level",
       {"set currectEnemyLevel -2147483648", "set currectEnemySubLevel -2147483648", "set currectEnemyHp 0.01",
        "wait 4"},
       "/fields/currectEnemyLevel",
       std::numeric_limits<int>::min()},
      {"two top-level mutants dropped on each other swap",
       {"set-slot 1 0 " + top, "set-slot 1 1 " + top, "drag 1 0 1 1", "wait 1"},
       "/fields/gameField/1/0",
       kTopLevel},
      {"the auto boost leaves top-level pairs alone",
       {"set-slot 1 0 " + top, "set-slot 1 1 " + top, "set boost_auto true", "wait 5"},
       "/fields/gameField/1/1",
       kTopLevel},
      {"a kill pays onto coins at the top",
       {"set coins " + count, "set currectEnemyHp 0.01", "wait 4"},
       "/fields/coins",
       kTopCount},
      {"the coin boost pays onto coins at the top",
       {"set coins " + count, "set boost_coins true", "wait 4"},
       "/fields/coins",
       kTopCount},
      {"a chest of the top level pays onto coins at the top",
       {"set currectEnemyLevel " + top, "set chest3Number 1", "set keys 1000", "set coins " + count,
        "open-chest chest3", "wait 4"},
       "/fields/coins",
       kTopCount},
      {"crystals and keys at the top",
       {"set cry " + count, "set keys " + count, "set-upgrade keysChance 40", "set-upgrade cryChance 60",
        "set currectEnemyHp 0.01", "drag 0 0 0 1", "drag 0 2 0 3", "wait 4"},
       "/fields/keys",
       kTopCount},
      {"spending with spent coins at the top",
       {"set coins 1000000000", "set spentCoins " + count, "buy spawnLevel"},
       "/fields/spentCoins",
       kTopCount},
  };
  for (const Case& c : cases) {
    // A new console for each case, destroyed at the end of the loop body. Extreme values from one
    // case therefore cannot leak into the next, and only one game is alive at a time.
    Console console(&MakeSession, 1, TutorialDoneFolder());
    for (const std::string& line : c.lines) {
      const Json answer = console.Execute(line).value_or(Json());
      // The attack press alone may be answered with an error without failing the case. Every other
      // line must succeed, since a mistyped setup line would otherwise let the final check pass
      // without testing anything.
      EXPECT_TRUE(line == "press attackBtn" || !answer.contains("error")) << c.what << ": " << answer.dump();
    }
    const Json dump = console.Execute("dump").value_or(Json());
    // value with a JSON pointer gives the null default when the path is missing, so a wrong
    // pointer shows as a mismatch instead of an exception. The health check below covers the
    // values computed from the level: these too must stay finite when the level is extreme.
    EXPECT_EQ(dump.value(Json::json_pointer(c.pointer), Json()), c.expected) << c.what;
    EXPECT_TRUE(std::isfinite(dump["enemy"]["hp"].get<double>())) << c.what << ": " << dump["enemy"].dump();
  }
}

TEST_F(ConsoleTest, TheBestiaryIsPagedThroughItsButtonsAndReported) {
  EXPECT_EQ(Run("bestiary")["shown"], "none");
  Run("press bestiaryBtn");
  const Json first = Run("bestiary");
  EXPECT_EQ(first["shown"], "bestiary");
  EXPECT_EQ(first["kind"], "mutants") << "it opens at the best mutant";
  EXPECT_EQ(first["level"], 1);
  EXPECT_EQ(first["name"], "#1 Goo Sprout");
  EXPECT_EQ(first["silhouette"], false);
  // Level 1 is the first page, so there is nothing to the left and that button is off. Pressing it
  // through the console has to be refused just as a player's tap would have no effect.
  EXPECT_EQ(first["left"], false);
  EXPECT_EQ(first["right"], true);
  EXPECT_NE(Run("press mutantPresentation_leftBt").value("error", "").find("not interactable"), std::string::npos);
  Run("press mutantPresentation_rightBt");
  const Json next = Run("bestiary");
  // The player owns only level 1 mutants so far, so level 2 can be paged to but is drawn as a
  // silhouette. The merge further down is what reveals it under its name.
  EXPECT_EQ(next["level"], 2);
  EXPECT_EQ(next["silhouette"], true) << "not merged yet";
  Run("press mutantPresentation_enemyBtn");
  EXPECT_EQ(Run("bestiary")["kind"], "enemies");
  Run("press mutantPresentation_close");
  EXPECT_EQ(Run("bestiary")["shown"], "none");
  // A merge into a new level presents the new mutant.
  Run("drag 0 0 0 1");
  // The bestiary was closed before the drag. Two level 1 mutants from row 0 make the first level 2
  // one, which opens newMutant instead of the paged view, and the same bestiary command reports
  // both.
  const Json presented = Run("bestiary");
  EXPECT_EQ(presented["shown"], "newMutant");
  EXPECT_EQ(presented["name"], "#2 Aqua Blob");
  EXPECT_EQ(presented["badge"], true);
  Run("press newMutantPresentation_ok");
  EXPECT_EQ(Run("bestiary")["shown"], "none");
}

// Each analytics event of the game, reached through the play path that sends it.
TEST_F(ConsoleTest, EachAnalyticsEventComesFromItsPlayPath) {
  // The cases run in order on one game and inherit each other's state: the level set for the lost
  // boss still stands when the upgrade is bought. A new case has to set whatever it depends on. A
  // bossTime of 1 is a tenth of a second, so waiting 3 seconds surely runs the countdown out.
  const struct Case {
    const char* what;
    std::vector<std::string> script;
    Json events;
  } cases[] = {
      {"a merge to a new level", {"drag 0 0 0 1"}, Json{"level_up level=2"}},
      {"a boss lost at level 7",
       {"set currectEnemyLevel 7", "set isBoss true", "set bossTime 1", "wait 3"},
       Json{"level_end level_name=7 success=0"}},
      {"an upgrade bought",
       {"set coins 6000", "buy spawnLevel"},
       Json{"spend_virtual_currency item_name=spawnLevel value=2"}},
      {"a boss won",
       {"set currectEnemyLevel 4", "set isBoss true", "set bossTime 5", "call EnemyDie true", "wait 2"},
       Json{"level_end level_name=4 success=1"}},
      {"a tutorial step", {"call AddTutorial start3"}, Json{"tutorial_start3"}},
      {"the low-quality switch", {"call ApplyLowSettings"}, Json{"lowSettingsEnabled"}},
  };
  // Reading the events also clears them. This first read throws away what start-up sent, and the
  // read after each script leaves an empty list for the next case, so the comparison with the
  // exact list also catches events that should not have been sent.
  Run("events");
  for (const Case& c : cases) {
    for (const std::string& line : c.script) Run(line);
    Json events = Run("events")["events"];
    EXPECT_EQ(events, c.events) << c.what;
  }
}

TEST_F(ConsoleTest, EventsReportTheAnalyticsAndTheAchievementsOnce) {
  // The level-2 boss beaten with half a second on its countdown.
  Run("set currectEnemyLevel 2");
  Run("set isBoss true");
  // 5 stands for half a second: still above zero, so the boss is beaten in time, and low enough
  // for the last-second achievement. The kill is called directly, before any frame can run the
  // countdown down.
  Run("set bossTime 5");
  Run("call EnemyDie true");
  Run("wait 2");
  const Json events = Run("events");
  EXPECT_EQ(events["events"], (Json{"level_end level_name=2 success=1"}))
      << "the saved player answered the start-up questions in an earlier run";
  ASSERT_EQ(events["achievements"].size(), 2u) << "the last second and the second boss: " << events.dump();
  EXPECT_EQ(events["achievements"][0]["percent"], 100);
  const Json again = Run("events");
  EXPECT_EQ(again["events"], Json::array());
  EXPECT_EQ(again["achievements"], Json::array());
  // Unlike events, this command reads what the service holds, so both entries are still there
  // after the events have been read and cleared.
  EXPECT_EQ(Run("achievements")["progress"].size(), 2u) << "the service keeps them";
}

TEST_F(ConsoleTest, TheAchievementsScreenIsOpenedFromTheSettingsAndReadRowByRow) {
  EXPECT_EQ(Run("achievements")["screen"], (Json{{"open", false}}));
  EXPECT_EQ(Run("press AchievementsClose")["error"], "the achievements screen is not shown");
  // Both calls come before the screen is opened, so its rows are checked as built from progress
  // that already exists.
  Run("call UnlockAchivement achievementDeal10CritsInARow 100");
  Run("call UnlockAchivement achievementCollect20Chests 100");
  EXPECT_FALSE(Run("press settingsBtn").contains("error"));
  EXPECT_FALSE(Run("press settingsMenuAchievements").contains("error"));
  const Json screen = Run("achievements")["screen"];
  ASSERT_EQ(screen["open"], true) << screen.dump();
  EXPECT_EQ(screen["title"], "Achievements");
  ASSERT_EQ(screen["rows"].size(), 15u);
  EXPECT_EQ(screen["rows"][7], (Json{{"title", "Crit King"},
                                     {"description", "10 critical hits in a row"},
                                     {"state", "Unlocked"},
                                     {"bar", 1},
                                     {"visible", true}}));
  EXPECT_EQ(screen["rows"][14]["state"], "1 / 20");
  // The answer covers all 15 rows, also those scrolled out of view. Row 14 is the last one: its
  // state can be read although it is not visible, and a scroll maximum above 0 shows that the list
  // is longer than its viewport.
  EXPECT_EQ(screen["rows"][14]["visible"], false) << "below the list's viewport until scrolled";
  EXPECT_EQ(screen["scroll"]["offset"], 0);
  EXPECT_GT(screen["scroll"]["max"].get<double>(), 0);
  EXPECT_FALSE(Run("press AchievementsClose").contains("error"));
  EXPECT_EQ(Run("achievements")["screen"]["open"], false);
}

TEST_F(ConsoleTest, ComfortAnswersTheOptionsSwitchesOneAsItsToggleWouldAndIsKeptAcrossARestart) {
  // Takes just the four options out of the answer and leaves the other members aside, so each step
  // can compare the complete set. That shows the named option changed and the other three did not.
  const auto options = [this](const std::string& line) {
    Json answer = Run(line);
    EXPECT_FALSE(answer.contains("error")) << line << " -> " << answer.dump();
    return Json{{"reduceMotion", answer["reduceMotion"]},
                {"reduceFlashing", answer["reduceFlashing"]},
                {"largerText", answer["largerText"]},
                {"colourCues", answer["colourCues"]}};
  };
  const Json allOff = {
      {"reduceMotion", false}, {"reduceFlashing", false}, {"largerText", false}, {"colourCues", false}};
  EXPECT_EQ(options("comfort"), allOff);
  // expected is carried from step to step: largerText goes on, reduceMotion goes on, largerText
  // goes off. At the restart only reduceMotion is on, so a mix of true and false has to survive
  // it, which neither all defaults nor all on would prove.
  Json expected = allOff;
  expected["largerText"] = true;
  EXPECT_EQ(options("comfort largerText on"), expected);
  Run("press settingsBtn");
  // The settings window stays open from here on. The later largerText off must therefore change
  // the icon of a window already on screen, not only one that is opened afterwards.
  const Json icons = Run("settings")["comfortIcons"];
  EXPECT_EQ(icons,
            Json({{"reduceMotion", "off"}, {"reduceFlashing", "off"}, {"largerText", "on"}, {"colourCues", "off"}}));
  expected["reduceMotion"] = true;
  EXPECT_EQ(options("comfort reduceMotion on"), expected);
  expected["largerText"] = false;
  EXPECT_EQ(options("comfort largerText off"), expected);
  EXPECT_EQ(Run("settings")["comfortIcons"]["largerText"], "off");
  EXPECT_FALSE(Run("restart").contains("error"));
  EXPECT_EQ(options("comfort"), expected) << "read again at the next start";
}

TEST_F(ConsoleTest, LangAndLocaleRebuildTheGameOnAnotherDevice) {
  EXPECT_EQ(Run("ui")["texts"]["enemyNameTxt"], "Lv. #1 Scout");
  const Json answer = Run("lang German");
  EXPECT_EQ(answer["language"], "German");
  EXPECT_EQ(answer["loaded"], "German");
  EXPECT_EQ(Run("ui")["texts"]["enemyNameTxt"], "Stufe #1 Späher");

  // Each line changes one part of the device and leaves the rest, so the order matters: locale C
  // keeps the German texts, and de_CH keeps French as the language. language is what the device
  // asks for and loaded is the table in use, which is English when the game has none for that
  // language. 12345 is 12.345k, rounded to four digits as 12.35k, with the separator taken from
  // the locale.
  const struct Case {
    const char* line;
    const char* language;
    const char* loaded;
    const char* compact;  // 12345
  } cases[] = {
      {"lang German", "German", "German", "12,35k"},
      {"locale C", "German", "German", "12.35k"},  // German texts, numbers with a point
      {"lang fr_FR.UTF-8", "French", "English", "12,35k"},
      {"locale de_CH.UTF-8", "French", "English", "12.35k"},
      {"lang English", "English", "English", "12.35k"},
      {"lang Klingon", "Klingon", "English", "12.35k"},
  };
  for (const Case& c : cases) {
    const Json device = Run(c.line);
    EXPECT_EQ(device["language"], c.language) << c.line;
    EXPECT_EQ(device["loaded"], c.loaded) << c.line;
    EXPECT_EQ(Run("format 12345")["text"], c.compact) << c.line;
  }
}

TEST_F(ConsoleTest, TheEconomyIsScriptedThroughItsButtons) {
  EXPECT_NE(Run("buy spawnLevel").value("error", "").find("cannot be pressed"), std::string::npos)
      << "1025 coins are more than the 1000 of a new game";
  // Enough for both purchases: spawnLevel costs 1025 and spawnSpeed 2149 at level 1, together
  // 3174. With coins no longer short, the refusal on the next line can only come from the lock.
  Run("set coins 6000");
  EXPECT_NE(Run("buy spawnSpeed").value("error", "").find("cannot be pressed"), std::string::npos)
      << "locked until the spawn level is 2";
  EXPECT_EQ(Run("buy spawnLevel")["level"], 2);
  const Json bought = Run("buy spawnSpeed");
  EXPECT_EQ(bought["level"], 2);
  EXPECT_EQ(bought["currency"], "coins");
  EXPECT_LT(bought["coins"].get<std::int64_t>(), 6000);
  EXPECT_NE(Run("take 2 2").value("error", "").find("no item"), std::string::npos);
  Run("set freeBoost false");  // a new game's first item would be the free boost
  Run("call DropAnItem chest1 false");
  // The game chooses the slot for the dropped chest, so the field is searched for the item mark
  // -1. The starting value -1, -1 is not a slot and tells the ASSERT below that nothing was found.
  Vec2Int chest{-1, -1};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c)
      if (game().gameField[r][c].stat == -1) chest = {r, c};
  ASSERT_NE(chest.x, -1);
  const Json taken = Run("take " + std::to_string(chest.x) + " " + std::to_string(chest.y));
  EXPECT_EQ(taken["item"], "chest1");
  EXPECT_EQ(taken["chests"], (Json{1, 0, 0}));
  EXPECT_NE(Run("open-chest chest1").value("error", "").find("too few keys"), std::string::npos);
  Run("set keys 20");
  EXPECT_EQ(Run("open-chest chest1")["reward"]["coins"], 620);
  // Read after the chest was opened and before its button is pressed. The gain of exactly 620
  // shows that opening only announces the reward and the button pays it.
  const std::int64_t coins = game().coins;
  EXPECT_FALSE(Run("press openChest_rewardObj_button").contains("error"));
  EXPECT_EQ(game().coins, coins + 620);
}

TEST_F(ConsoleTest, AnAdvertCompletesOrFailsAsTold) {
  EXPECT_EQ(Run("bonus")["bonusTimer"], 0);
  // The failure is tried first because a completed advert starts the 1800 countdown, after which
  // the bonus is no longer on offer. The advert's result arrives on a later frame, hence the two
  // steps after each press.
  Run("advert fail");
  EXPECT_FALSE(Run("press bonusAdvert").contains("error"));
  Run("step 2");
  EXPECT_EQ(game().bonusTimer, 0) << "a failed advert pays nothing";
  const std::int64_t coins = game().coins;
  Run("advert complete");
  Run("press bonusAdvert");
  Run("step 2");
  EXPECT_EQ(game().bonusTimer, 1800);
  EXPECT_GT(game().coins, coins);
  EXPECT_NE(Run("bonus").value("error", "").find("ready in"), std::string::npos);
}

TEST_F(ConsoleTest, SetAndDumpRoundTripFieldsByName) {
  // The number needs more than 32 bits, so it would be damaged on any path through an int. The
  // answer is compared as text, which also fixes the order of its members; ordered_json keeps them
  // as they were inserted.
  EXPECT_EQ(Run("set coins 123456789012").dump(),
            R"({"cmd":"set","name":"coins","type":"int64","value":123456789012})");
  EXPECT_EQ(Run("set critChance 0.35")["value"], 0.35);
  EXPECT_EQ(Run("set tutorialStep first enemy")["value"], "first enemy");
  EXPECT_EQ(Run("set enemyDamageColor 1 0.5 0 1")["value"], (Json{1, 0.5, 0, 1}));
  Run("set-upgrade attackSpeed 7");

  const Json dump = Run("dump");
  EXPECT_EQ(dump["cmd"], "dump");
  const Json& fields = dump["fields"];
  EXPECT_EQ(fields["coins"], 123456789012);
  EXPECT_EQ(fields["critChance"], 0.35);
  EXPECT_EQ(fields["tutorialStep"], "first enemy");
  EXPECT_EQ(fields["enemyDamageColor"], (Json{1, 0.5, 0, 1}));
  EXPECT_EQ(fields["upgrades"]["attackSpeed"], 7);
  EXPECT_EQ(fields["gameField"][0], (Json{1, 1, 1, 1})) << "a new game starts with level 1 in row 0";
  EXPECT_EQ(fields["gameField"].size(), 5u);
  EXPECT_EQ(fields["_cam"]["alive"], true);
  EXPECT_EQ(fields["tilesPlaceObjs"]["count"], 84);
  EXPECT_EQ(game().coins, 123456789012);
}

TEST_F(ConsoleTest, SetSlotPutsAMutantOfThatLevelOrEmptiesTheSlot) {
  // The slot is given as row, then column, and nowPosition uses the same order in x and y. Both
  // the stat in the slot and the level on the mutant's own component are checked, since the two
  // must agree.
  EXPECT_EQ(Run("set-slot 2 1 5").dump(), R"({"cmd":"set-slot","slot":[2,1],"stat":5,"obj":true})");
  auto* mutant = game().gameField[2][1].obj.GetComponent<CharController>();
  ASSERT_NE(mutant, nullptr);
  EXPECT_EQ(mutant->lvl, 5);
  EXPECT_EQ(mutant->nowPosition, (Vec2Int{2, 1}));

  // The handle is copied before the slot is emptied, because afterwards the slot no longer leads
  // to the old object. It can still be asked about its state, as the mutant is switched off for
  // reuse and not destroyed.
  const ObjectRef old = game().gameField[0][0].obj;
  EXPECT_EQ(Run("set-slot 0 0 0")["obj"], false);
  EXPECT_FALSE(old.ActiveSelf()) << "the replaced mutant went back to its pool";
  EXPECT_EQ(Run("set-slot 0 1 -1")["stat"], -1);
  EXPECT_EQ(Row(0), (std::vector<int>{0, -1, 1, 1}));
}

TEST_F(ConsoleTest, FormatAndUpgradeAnswer) {
  struct Case {
    const char* line;
    const char* answer;
  };
  // Full answers are compared as text, so the order of members and the form of numbers count too:
  // 7.0 stays a float and is not written as 7. Short forms keep four digits, so 123456789 becomes
  // 123.5M, while a negative number is written out in full. At its top level an upgrade still
  // answers with a nextValue and a nextPrice.
  const Case cases[] = {
      {"format 12345", R"({"cmd":"format","number":12345,"text":"12.35k"})"},
      {"format -5000000", R"({"cmd":"format","number":-5000000,"text":"-5000000"})"},
      {"format 123456789", R"({"cmd":"format","number":123456789,"text":"123.5M"})"},
      {"upgrade spawnSpeed",
       R"({"cmd":"upgrade","id":"spawnSpeed","level":1,"maxLevel":50,"value":7.0,"nextValue":6.9,"nextPrice":2149})"},
      {"upgrade spawnLevel",
       R"({"cmd":"upgrade","id":"spawnLevel","level":1,"maxLevel":2147483647,"value":1.0,"nextValue":2.0,"nextPrice":1025})"},
      {"set-upgrade doubleSpawn 40",
       R"({"cmd":"set-upgrade","id":"doubleSpawn","level":40,"maxLevel":40,"value":79.0,"nextValue":2.0,"nextPrice":1395962})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.line).dump(), c.answer) << c.line;
}

TEST_F(ConsoleTest, DragOfOneLevelOneMutantOntoAnotherMerges) {
  // The whole gesture takes 10 frames and is over when the answer comes, so the row can be checked
  // without a further wait. The slot the drag began in is emptied and the target goes from 1 to 2.
  const Json answer = Run("drag 0 0 0 1");
  EXPECT_EQ(answer["frames"], 10) << answer.dump();
  EXPECT_EQ(Row(0), (std::vector<int>{0, 2, 1, 1}));
  EXPECT_EQ(game().newOne_currectSpawnLevel, 2);
  EXPECT_FALSE(game().dragging);
}

TEST_F(ConsoleTest, DragOntoAnEmptySlotMoves) {
  Run("drag 0 3 2 2");
  EXPECT_EQ(Row(0), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(Row(2), (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(ConsoleTest, StepAndWaitCountFrames) {
  // Frames count from the launch, start-up included.
  const long start = Target().Session()->GetEngine().GetTime().FrameCount();
  // The frames add up from start: 10 for the step, 30 for half a second make 40, 1 for 0.009
  // seconds (0.54 of a frame, rounded) makes 41, 2 for the tap make 43, and the touch plays 1
  // more, giving 44. Adding a command here shifts all the later numbers.
  EXPECT_EQ(Run("step 10").dump(), R"({"cmd":"step","frames":10,"frame":)" + std::to_string(start + 10) + "}");
  EXPECT_EQ(Run("wait 0.5")["frame"], start + 40);
  EXPECT_EQ(Run("wait 0.009")["frames"], 1) << "rounded to the nearest frame";
  EXPECT_EQ(Run("tap 1 1")["frames"], 2);
  EXPECT_EQ(Run("touch began 100 200")["frame"], start + 44);
  // The phase is recognised in any case and echoed as it was typed.
  EXPECT_EQ(Run("touch ENDED 100 200")["phase"], "ENDED");
}

TEST_F(ConsoleTest, ARestartFindsTheSavedGameAndAnHourAwayPaysOfflineEarnings) {
  Run("drag 0 0 0 1");
  Run("set coins 6000");
  Run("buy spawnLevel");
  Run("set keys 7");
  Run("set currectEnemyLevel 3");
  Run("save");
  // Taken after the save and with no frame played before the restart, so it matches what is on
  // disk.
  const Json before = Run("dump")["fields"];
  // The clock is moved before the restart so that the next launch sees an hour between the save
  // and now. The tolerance of 0.1 further down leaves room for the few frames that start-up itself
  // takes.
  Run("clock 3600");
  const Json restarted = Run("restart");
  // The cloud copy written on quitting holds the same record, and start-up restores it again a few
  // frames later, counting the time away from then.
  EXPECT_NEAR(restarted["showOfflineDropOnStart"].get<double>(), 3600.0, 0.1);
  const Json after = Run("dump")["fields"];
  for (const char* field : {"gameField", "upgrades", "coins", "cry", "keys", "currectEnemyLevel", "currectSpawnLevel",
                            "chest1Number", "bonusTimer", "tutorial", "soundOptions"})
    EXPECT_EQ(after[field], before[field]) << field;
  EXPECT_EQ(after["currectEnemySubLevel"], before["currectEnemySubLevel"]) << "the enemy met again counts it up";
  // The offline window opens only some seconds into play, so the wait must reach past that moment
  // before its button can be pressed. The 6480 coins paid work out at 1.8 for each of the 3600
  // seconds away.
  Run("wait 5.1");
  EXPECT_EQ(Run("ui")["windows"], (Json{"offline"}));
  const std::int64_t coins = game().coins;
  EXPECT_FALSE(Run("press offlineTake").contains("error"));
  EXPECT_EQ(game().coins, coins + 6480) << "an hour at level 3";
}

// Closing the game (a restart closes it first) writes the cloud copy of its last save, even within
// the minute after the last copy: a device that loses its file later gets that save back.
TEST_F(ConsoleTest, ClosingTheGameWritesTheCloudCopyOfItsLastSave) {
  Run("wait 10");
  ASSERT_FALSE(Run("cloud")["description"].get<std::string>().empty()) << "play's first save was copied";
  Run("set coins 987654");
  Run("save");
  // This check gives the last one its meaning: the save alone did not reach the cloud, so when the
  // copy holds 987654 after the restart, it was the closing that wrote it. Members of the copy are
  // strings, hence the quotes around the number.
  EXPECT_NE(Run("cloud")["members"]["coins"], "987654") << "within a minute of the last copy";
  Run("restart");
  EXPECT_EQ(Run("cloud")["members"]["coins"], "987654");
}

// Export on one device, import on another, both ways between a higher and a lower level: the
// second device goes on with the first one's progress and keeps its own old save as a backup.
TEST(ConsoleTransfer, ACodeMovesTheProgressToAnotherDataFolderEitherWay) {
  struct Progress {
    int level;
    std::int64_t coins;
    int mutant;
  };
  const std::pair<Progress, Progress> cases[] = {{{9, 90000, 12}, {2, 500, 3}}, {{2, 500, 3}, {9, 90000, 12}}};
  for (const auto& [from, to] : cases) {
    // Puts a device into a recognisable state. The answers are not looked at, so the purchase may
    // be refused, as it is while spawnSpeed is locked; what matters is that both dumps are taken
    // after the same steps.
    auto play = [](Console& console, const Progress& p) {
      console.Execute("set currectEnemyLevel " + std::to_string(p.level));
      console.Execute("set coins " + std::to_string(p.coins));
      console.Execute("set-slot 2 1 " + std::to_string(p.mutant));
      console.Execute("buy spawnSpeed");
    };
    // Declared outside the block because the code and the dump have to outlive the source console,
    // which is destroyed before the target boots.
    std::string code;
    Json before;
    {  // one game per process: the first device's goes before the second boots
      Console source(&MakeSession, 1, TutorialDoneFolder());
      play(source, from);
      code = (*source.Execute("export"))["code"];
      before = (*source.Execute("dump"))["fields"];
    }

    std::unique_ptr<FileStorage> folder = TutorialDoneFolder();
    // The folder is moved into the console below, but the object stays where it is. This reference
    // therefore remains usable for looking at the files directly, as long as target lives.
    const FileStorage& files = *folder;
    Console target(&MakeSession, 2, std::move(folder));
    play(target, to);
    target.Execute("save");
    // A copy of the bytes, taken right after an explicit save. The import overwrites that file, so
    // this copy is the only thing the backup can be compared with.
    const std::vector<std::uint8_t> oldSave = *files.Read(SaveSystem::kFileName);

    // Importing takes two steps. The code is first checked and summarised without touching the
    // game, and only import confirm replaces the save. The confirmation uses the code up, so a
    // second one at the end of the loop finds nothing waiting.
    const Json checked = *target.Execute("import " + code);
    ASSERT_EQ(checked["accepted"], true) << checked.dump();
    EXPECT_EQ(checked["summary"]["level"], from.level);
    EXPECT_EQ(checked["summary"]["bestMutant"], from.mutant);
    const Json imported = *target.Execute("import confirm");
    ASSERT_EQ(imported["imported"], true) << imported.dump();
    const std::string backup = imported["backup"];
    EXPECT_EQ(files.Read(backup), oldSave) << "the backup holds the save it replaced";

    const Json after = (*target.Execute("dump"))["fields"];
    for (const char* field : {"gameField", "upgrades", "coins", "cry", "keys", "currectEnemyLevel",
                              "currectEnemySubLevel", "currectSpawnLevel", "chest1Number", "tutorial", "soundOptions"})
      EXPECT_EQ(after[field], before[field]) << from.level << " over " << to.level << ": " << field;
    EXPECT_EQ((*target.Execute("import confirm"))["error"], "no code waits to be imported: run import CODE first");
  }
}

// The window's Import button pressed through the console does what a player's press does: the
// game reopens from the imported save, as the desktop program restarts it.
TEST(ConsoleTransfer, PressingImportReopensTheGameFromTheImportedSave) {
  std::string code;
  {
    Console source(&MakeSession, 1, TutorialDoneFolder());
    source.Execute("set currectEnemyLevel 7");
    source.Execute("set coins 4321");
    code = (*source.Execute("export"))["code"];
  }
  Console target(&MakeSession, 2, TutorialDoneFolder());
  // Thirty frames are played so that the old session's counter is clearly ahead. The new session
  // starts counting again, and the lower number in the answer to the press shows that it really is
  // another one.
  const long before = (*target.Execute("step 30"))["frame"];
  ASSERT_EQ((*target.Execute("import " + code))["accepted"], true);
  const Json pressed = *target.Execute("press saveTransferImport");
  EXPECT_EQ(pressed["restarted"], true) << pressed.dump();
  EXPECT_LT(pressed["frame"].get<long>(), before) << "a new session's frames";
  const Json fields = (*target.Execute("dump"))["fields"];
  EXPECT_EQ(fields["currectEnemyLevel"], 7);
  EXPECT_EQ(fields["coins"], 4321);
  EXPECT_EQ((*target.Execute("ui"))["windows"].dump().find("saveTransfer"), std::string::npos) << "a reopened game";
  // The restart is reported only in the answer to the command that caused it; if the mark stayed
  // set, a script would take each later command for another restart.
  EXPECT_FALSE((*target.Execute("step 1")).contains("restarted")) << "once only";
}

TEST_F(ConsoleTest, ARefusedCodeSaysWhyAndChangesNothing) {
  Run("save");
  // Comparing the save file before and after shows that the refused code wrote nothing. The
  // failing confirm at the end shows that it was not kept as a waiting code either.
  const Json file = Run("save-file");
  const Json refused = Run("import VX1.AAAAAAAA");
  EXPECT_EQ(refused["accepted"], false);
  EXPECT_NE(refused["refused"].get<std::string>().find("checksum"), std::string::npos) << refused.dump();
  EXPECT_FALSE(refused.contains("error")) << "a refusal is an answer, not a failed command";
  EXPECT_EQ(Run("save-file"), file);
  EXPECT_TRUE(Run("import confirm").contains("error"));
}

// A fresh data folder: the tutorial's screen through `tutorial` and `hand`, its bubble's buttons
// through `press`.
TEST(ConsoleTutorial, ReportsTheBubbleAndTheHandsAndPressesTheBubblesButtons) {
  // Without a folder the player is new, so the tutorial runs and its first bubble is already on
  // screen when the first command is answered.
  Console console(&MakeSession, 1);
  const auto run = [&](const std::string& line) { return console.Execute(line).value_or(Json()); };
  Json tutorial = run("tutorial");
  EXPECT_EQ(tutorial["tutorial"], true);
  EXPECT_EQ(tutorial["step"], "start");
  EXPECT_EQ(tutorial["bubble"]["id"], "start");
  EXPECT_EQ(tutorial["bubble"]["complete"], true) << "typed out during start-up";
  EXPECT_EQ(tutorial["bubble"]["text"].get<std::string>().rfind("Welcome", 0), 0u);
  ASSERT_EQ(tutorial["bubble"]["buttons"].size(), 2u);
  EXPECT_EQ(tutorial["bubble"]["buttons"][0]["name"], "tutorialSmallBtn");
  EXPECT_TRUE(run("hand")["hand"].is_null());

  EXPECT_EQ(run("press tutorialSmallBtn")["pressed"], "tutorialSmallBtn");
  tutorial = run("tutorial");
  EXPECT_EQ(tutorial["bubble"]["id"], "start2");
  EXPECT_EQ(tutorial["bubble"]["complete"], false) << "a new bubble types its text";
  EXPECT_TRUE(tutorial["bubble"]["buttons"].empty());
  EXPECT_NE(run("press tutorialBigBtn")["error"].get<std::string>().find("hidden"), std::string::npos);
  // The bubble types its text out first and its button stays hidden meanwhile. Two seconds are
  // enough for this text; pressing earlier is refused, as the line above has just shown. The
  // second wait gives the merge step time to show its hand from slot 0 0 to slot 0 1.
  run("wait 2");
  run("press tutorialBigBtn");
  run("wait 2");
  const Json hand = run("hand")["hand"];
  EXPECT_EQ(hand["shown"], true);
  EXPECT_EQ(hand["from"], (Json{0, 0}));
  EXPECT_EQ(hand["to"], (Json{0, 1}));
  EXPECT_EQ(run("tutorial")["step"], "merge");
  EXPECT_NE(run("press nothing")["error"].get<std::string>().find("tutorial's bubble"), std::string::npos);
}

TEST(ConsoleFirstStartTest, TheAgeGateAndTheConsentFormAreAnsweredThroughTheirButtons) {
  // The null folder means nothing is saved yet, and the last argument leaves the start-up
  // questions for the commands to answer. Both ConsoleFirstStartTest tests need it.
  Console console{&MakeSession, 1, nullptr, true};
  const auto run = [&](const std::string& line) { return console.Execute(line).value_or(Json()); };
  EXPECT_EQ(run("ui")["windows"], (Json{"loadingMc", "selectAge"}));
  // Age 0 leaves the gate on its empty display, so OK stays off and the gate stays open for the
  // next try. 101 is refused earlier, as an argument out of range, which is why that answer
  // carries a usage line.
  EXPECT_EQ(run("age 0")["error"], "OK cannot be pressed: the age gate shows \"- -\"");
  EXPECT_TRUE(run("age 101").contains("usage"));
  const Json age = run("age 30");
  EXPECT_EQ(age["shown"], "30");
  EXPECT_EQ(age["consentForm"], true) << "no location service is set: unknown, so asked";
  // Start-up waits for both answers. The age alone is not enough while the consent form is up, and
  // only after the consent command does startUpGoesOn become true.
  EXPECT_EQ(age["startUpGoesOn"], false);
  EXPECT_EQ(run("age 30")["error"], "the age gate is not open");
  EXPECT_TRUE(run("consent maybe").contains("usage"));
  const Json consent = run("consent no");
  EXPECT_EQ(consent["showPersonalisedAds"], false);
  EXPECT_EQ(consent["startUpGoesOn"], true);
  EXPECT_EQ(run("events")["events"], (Json{"NOTGivenConsent"}));
  run("wait 4");
  EXPECT_EQ(run("ui")["windows"], Json::array());

  const Json restarted = run("restart");
  EXPECT_FALSE(restarted.contains("error")) << restarted.dump();
  EXPECT_EQ(run("ui")["windows"], Json::array()) << "the answers were saved: nothing is asked again";
  EXPECT_EQ(console.Session()->GetGame().weContinuedCreateAlready, true);
}

TEST(ConsoleFirstStartTest, EndpointRestartsTheGameAskingThatServiceAndWaitsForItsAnswer) {
  Console console{&MakeSession, 1, nullptr, true};
  // The headless HTTP answers nothing it was not told: a failed request, the unknown answer.
  const Json answer = console.Execute("endpoint http://consent.test").value_or(Json());
  // A failed request still counts as a received answer, so start-up does not wait for ever. The
  // unknown location is then treated as inside the EU, the case in which consent is asked for.
  EXPECT_EQ(answer["locationRecieved"], true) << answer.dump();
  EXPECT_EQ(answer["isInEU"], true);
  EXPECT_EQ(answer["ageGate"], true) << "still a first start";
  EXPECT_EQ(console.Session()->Backend().http.Requests(),
            std::vector<std::string>{"http://consent.test/getconfig/pubvendors"});
}

TEST_F(ConsoleTest, TheHouseAdvertIsPlayedThroughItsCard) {
  EXPECT_EQ(Run("adverts house")["adverts"], "house");
  // Setting an advert's result by command belongs to the fake service only. The house advert has
  // to be played to its end and closed through its own button.
  EXPECT_NE(Run("advert complete").value("error", "").find("not the fake"), std::string::npos);
  EXPECT_EQ(Run("press HouseAdvertClose")["error"], "no house advert is shown");
  Run("wait 1");
  Run("bonus");
  EXPECT_FALSE(Run("press bonusAdvert").contains("error"));
  EXPECT_EQ(Run("ui")["windows"], (Json{"bonus"}));
  // The card's close button works only after some seconds of showing, so the wait has to pass that
  // time. The bonus is read one frame after closing, as the result of an advert arrives on a later
  // frame.
  Run("wait 5.1");
  EXPECT_FALSE(Run("press HouseAdvertClose").contains("error"));
  Run("step 1");
  EXPECT_EQ(game().bonusTimer, 1800) << "the advert paid the bonus";
  EXPECT_EQ(Run("adverts none")["ready"], false);
}

TEST_F(ConsoleTest, SeedRebuildsTheGameFromScratch) {
  const long launched = Target().Session()->GetEngine().GetTime().FrameCount();
  // Coins and frames are moved away from their starting values first. The checks after seed would
  // otherwise also pass if the command had done nothing.
  Run("set coins 5");
  Run("step 30");
  const Json answer = Run("seed 77");
  EXPECT_EQ(answer["seed"], 77);
  EXPECT_LT(answer["frame"].get<long>(), launched + 30) << "a new launch counts its frames from its start";
  EXPECT_EQ(game().coins, 1000);
  EXPECT_EQ(Row(0), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(ConsoleTest, CallsGameOperationsByName) {
  // Emptying slot 0 0 makes it the first free one, so the mutant spawned below must land there.
  // With the spawn level set to 3 and higherLevel at 0, the row has to read 3, 1, 1, 1.
  Run("set-slot 0 0 0");
  EXPECT_EQ(Run("call FreeSlotForSpawnCheck").dump(), R"({"cmd":"call","name":"FreeSlotForSpawnCheck","result":true})");
  Run("set currectSpawnLevel 3");
  Run("set higherLevel 0");
  EXPECT_EQ(Run("call AddMonsterOnFreeSlot")["name"], "AddMonsterOnFreeSlot");
  EXPECT_EQ(Row(0), (std::vector<int>{3, 1, 1, 1})) << "the first free slot gets the spawn level";
  Run("set-slot 4 3 2");
  EXPECT_EQ(Run("call AddMonsterOnSlot 4 3 false")["result"]["lvl"], 2);
  // The arguments are row and column, and slots lie 2 apart. From -3, -1 for slot 0 0, slot 1 3 is
  // three columns to the right, -3 + 6 = 3, and one row down, -1 - 2 = -3. The variant with an
  // offset sits another 0.5 lower.
  EXPECT_EQ(Run("call ReturnPosition 0 0")["result"], (Json{-3, -1})) << "block 2, camera at (0, -1)";
  EXPECT_EQ(Run("call ReturnPositionWithZ 1 3 5")["result"], (Json{3, -3, 5}));
  EXPECT_EQ(Run("call ReturnPositionWithOffset 0 0")["result"], (Json{-3, -1.5}));
  EXPECT_EQ(Run("call BossSkillPeriod 26")["result"], 30);
  EXPECT_EQ(Run("call IsOnField 5 0")["result"], false);
  // With a slot this selects that place; without arguments it clears the selection, which is why
  // the last check expects kNoSelection.
  Run("call SelectPlacesOfLevel 0 1");
  EXPECT_EQ(game().currentSelectingPos, (Vec2Int{0, 1}));
  Run("call SelectPlacesOfLevel");
  EXPECT_EQ(game().currentSelectingPos, kNoSelection);
}

TEST_F(SharedConsoleTest, CallRunsAGameOperationByName) {
  // Sets a value that differs from the expected 3, so the final check can pass only if ApplyUpdate
  // really computed the interval again from the upgrade's level.
  Run("set attackSpeed 1");
  const Json answer = Run("call ApplyUpdate attackSpeed");
  EXPECT_FALSE(answer.contains("error")) << answer.dump();
  EXPECT_EQ(game().attackSpeed, 3.0f) << "level 1: three seconds between attacks";
}

TEST_F(SharedConsoleTest, RunAnswersEachLineSkipsCommentsAndCountsErrors) {
  std::istringstream script("# a comment\n\nstep 2\nbogus\nset coins 7\r\n");
  std::ostringstream out;
  // Run returns the number of lines answered with an error, here just bogus. The comment and the
  // blank line give no output at all, so five lines of script give three answers, and the carriage
  // return after 7 does not spoil the number.
  EXPECT_EQ(Target().Run(script, out), 1);
  std::vector<Json> lines;
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[0]["cmd"], "step");
  EXPECT_EQ(lines[1]["error"], "unknown command");
  EXPECT_EQ(lines[2]["value"], 7);
}

TEST_F(SharedConsoleTest, LinesThatAreNotTextAreAnsweredWithAnErrorAndTheScriptGoesOn) {
  struct Case {
    std::string line, cmd, error;
  };
  // Byte positions count from 1: "set coins " has ten bytes, so the \xFF is byte 11. Some literals
  // are joined from two parts because \xFF7 would be read as one hex escape and \034 as an octal
  // one. The explicit lengths keep the NUL inside the string, where a plain C string would end. In
  // the echoed command an invalid byte becomes U+FFFD while the valid bytes around it are kept.
  const Case cases[] = {
      {std::string("set coins \xFF") + "7", "set", "not valid UTF-8 (byte 11)"},
      {"st\xC3\x28p 1", "st\xEF\xBF\xBD(p", "not valid UTF-8 (byte 3)"},
      {"step 1\xED\xA0\x80", "step", "not valid UTF-8 (byte 7)"},  // a surrogate
      {std::string("format 12\0", 10) + "34", "format", "holds a NUL byte (byte 10); it was not run"},
      {std::string("\0", 1), std::string("\0", 1), "holds a NUL byte (byte 1)"},
      {"set coins " + std::string(70000, '7'), "set", "longer than 65536 bytes; it was not run"},
  };
  std::string script;
  for (const Case& c : cases) script += c.line + "\n";
  // A comment is skipped even when it holds an invalid byte, so it adds neither an answer nor an
  // error. The valid command at the end proves that the console still works after all the refused
  // lines.
  script += "# a comment \xFF is still a comment\nset coins 5\n";
  std::istringstream in(script);
  std::ostringstream out;
  EXPECT_EQ(Target().Run(in, out), int(std::size(cases)));
  std::vector<Json> answers;
  std::istringstream lines(out.str());
  // parse throws on anything that is not valid JSON, and invalid UTF-8 counts as that, so this
  // loop itself checks that no raw bad byte got into the output.
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));  // valid JSON, all
  ASSERT_EQ(answers.size(), std::size(cases) + 1) << out.str();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(answers[i]["cmd"], cases[i].cmd) << i;
    EXPECT_NE(answers[i].value("error", "").find(cases[i].error), std::string::npos) << answers[i].dump();
  }
  EXPECT_EQ(answers.back()["value"], 5) << "the script goes on after them";
}

// A text table entry that is not UTF-8 reaches the answers as U+FFFD, with an error that says so;
// the console goes on with the script.
TEST(ConsoleTextTable, AnEntryThatIsNotUtf8IsAnsweredWithAnErrorAndTheScriptGoesOn) {
  const std::filesystem::path assets = std::filesystem::temp_directory_path() / "vx_console_broken_text";
  // An earlier run that stopped at an ASSERT leaves its copy behind, since the removal at the end
  // is then skipped. Clearing the folder first makes sure the copy starts from nothing.
  std::filesystem::remove_all(assets);
  std::filesystem::copy(VX_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  std::string table;
  {
    std::ifstream in(assets / "alltexts.xml", std::ios::binary);
    table.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::size_t at = table.find(">Bestiary<");
  ASSERT_NE(at, std::string::npos);
  // The 10 is the length of ">Bestiary<" with both brackets, which keep the search from matching
  // the word inside a longer text. Reading and writing in binary mode leaves every other byte of
  // the table as it was.
  table.replace(at, 10, ">Best\xFFiary<");
  // The stream is a temporary, so it is flushed and closed at the end of this statement. The table
  // is therefore complete on disk before the console below loads it.
  std::ofstream(assets / "alltexts.xml", std::ios::binary) << table;

  // Wraps MakeSession to point the assets at the damaged copy. The folder's path is captured by
  // reference and has to outlive the console, which may call the factory again for a later
  // session.
  const auto onBrokenTable = [&](const SessionOptions& options) {
    SessionOptions broken = options;
    broken.assetsDir = assets.string();
    return MakeSession(broken);
  };
  Console console(onBrokenTable, 1, TutorialDoneFolder());
  std::istringstream script("ui\nset coins 5\n");
  std::ostringstream out;
  // The ui line counts as the one error although its answer is complete: the texts are there with
  // the bad byte replaced, and the error is added next to them.
  EXPECT_EQ(console.Run(script, out), 1);
  std::vector<Json> answers;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
  ASSERT_EQ(answers.size(), 2u) << out.str();
  EXPECT_EQ(answers[0]["texts"]["bestiaryTxt"], "Best\xEF\xBF\xBDiary");
  EXPECT_NE(answers[0].value("error", "").find("not valid UTF-8, written as U+FFFD"), std::string::npos)
      << answers[0].dump();
  EXPECT_EQ(answers[1]["value"], 5);
  std::filesystem::remove_all(assets);
}

TEST_F(SharedConsoleTest, ScreenshotWritesAPngOrSaysWhyNot) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("vexlorn-console-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  EXPECT_EQ(Run("screenshot " + path.string())["path"], path.string());
  // The size limit only tells a real picture from an empty or cut-off file; what the picture shows
  // is not compared.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::filesystem::remove(path);
  const Json failed = Run("screenshot /no/such/folder/x.png");
  EXPECT_NE(failed.value("error", "").find("could not write /no/such/folder/x.png"), std::string::npos)
      << failed.dump();
}

// A file of the temporary folder named for this process, so test programs running at once (shards,
// other checkouts) never share one.
std::filesystem::path TempFile(const std::string& name) {
  // Within one process the same name always gives the same path, so a test may call this again to
  // find the file it named earlier.
  return std::filesystem::temp_directory_path() / ("vexlorn-console-" + std::to_string(::getpid()) + "-" + name);
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  // Copies the stream buffer as it is, so NUL bytes in the samples are kept. A missing file yields
  // an empty string, which the size check of the caller then reports.
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_F(ConsoleTest, AudioWritesTheNextSecondsOfSoundAsAWavWithTheirLevels) {
  const auto path = TempFile("merge.wav");
  const Json started = Run("audio " + path.string() + " 1");
  EXPECT_EQ(started["path"], path.string());
  EXPECT_EQ(started["seconds"], 1.0);
  EXPECT_NE(Run("audio " + path.string() + " 1").value("error", "").find("still running"), std::string::npos);
  // The drag plays 10 frames, a sixth of the second asked for, so the recording goes on. The
  // following wait takes it past 60 frames, and the answer to the command in which it ends carries
  // the result.
  EXPECT_FALSE(Run("drag 0 0 0 1").contains("audio")) << "not a second yet";
  const Json done = Run("wait 1");
  ASSERT_TRUE(done.contains("audio")) << done.dump();
  const Json& audio = done["audio"];
  EXPECT_EQ(audio["path"], path.string());
  EXPECT_EQ(audio["seconds"], 1.0);
  // The peak is checked against a band, not one value: below -1 dB so that the mix does not clip,
  // above -20 dB so that silence or a nearly inaudible chime fails.
  EXPECT_LT(audio["peakDb"].get<double>(), -1);
  EXPECT_GT(audio["peakDb"].get<double>(), -20) << "the merge chime is heard";
  EXPECT_LT(audio["rmsDb"].get<double>(), audio["peakDb"].get<double>());
  EXPECT_LT(std::abs(audio["dc"].get<double>()), 1e-3);

  const std::string wav = ReadBytes(path);
  // 44 bytes of header and 48000 samples of two channels with two bytes each make 192044 bytes, so
  // a missing or an extra frame of sound changes the size.
  ASSERT_EQ(wav.size(), 44u + 48000u * 2 * 2) << "a second of 16-bit stereo at 48 kHz";
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2) << "channels";
  // The rate is stored with its low byte first: 0x80, 0xBB, 0x00 make 48000. The casts are needed
  // because char may be signed, and 0x80 would otherwise turn negative and spoil the combined
  // value.
  EXPECT_EQ(std::uint8_t(wav[24]) | std::uint8_t(wav[25]) << 8 | std::uint8_t(wav[26]) << 16, 48000);
  EXPECT_EQ(wav.substr(36, 4), "data");
  std::filesystem::remove(path);

  const Json heard = Run("sounds");
  const auto merge = std::find_if(heard["sounds"].begin(), heard["sounds"].end(),
                                  [](const Json& voice) { return voice["name"] == "merge"; });
  ASSERT_NE(merge, heard["sounds"].end()) << heard.dump();
  EXPECT_EQ((*merge)["volume"], 1.0);
}

TEST_F(ConsoleTest, AudioSaysWhyARecordingWasNotWritten) {
  EXPECT_NE(Run("audio x.wav 0").value("error", "").find("more than 0 and at most 600"), std::string::npos);
  EXPECT_TRUE(Run("audio x.wav 601").contains("usage"));
  // A tenth of a second is 6 frames, and a path that cannot be written is only noticed when the
  // recording ends. The error therefore comes with the step that plays past it, not with the audio
  // command.
  Run("audio /no/such/folder/x.wav 0.1");
  EXPECT_EQ(Run("step 10").value("error", ""), "could not write the recording to /no/such/folder/x.wav");
  Run("audio " + TempFile("cancelled.wav").string() + " 1");
  const Json rebuilt = Run("seed 2");
  EXPECT_EQ(rebuilt["audio"]["cancelled"], "the game was rebuilt before the recording ended") << rebuilt.dump();
  // The file is written when a recording ends, so a cancelled one leaves nothing behind and there
  // is nothing to clean up.
  EXPECT_FALSE(std::filesystem::exists(TempFile("cancelled.wav")));
}

TEST_F(SharedConsoleTest, ARecordingTheScriptDoesNotFinishIsWrittenAsFarAsItGot) {
  const auto path = TempFile("partial.wav");
  std::istringstream script("audio " + path.string() + " 5\nstep 30\n");
  std::ostringstream out;
  // Reaching the end of a script closes a running recording. This is not an error, so the count
  // stays 0, and it adds an answer of its own: two lines of script give three answers.
  EXPECT_EQ(Target().Run(script, out), 0);
  std::vector<Json> lines;
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) lines.push_back(Json::parse(line));
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[2]["cmd"], "audio");
  EXPECT_EQ(lines[2]["audio"]["partial"], true);
  EXPECT_EQ(lines[2]["audio"]["seconds"], 0.5);
  // Of the five seconds asked for, 30 frames were played. That is half a second, or 24000 samples
  // of 4 bytes after the 44-byte header, 96044 bytes in all.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 24000u * 4);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vx::app
