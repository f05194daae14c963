/*
 * Turns a named console line into a call on Game through one constant table. A caller finds an
 * entry with FindGameCall, or lists them with GameCalls, and then invokes its run function with
 * the game and the line. Each run function checks the argument count first, converts the words to
 * numbers, flags, texts or slots, and only then calls the operation, so a line refused for its
 * arguments has not reached that operation. Operations with a result answer through Result, and
 * the others answer with an empty object. The table holds no state between calls, so whatever
 * changes is in the Game passed in.
 */
#include "app/console/game_calls.h"

#include <string>

#include "core/char_controller.h"
#include "core/game_fields.h"

namespace vx::app {

namespace {

using Json = nlohmann::ordered_json;

// A null value still produces a result member, so a script can tell "ran and found nothing" from
// an operation that has no result and answers with an empty object.
Json Result(Json value) { return Json{{"result", std::move(value)}}; }

// The lambdas capture nothing, which lets them convert to the plain function pointer in GameCall
// and lets the table be constexpr. The argument text is only a description: nothing ties it to the
// ExpectArgs call beside it, so change both together.
constexpr GameCall kCalls[] = {
    {"AddMonsterOnFreeSlot", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       game.AddMonsterOnFreeSlot();
       return Json::object();
     }},
    {"FreeSlotForSpawnCheck", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       return Result(game.FreeSlotForSpawnCheck());
     }},
    // The slot must already hold the wanted level (the operation's contract); ANIM defaults to
    // the pop-in that spawns use.
    {"AddMonsterOnSlot", "R C [ANIM]",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2, 3);
       // The slot is checked against the field before game.Slot uses it as an index, so the order
       // of these steps matters.
       const Vec2Int slot = SlotArgument(game, line, 0);
       const bool animate = line.ArgCount() == 3 ? line.Bool(2) : true;
       // A stat of 0 is refused here, for example, while 1 is the lowest level that goes on to
       // AddMonsterOnSlot.
       if (game.Slot(slot).stat < 1)
         throw ArgumentError("slot " + std::to_string(slot.x) + " " + std::to_string(slot.y) +
                             " holds no mutant level (stat " + std::to_string(game.Slot(slot).stat) +
                             "); set-slot it first");
       const CharController* mutant = game.AddMonsterOnSlot(slot, animate);
       if (!mutant) return Result(nullptr);
       return Result(Json{{"lvl", mutant->lvl}, {"nowPosition", {mutant->nowPosition.x, mutant->nowPosition.y}}});
     }},
    {"CheckObject", "R C",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       return Result(game.CheckObject(SlotArgument(game, line, 0)));
     }},
    {"SelectPlacesOfLevel", "[R C]",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0, 2);
       // The range 0 to 2 also admits a single argument. Without this check, a line with only a
       // row would fall through to the call without a slot and its number would be silently
       // ignored.
       if (line.ArgCount() == 1) throw ArgumentError("expected no arguments or a slot R C");
       if (line.ArgCount() == 2) game.SelectPlacesOfLevel(SlotArgument(game, line, 0));
       else game.SelectPlacesOfLevel();
       return Json::object();
     }},
    {"IsOnField", "R C",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       // The numbers are passed on without SlotArgument, because a position outside the field is a
       // valid question here and should get an answer instead of an ArgumentError.
       return Result(game.IsOnField({line.Int32(0), line.Int32(1)}));
     }},
    {"ReturnPosition", "I J",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       // The indices are read as floats and not checked against the field, so a fractional
       // position such as 1.5 0 reaches the game as written.
       return Result(Vec2ToJson(game.ReturnPosition(line.Float(0), line.Float(1))));
     }},
    {"ReturnPositionWithZ", "I J Z",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(3);
       return Result(Vec3ToJson(game.ReturnPositionWithZ(line.Float(0), line.Float(1), line.Float(2))));
     }},
    {"ReturnPositionWithOffset", "I J",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       return Result(Vec2ToJson(game.ReturnPositionWithOffset(line.Float(0), line.Float(1))));
     }},
    {"MutantScale", "N",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       return Result(FloatToJson(game.MutantScale(line.Int32(0))));
     }},
    {"ReturnMonsterByLvl", "N",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       const ObjectRef monster = game.ReturnMonsterByLvl(line.Int32(0));
       // The reference has to be tested before its name and component are read; no monster for the
       // level gives a null result.
       if (!monster) return Result(nullptr);
       const auto* controller = monster.GetComponent<CharController>();
       // A lvl of 0 can mean that the object has no CharController, so it is not proof of a level
       // stored as 0.
       return Result(Json{{"name", monster.Name()}, {"lvl", controller ? controller->lvl : 0}});
     }},
    {"BossSkillPeriod", "LEVEL",
     [](Game&, const CommandLine& line) {
       line.ExpectArgs(1);
       // The period depends on the level alone: the function is static, so the game parameter
       // stays unnamed.
       return Result(Game::BossSkillPeriod(line.Int32(0)));
     }},
    {"ApplyUpdate", "ID",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.ApplyUpdate(line.Word(0));
       return Json::object();
     }},
    {"ActivateBoost", "ACTIVATE WHAT",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       game.ActivateBoost(line.Bool(0), line.Word(1));
       return Json::object();
     }},
    {"Fire", "R C BOSSFIGHT",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(3);
       // The slot uses arguments 0 and 1, which puts the flag at index 2. Reading the slot into a
       // local first also means that a bad slot is reported before a bad flag.
       const Vec2Int slot = SlotArgument(game, line, 0);
       game.Fire(slot, line.Bool(2));
       return Json::object();
     }},
    {"FireBoss", "WHO",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.FireBoss(line.Word(0));
       return Json::object();
     }},
    {"EnemyDie", "WIN",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.EnemyDie(line.Bool(0));
       return Json::object();
     }},
    {"ShowStun", "R C SHOW",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(3);
       game.ShowStun(SlotArgument(game, line, 0), line.Bool(2));
       return Json::object();
     }},
    {"DropAnItem", "ID RANDOM",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       game.DropAnItem(line.Word(0), line.Bool(1));
       return Json::object();
     }},
    {"SpawnKeys", "X Y",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       game.SpawnKeys({line.Float(0), line.Float(1)});
       return Json::object();
     }},
    {"ApplyLowSettings", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       game.ApplyLowSettings();
       return Json::object();
     }},
    {"StartStopBgPt", "START SIMSPEED",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       game.StartStopBgPt(line.Bool(0), line.Float(1));
       return Json::object();
     }},
    {"UnlockAchivement", "ID PROGRESS",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(2);
       game.UnlockAchivement(line.Word(0), line.Float(1));
       return Json::object();
     }},
    {"ShowNewMutantPresentation", "LEVEL",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.ShowNewMutantPresentation(line.Int32(0));
       return Json::object();
     }},
    // Without arguments as the bestiary button opens it.
    {"ShowMutantPresentation", "[ENEMY LEVEL]",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0, 2);
       // One argument passes the range check but is ambiguous, since ENEMY and LEVEL belong
       // together. It is refused here so that it cannot open the default presentation by mistake.
       if (line.ArgCount() == 1) throw ArgumentError("expected no arguments or ENEMY LEVEL");
       if (line.ArgCount() == 2) game.ShowMutantPresentation(line.Bool(0), line.Int32(1));
       else game.ShowMutantPresentation();
       return Json::object();
     }},
    {"EndPresentation", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       game.EndPresentation();
       return Json::object();
     }},
    {"SetShowingPresentation", "HOW",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.SetShowingPresentation(line.Bool(0));
       return Json::object();
     }},
    {"ShowNewMutant", "PART",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.ShowNewMutant(line.Int32(0));
       return Json::object();
     }},
    {"ContinueWithCamera", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       game.ContinueWithCamera();
       return Json::object();
     }},
    {"FindSlotsForHandAndAdd", "",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(0);
       game.FindSlotsForHandAndAdd();
       return Json::object();
     }},
    {"AddTutorial", "STEP",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.AddTutorial(line.Word(0));
       return Json::object();
     }},
    {"ContinueTutorial", "WAS",
     [](Game& game, const CommandLine& line) {
       line.ExpectArgs(1);
       game.ContinueTutorial(line.Word(0));
       return Json::object();
     }},
};

}  // namespace

