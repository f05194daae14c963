// The registry of the game state's fields by their own names, for tools that read and write the
// state by name (the console, bug reports, balance scripts). It owns the name-to-field tables, which
// the build checks against every member of GameState, and the text and JSON forms of plain values;
// it relies on GameState's layout and on vx::Culture for parsing. It never calls a Game operation,
// never touches the scene, and reads text only in the invariant culture: script text looks the
// same on every device.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/game_state.h"

namespace vx {

// Where a plain field lives: a function that names it inside the state.
using GameFieldAccess =
    std::variant<std::int32_t& (*)(GameState&), std::int64_t& (*)(GameState&), float& (*)(GameState&),
                 double& (*)(GameState&), bool& (*)(GameState&), std::string& (*)(GameState&),
                 Vec2& (*)(GameState&), Vec3& (*)(GameState&), Vec2Int& (*)(GameState&),
                 Color& (*)(GameState&)>;

// A field holding a plain value: a number, a flag, a text, a vector or a colour. A dotted name
// ("addAfterAds.add_coins") is a field of a plain record held by the state.
struct GameFieldEntry {
  std::string_view name;
  GameFieldAccess access;
};

// Every plain field of GameState, in the order the record declares them.
std::span<const GameFieldEntry> PlainGameFields();
// The plain field of that exact name, or nullptr.
const GameFieldEntry* FindPlainGameField(std::string_view name);

// The field's value: numbers as JSON numbers, vectors as arrays [x, y(, z)], colours as
// [r, g, b, a], texts as strings.
nlohmann::json ReadGameField(const GameState& state, const GameFieldEntry& field);
// The type of the field as a script writes it ("int32", "float", "Vec3", ...).
std::string_view GameFieldTypeName(const GameFieldEntry& field);
// Parses text ('.' decimals always) and stores it in the field. Numbers must be finite and fit
// the field's type; flags are true/false or 1/0; vectors and colours are their components
// separated by blanks or commas, optionally in () or [] (a colour may leave out alpha, which is
// then 1); a text is taken as it stands, or as a JSON string literal when it starts with a quote
// (so "" is the empty text). On failure the field is unchanged and error says why.
bool WriteGameField(GameState& state, const GameFieldEntry& field, std::string_view text, std::string* error);

// Every field of the record by its name: plain values as ReadGameField writes them, `gameField`
// as rows of slot `stat` values, `upgrades` as levels by id, fields of plain records as nested
// objects, scene handles and pointers as {"alive": bool} and arrays as {"count": n}.
nlohmann::json DumpGame(const GameState& state);

// A float as the JSON number with the shortest decimal form that reads back as the same float
// (0.01f is written 0.01, not 0.009999999776482582); null when not finite.
nlohmann::json FloatToJson(float value);
// Vectors as arrays of such numbers: [x, y] and [x, y, z].
nlohmann::json Vec2ToJson(Vec2 v);
nlohmann::json Vec3ToJson(Vec3 v);

}  // namespace vx
