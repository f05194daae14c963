/*
 * Maps field names to accessor functions in two constexpr tables, one for plain values that can be
 * read and written, one for members that are only summarised. Static assertions compare both
 * tables with the layout of GameState, so a gap or a repeat stops the build. Reads and writes
 * visit the accessor in an entry, take the field's type from its return type and hand the
 * conversion to the PlainValue specialisation for that type. A dump walks both tables into one
 * JSON object. The tables are constant and the only state touched is the GameState passed in.
 */
#include "core/game_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/aggregate_arity.h"
#include "platform/culture.h"

namespace vx {

namespace {

// The member pointer is a template argument, so each field gets its own plain function with no
// captured data. Its return type picks the GameFieldAccess alternative: coins gives std::int64_t&
// (*)(GameState&). A member whose type has no alternative does not compile in kPlainFields.
template <auto Member>
auto& Direct(GameState& state) {
  return state.*Member;
}

// Takes two member pointers because one pointer to member cannot reach through a record into its
// field.
template <auto Record, auto Member>
auto& Nested(GameState& state) {
  return (state.*Record).*Member;
}

// The stringised member name is the registry name, so an entry cannot drift from its field.
#define VX_FIELD(member) GameFieldEntry{#member, &Direct<&GameState::member>}
// Adjacent literals join into one name such as "addAfterAds.add_coins". MemberOf, IsRecordField
// and DumpGame all depend on that single dot.
#define VX_RECORD_FIELD(record, member) \
  GameFieldEntry{#record "." #member, &Nested<&GameState::record, &decltype(GameState::record)::member>}

// Packed by hand, one group of fields under each comment.
// clang-format off
constexpr GameFieldEntry kPlainFields[] = {
    // field and geometry
    VX_FIELD(fieldNoLenY), VX_FIELD(fieldNoLenX), VX_FIELD(fieldBlockSize), VX_FIELD(camHalfHeight),
    VX_FIELD(camHalfWidth), VX_FIELD(topLeftPosition), VX_FIELD(fieldStartX), VX_FIELD(fieldStartY),
    VX_FIELD(basicEnemyPosition), VX_FIELD(enemyPosition), VX_FIELD(savedScale), VX_FIELD(_camtransformposition),
    VX_FIELD(currentSelectingPos), VX_FIELD(dragging),
    // spawning
    VX_FIELD(tik), VX_FIELD(spawnTime), VX_FIELD(doubleSpawn), VX_FIELD(higherLevel), VX_FIELD(weHaveSlotForSpawn),
    VX_FIELD(currectSpawnLevel), VX_FIELD(newOne_currectSpawnLevel),
    // enemy, boss and combat
    VX_FIELD(currectEnemyLevel), VX_FIELD(currectEnemySubLevel), VX_FIELD(subLevelAwaitsEnemy), VX_FIELD(maxSublevels), VX_FIELD(currectEnemyHp),
    VX_FIELD(currectEnemyMaxHp), VX_FIELD(enemyColor), VX_FIELD(addingNewEnemy), VX_FIELD(isBoss),
    VX_FIELD(forceShowBossFightBtn), VX_FIELD(bossTime), VX_FIELD(bossTimeTik), VX_FIELD(critChance),
    VX_FIELD(critDamage), VX_FIELD(attackSpeed), VX_FIELD(critsInARow),
    // economy and drops
    VX_FIELD(coins), VX_FIELD(cry), VX_FIELD(keys), VX_FIELD(spentCoins), VX_FIELD(chest1Number),
    VX_FIELD(chest2Number), VX_FIELD(chest3Number), VX_FIELD(chest1Cost), VX_FIELD(chest2Cost), VX_FIELD(chest3Cost),
    VX_FIELD(bonusTimer), VX_FIELD(bonusTimerTik), VX_FIELD(dropItemTik), VX_FIELD(freeBoost),
    // boosts
    VX_FIELD(boost_spawn), VX_FIELD(boost_speed), VX_FIELD(boost_crit), VX_FIELD(boost_damage),
    VX_FIELD(boost_coins), VX_FIELD(boost_auto), VX_FIELD(savedBoost), VX_FIELD(savedBoostTime),
    VX_FIELD(autoMergeTik),
    // services, saving and start-up
    VX_FIELD(soundOptions), VX_FIELD(savedTime), VX_FIELD(showOfflineDropOnStart), VX_FIELD(doAfterAds),
    VX_RECORD_FIELD(addAfterAds, add_coins), VX_RECORD_FIELD(addAfterAds, add_cry),
    VX_RECORD_FIELD(addAfterAds, add_keys), VX_RECORD_FIELD(addAfterAds, add_chest1),
    VX_RECORD_FIELD(addAfterAds, add_chest2), VX_RECORD_FIELD(addAfterAds, add_chest3),
    VX_FIELD(reviewShowed), VX_FIELD(weContinuedCreateAlready), VX_FIELD(weCanStartTheGame), VX_FIELD(fpsCounted),
    VX_FIELD(m_startedToCountFps), VX_FIELD(m_nextTimeToCountFps),
    // tutorial and presentation
    VX_FIELD(tutorial), VX_FIELD(tutorialStep), VX_FIELD(tutorialLetMerge), VX_FIELD(tutorialLetSpawn),
    VX_FIELD(showingPresentation), VX_FIELD(currentShowingPresentationIndex), VX_FIELD(currentShowingenemies),
    VX_FIELD(wasbtnsuivisiblebeforepresentation), VX_FIELD(fightbossbtncontwasvisiblebeforepresentation),
    // values set in the scene
    VX_FIELD(bgColor), VX_FIELD(enemyDamageColor), VX_FIELD(lowMatherial),
};
// clang-format on

#undef VX_FIELD
#undef VX_RECORD_FIELD

// Members that are not plain values (the field, the catalogue, scene handles, pointers, arrays):
// dumped by their own reader, never set by name.
struct SummaryEntry {
  std::string_view name;
  // A plain function pointer, so that the table can be constexpr; each reader template is
  // instantiated for one member.
  nlohmann::json (*read)(const GameState&);
};

template <auto Member>
nlohmann::json Alive(const GameState& state) {
  // A braced pair whose first element is a string becomes a JSON object, here {"alive": true}, not
  // a two-element array.
  return {{"alive", static_cast<bool>(state.*Member)}};
}

template <auto Member>
nlohmann::json Count(const GameState& state) {
  return {{"count", (state.*Member).size()}};
}

// The merge field as rows of slot `stat` values.
template <auto Member>
nlohmann::json SlotStats(const GameState& state) {
  // Created as an array explicitly: a default json value is null, so an empty field would
  // otherwise dump as null instead of []. The inner rows do the same.
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : state.*Member) {
    nlohmann::json stats = nlohmann::json::array();
    for (const auto& slot : row) stats.push_back(slot.stat);
    rows.push_back(std::move(stats));
  }
  return rows;
}

// The upgrade catalogue as levels by id.
template <auto Member>
nlohmann::json UpgradeLevels(const GameState& state) {
  // Starts as an object so that an empty catalogue dumps as {}. If two upgrades shared an id, the
  // later one would overwrite the earlier level.
  nlohmann::json levels = nlohmann::json::object();
  for (const auto& upgrade : (state.*Member).allUpgrades) levels[upgrade.id] = upgrade.level;
  return levels;
}

// The reader argument is the name of a function template, which is instantiated here with the
// member that is also stringised.
#define VX_SUMMARY(member, reader) SummaryEntry{#member, &reader<&GameState::member>}
#define VX_ALIVE(member) VX_SUMMARY(member, Alive)
#define VX_COUNT(member) VX_SUMMARY(member, Count)

// The order here does not show in the dump, because nlohmann::json objects keep their keys sorted.
constexpr SummaryEntry kSummaryFields[] = {
    VX_SUMMARY(gameField, SlotStats),
    VX_ALIVE(_cam),
    VX_COUNT(tilesPlaceObjs),
    VX_ALIVE(currentDraggingMc),
    VX_ALIVE(enemyInst),
    VX_ALIVE(boostEffectObj),
    VX_SUMMARY(upgrades, UpgradeLevels),
    VX_ALIVE(currentTutorialObj),
    VX_ALIVE(tutorialHandObj),
    VX_ALIVE(presentationObj),
    VX_ALIVE(presentationBgObj),
    VX_ALIVE(presentationBg_podiumObj),
    VX_ALIVE(mobPresentInst),
    VX_ALIVE(mobPresentBg),
    VX_ALIVE(bg),
    VX_ALIVE(bsBg),
    VX_ALIVE(bossFightEffectObj),
    VX_ALIVE(bossLostBannerObj),
    VX_ALIVE(bgWindowPart),
    VX_COUNT(bgWindowPartModules),
    VX_COUNT(bgs),
    VX_ALIVE(bgStart),
    VX_ALIVE(bossBg),
    VX_ALIVE(bossFightEffect),
    VX_ALIVE(bossLostBanner),
    VX_COUNT(monsters),
    VX_COUNT(enemies),
    VX_COUNT(minions),
    VX_COUNT(bgTiles),
    VX_COUNT(bgSmallTiles),
    VX_ALIVE(hitNum),
    VX_ALIVE(coinObj),
    VX_COUNT(coinObjSprites),
    VX_ALIVE(cryObj),
    VX_ALIVE(keysObj),
    VX_COUNT(bulletImpactEffects),
    VX_COUNT(skillImpactEffects),
    VX_COUNT(dieEffects),
    VX_COUNT(bossDieEffects),
    VX_ALIVE(bgWindowPt),
    VX_ALIVE(spawnEffect),
    VX_ALIVE(startSpawnEffect),
    VX_ALIVE(combineEffect),
    VX_ALIVE(takeDropEffect),
    VX_ALIVE(stunEffect),
    VX_COUNT(boostEffects),
    VX_ALIVE(fullsceenTakeBonusEffect),
    VX_ALIVE(presentObj),
    VX_COUNT(chestObjs),
    VX_COUNT(boostObjs),
    VX_COUNT(tutorialObjs),
    VX_ALIVE(tutorialHand),
    VX_ALIVE(presentationBg),
    VX_ALIVE(presentationBg_podium),
};

#undef VX_SUMMARY
#undef VX_ALIVE
#undef VX_COUNT

// ---- the registry covers GameState exactly ------------------------------------------------------
// Entry names are the stringised members, so comparing names compares members.

// The member an entry stands for: a dotted name is a field of the record before the dot.
constexpr std::string_view MemberOf(std::string_view name) { return name.substr(0, name.find('.')); }
// True for "addAfterAds.add_coins", for which MemberOf gives "addAfterAds". Without a dot, find
// returns npos and MemberOf yields the whole name.
constexpr bool IsRecordField(std::string_view name) { return name.find('.') != std::string_view::npos; }

// Joins the names of both tables at compile time, so that the checks below also catch a member
// listed once in each table.
constexpr auto kEntryNames = [] {
  std::array<std::string_view, std::size(kPlainFields) + std::size(kSummaryFields)> names{};
  std::size_t i = 0;
  for (const auto& field : kPlainFields) names[i++] = field.name;
  for (const auto& field : kSummaryFields) names[i++] = field.name;
  return names;
}();

// Only different fields of one record may share a member.
constexpr bool NoMemberListedTwice() {
  for (std::size_t i = 0; i < kEntryNames.size(); ++i)
    for (std::size_t j = i + 1; j < kEntryNames.size(); ++j) {
      const std::string_view a = kEntryNames[i], b = kEntryNames[j];
      // Two entries for one member pass only if both are dotted and differ, as add_coins and
      // add_cry do. "addAfterAds" beside "addAfterAds.add_coins" fails, since the record would be
      // listed both whole and by field.
      if (MemberOf(a) == MemberOf(b) && (a == b || !IsRecordField(a) || !IsRecordField(b))) return false;
    }
  return true;
}

// Counts distinct members: an entry adds one only if no earlier entry stands for the same member.
// The six addAfterAds entries therefore count as one, matching the single member in GameState.
constexpr std::size_t ListedMembers() {
  std::size_t count = 0;
  for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
    bool first = true;
    for (std::size_t j = 0; j < i; ++j) first = first && MemberOf(kEntryNames[j]) != MemberOf(kEntryNames[i]);
    count += first ? 1 : 0;
  }
  return count;
}

// Counts entries, not distinct names, so the result is exact only because NoMemberListedTwice
// rules out repeats. For "addAfterAds" it is 6.
constexpr std::size_t ListedFieldsOf(std::string_view record) {
  std::size_t count = 0;
  for (const std::string_view name : kEntryNames) count += IsRecordField(name) && MemberOf(name) == record ? 1 : 0;
  return count;
}

// Entries are built from real member pointers, so a listed name must exist. With repeats excluded,
// equal counts in the next two assertions mean full coverage.
static_assert(NoMemberListedTwice(), "a member of GameState is listed twice in the field registry");
static_assert(ListedMembers() == AggregateArity<GameState>,
              "a member of GameState is missing from the field registry: add it to kPlainFields in "
              "game_fields.cpp when it holds a plain value, else to kSummaryFields with a summary reader");
// The member count above is satisfied by a single addAfterAds entry, so the record's own fields
// need this separate count. Another record listed by field would need its own assertion.
static_assert(ListedFieldsOf("addAfterAds") == AggregateArity<decltype(GameState::addAfterAds)>,
              "a field of AddAfterAds is missing from the field registry: add it to kPlainFields in "
              "game_fields.cpp with VX_RECORD_FIELD(addAfterAds, ...)");

// ---- text and JSON forms of each plain type ---------------------------------------------------

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Strips blanks and tabs only; line breaks stay. The result is a view into the caller's text and
// must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // Text of blanks alone must leave here: first would be npos, and substr throws when its start
  // lies past the end.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::optional<float> ParseFloat(std::string_view text) {
  const auto value = Culture::Invariant().ParseDouble(text);
  // The range is checked while the value is still a double, because converting one that float
  // cannot hold is undefined. "1e39" is rejected here, as float ends near 3.4e38.
  if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

// Components separated by blanks or commas, optionally inside () or [].
std::vector<std::string_view> Components(std::string_view text) {
  text = Trim(text);
  // The size test keeps front and back off empty text. Only a matching pair is removed; in "(1 2]"
  // the brackets stay part of the components.
  if (text.size() >= 2 && ((text.front() == '(' && text.back() == ')') || (text.front() == '[' && text.back() == ']')))
    text = text.substr(1, text.size() - 2);
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto start = text.find_first_not_of(" \t,", pos);
    if (start == std::string_view::npos) break;
    // The last component has no separator after it, so npos is cut to the text's size. "(1, 2)"
    // becomes "1, 2", giving the ranges 0 to 1 and 3 to 4. A run of separators counts as one, so
    // "1,,2" also has two components.
    const auto end = std::min(text.find_first_of(" \t,", start), text.size());
    parts.push_back(text.substr(start, end - start));
    pos = end;
  }
  return parts;
}