// The span views the static table, so it and pointers to its entries stay valid for the whole run
// and nobody has to free them.
std::span<const GameCall> GameCalls() { return kCalls; }

// A linear search that compares whole names, case included: addtutorial does not find AddTutorial.
// The caller must handle nullptr before using run.
const GameCall* FindGameCall(std::string_view name) {
  for (const auto& call : kCalls)
    if (call.name == name) return &call;
  return nullptr;
}

// Reads two arguments, so callers make sure with ExpectArgs that both exist. In the resulting slot
// x is the row and y the column, the reverse of what the names suggest.
Vec2Int SlotArgument(const Game& game, const CommandLine& line, std::size_t first) {
  // Braces evaluate from left to right, so when both words are bad the row is the one reported.
  const Vec2Int slot{line.Int32(first), line.Int32(first + 1)};
  // The message gives rows from fieldNoLenY and columns from fieldNoLenX. With 5 and 4 there, a
  // refused 5 0 reads "slot 5 0 is not on the field (5 rows, 4 columns)".
  if (!game.IsOnField(slot))
    throw ArgumentError("slot " + std::to_string(slot.x) + " " + std::to_string(slot.y) + " is not on the field (" +
                        std::to_string(game.fieldNoLenY) + " rows, " + std::to_string(game.fieldNoLenX) +
                        " columns)");
  return slot;
}

}  // namespace vx::app
