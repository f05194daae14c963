// The operations of Game that a console line may call by name (`call NAME ARGS...`): those that
// take only numbers, flags, texts and slot positions. Owns the table of names, argument forms and
// result forms; relies on Game and on CommandLine for the arguments. It never keeps a Game, and
// an operation whose subsystem is not built yet answers "not available yet" instead of running.
#pragma once

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

#include "app/console/command_line.h"
#include "core/game.h"

namespace vx::app {

struct GameCall {
  std::string_view name;
  std::string_view arguments;  // as a script writes them, e.g. "R C [ANIM]"
  // Runs the operation with the arguments of line (its command is the operation's name) and
  // returns the answer's extra members ({"result": ...} for operations with a result).
  nlohmann::ordered_json (*run)(Game& game, const CommandLine& line);
};

std::span<const GameCall> GameCalls();
// The operation of that exact name, or nullptr.
const GameCall* FindGameCall(std::string_view name);

// The slot position (row, column) in arguments first and first + 1; throws ArgumentError when it
// is not on the field.
Vec2Int SlotArgument(const Game& game, const CommandLine& line, std::size_t first);

}  // namespace vx::app