// Parses count..maxCount float components into out; false when the text does not have that shape.
bool ParseFloats(std::string_view text, std::size_t count, std::size_t maxCount, float* out) {
  const auto parts = Components(text);
  // Checked before anything is written, since out has room for maxCount values only.
  if (parts.size() < count || parts.size() > maxCount) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto value = ParseFloat(parts[i]);
    if (!value) return false;
    // A later bad component can leave out partly written, so callers drop it on false. Elements
    // past the last component keep the caller's values, which is how Color gets its default alpha.
    out[i] = *value;
  }
  return true;
}

// Left undefined on purpose: adding a type to GameFieldAccess without a specialisation here breaks
// the build in the visitors below.
template <class T>
struct PlainValue;

template <>
struct PlainValue<std::int32_t> {
  static constexpr std::string_view kName = "int32";
  static nlohmann::json ToJson(std::int32_t v) { return v; }
  static std::optional<std::int32_t> Parse(std::string_view text) { return Culture::Invariant().ParseInt32(text); }
};

template <>
struct PlainValue<std::int64_t> {
  static constexpr std::string_view kName = "int64";
  static nlohmann::json ToJson(std::int64_t v) { return v; }
  static std::optional<std::int64_t> Parse(std::string_view text) { return Culture::Invariant().ParseInt64(text); }
};

template <>
struct PlainValue<float> {
  static constexpr std::string_view kName = "float";
  static nlohmann::json ToJson(float v) { return FloatToJson(v); }
  static std::optional<float> Parse(std::string_view text) { return ParseFloat(text); }
};

template <>
struct PlainValue<double> {
  static constexpr std::string_view kName = "double";
  // A double needs no detour through FloatToJson, as nlohmann::json already writes it in a short
  // form that reads back exactly. Non-finite values become null, as they do for floats.
  static nlohmann::json ToJson(double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); }
  static std::optional<double> Parse(std::string_view text) {
    const auto value = Culture::Invariant().ParseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
  }
};

template <>
struct PlainValue<bool> {
  static constexpr std::string_view kName = "bool";
  static nlohmann::json ToJson(bool v) { return v; }
  static std::optional<bool> Parse(std::string_view text) {
    // Trimmed here so that " 1 " matches the digit forms, which are tested before the words are
    // left to ParseBool.
    text = Trim(text);
    if (text == "1") return true;
    if (text == "0") return false;
    return Culture::ParseBool(text);
  }
};

template <>
struct PlainValue<std::string> {
  static constexpr std::string_view kName = "string";
  static nlohmann::json ToJson(const std::string& v) { return v; }
  static std::optional<std::string> Parse(std::string_view text) {
    // Outer blanks are lost from bare text; a value that needs them has to be quoted.
    text = Trim(text);
    if (text.empty() || text.front() != '"') return std::string(text);
    // The false argument turns parse exceptions off: bad input such as an unclosed quote gives a
    // discarded value, which is_string rejects. Anything after the closing quote fails too.
    const auto literal = nlohmann::json::parse(text, nullptr, false);
    if (!literal.is_string()) return std::nullopt;
    return literal.get<std::string>();
  }
};

template <>
struct PlainValue<Vec2> {
  static constexpr std::string_view kName = "Vec2";
  static nlohmann::json ToJson(Vec2 v) { return Vec2ToJson(v); }
  static std::optional<Vec2> Parse(std::string_view text) {
    std::array<float, 2> c{};
    if (!ParseFloats(text, 2, 2, c.data())) return std::nullopt;
    return Vec2{c[0], c[1]};
  }
};

template <>
struct PlainValue<Vec3> {
  static constexpr std::string_view kName = "Vec3";
  static nlohmann::json ToJson(Vec3 v) { return Vec3ToJson(v); }
  static std::optional<Vec3> Parse(std::string_view text) {
    std::array<float, 3> c{};
    if (!ParseFloats(text, 3, 3, c.data())) return std::nullopt;
    return Vec3{c[0], c[1], c[2]};
  }
};

template <>
struct PlainValue<Vec2Int> {
  static constexpr std::string_view kName = "Vec2Int";
  static nlohmann::json ToJson(Vec2Int v) { return {v.x, v.y}; }
  static std::optional<Vec2Int> Parse(std::string_view text) {
    // Uses the integer parser on each component instead of ParseFloats, because a float cannot
    // hold every int32: 16777217 would turn into 16777216.
    const auto parts = Components(text);
    if (parts.size() != 2) return std::nullopt;
    const auto x = Culture::Invariant().ParseInt32(parts[0]);
    const auto y = Culture::Invariant().ParseInt32(parts[1]);
    if (!x || !y) return std::nullopt;
    return Vec2Int{*x, *y};
  }
};

template <>
struct PlainValue<Color> {
  static constexpr std::string_view kName = "Color";
  static nlohmann::json ToJson(Color v) {
    return {FloatToJson(v.r), FloatToJson(v.g), FloatToJson(v.b), FloatToJson(v.a)};
  }
  static std::optional<Color> Parse(std::string_view text) {
    // Alpha is preset to 1 and survives when three components are given, so "1 0 0" yields 1, 0,
    // 0, 1.
    std::array<float, 4> c{0, 0, 0, 1};
    if (!ParseFloats(text, 3, 4, c.data())) return std::nullopt;
    return Color{c[0], c[1], c[2], c[3]};
  }
};

// The accessor only forms a reference; reading through it leaves the record as it was.
GameState& Unconst(const GameState& state) { return const_cast<GameState&>(state); }

}  // namespace

// The span covers a static table, so it and the entry pointers from FindPlainGameField stay valid
// for the whole run.
std::span<const GameFieldEntry> PlainGameFields() { return kPlainFields; }

// Case matters, and names from kSummaryFields give nullptr. So does "addAfterAds" alone, since
// only its dotted fields are entries.
const GameFieldEntry* FindPlainGameField(std::string_view name) {
  for (const auto& field : kPlainFields)
    if (field.name == name) return &field;
  return nullptr;
}

// The accessors take a mutable state so that reading and writing can share one table; Unconst
// bridges that, and ToJson only reads through the reference.
nlohmann::json ReadGameField(const GameState& state, const GameFieldEntry& field) {
  return std::visit(
      [&](auto access) {
        using T = std::remove_reference_t<decltype(access(Unconst(state)))>;
        return PlainValue<T>::ToJson(access(Unconst(state)));
      },
      field.access);
}

std::string_view GameFieldTypeName(const GameFieldEntry& field) {
  return std::visit(
      [](auto access) {
        using T = std::remove_reference_t<std::invoke_result_t<decltype(access), GameState&>>;
        return PlainValue<T>::kName;
      },
      field.access);
}

bool WriteGameField(GameState& state, const GameFieldEntry& field, std::string_view text, std::string* error) {
  return std::visit(
      [&](auto access) {
        using T = std::remove_reference_t<decltype(access(state))>;
        // Parsing finishes before the field is touched, which is what keeps the old value on
        // failure.
        auto value = PlainValue<T>::Parse(text);
        if (!value) {
          // error may be null and is left alone on success. A failed write to coins reads: coins
          // is int64, not 'abc'.
          if (error)
            *error = std::string(field.name) + " is " + std::string(PlainValue<T>::kName) + ", not " + Quoted(text);
          return false;
        }
        access(state) = std::move(*value);
        return true;
      },
      field.access);
}

nlohmann::json DumpGame(const GameState& state) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& field : kPlainFields) {
    // A dotted name is a field of a record: it goes into that record's object.
    std::string pointer = "/" + std::string(field.name);
    // Turns "/addAfterAds.add_coins" into the JSON pointer "/addAfterAds/add_coins".
    std::replace(pointer.begin(), pointer.end(), '.', '/');
    // Indexing with a pointer creates missing levels, so the first addAfterAds field makes the
    // nested object and the others join it.
    out[nlohmann::json::json_pointer(pointer)] = ReadGameField(state, field);
  }
  for (const auto& field : kSummaryFields) out[std::string(field.name)] = field.read(state);
  return out;
}

nlohmann::json FloatToJson(float value) {
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) return nullptr;
  std::array<char, 32> buffer{};
  // The value must still be a float here: to_chars picks the fewest digits that identify it within
  // its own type, so 0.01f gives "0.01". The shortest form of any float fits in 32 characters.
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  double shortest = 0;
  // Reads the digits back as a double, the type JSON numbers are stored in, so 0.01f ends up as
  // the double nearest 0.01. to_chars writes no terminator, hence written.ptr as the end.
  std::from_chars(buffer.data(), written.ptr, shortest);
  return shortest;
}

// Components convert separately, so a non-finite one becomes null in its place and the array keeps
// its length.
nlohmann::json Vec2ToJson(Vec2 v) { return nlohmann::json::array({FloatToJson(v.x), FloatToJson(v.y)}); }

nlohmann::json Vec3ToJson(Vec3 v) {
  return nlohmann::json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
}

}  // namespace vx
