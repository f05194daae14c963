// The save record: SaveSystemData, a flat record of scrambled texts built from Game and
// GameManager, with the merge field and the upgrade levels as lists of small JSON entries
// (SaveSystemHelpClass). Owns the record's text forms, its MS-NRBF form (one class record of 22
// members) and the checks that tell a usable record from a damaged one. Relies on the NRBF codec,
// the scrambler and the engine's culture; building or checking a record never changes the game,
// and only RestoreSave (restore.cpp) writes a record back into it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf.h"

namespace vx {

class Culture;
class Game;
class GameManager;

// One entry of the two lists: a slot (x row, y column, stat; id "") or an upgrade (id, stat =
// level; x and y 0). Its text is the compact JSON {"id":"","x":2,"y":3,"stat":5}.
struct SaveSystemHelpClass {
  std::string id;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t stat = 0;

  std::string ToJson() const;
  // Nullopt unless json is an object with a text "id" and int32 numbers "x", "y" and "stat".
  static std::optional<SaveSystemHelpClass> FromJson(std::string_view json);
};

// Every member holds scrambled text. nullopt stands for a member (or list element) that a record
// read from outside lacked or held as null; a record built from the game has them all.
struct SaveSystemData {
  static constexpr const char* kClassName = "SaveSystemData";
  static constexpr const char* kLibraryName =
      "Vexlorn.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  nrbf::TextArray gameFieldSave;
  nrbf::TextArray upgradesSave;
  nrbf::Text currectEnemyLevel;
  nrbf::Text currectEnemySubLevel;
  nrbf::Text coins;
  nrbf::Text spentCoins;
  nrbf::Text cry;
  nrbf::Text keys;
  nrbf::Text bonusTimer;
  nrbf::Text chest1Number;
  nrbf::Text chest2Number;
  nrbf::Text chest3Number;
  nrbf::Text forceShowBossFightBtn;
  nrbf::Text tutorial;
  nrbf::Text selectedAge;
  nrbf::Text shownGDPRConsentForm;
  nrbf::Text showPersonalisedAds;
  nrbf::Text lastDownloadedLocationIsEu;
  nrbf::Text isInEU;
  nrbf::Text soundOptions;
  nrbf::Text reviewShowed;
  nrbf::Text savedTime;

  // A record with every member missing.
  SaveSystemData() = default;
  // The record of game and of the answers kept by manager (null: those members stay missing), in
  // the culture of game's engine. Reads game.savedTime as it is.
  SaveSystemData(const Game& game, const GameManager* manager);

  static std::string EncryptDecrypt(std::string_view text);
  // A record time in its plain text form, written under culture or under another whose decimal
  // separator is a point or a comma; nullopt unless a finite number.
  static std::optional<double> ParseTime(const Culture& culture, std::string_view plain);
  // The record's savedTime, unscrambled and parsed; 0 when missing or not a finite number.
  double RecordTime(const Culture& culture) const;

  // Writes the record into game and GameManager::inst (restore.cpp). Entries and members that
  // cannot be used are skipped with a log line; the rest is restored.
  void RestoreSave(Game& game) const;

  // The MS-NRBF bytes of the record.
  std::vector<std::uint8_t> Encode() const;
  // The record in bytes, or nullopt with *error saying why: the bytes do not decode, hold another
  // class, or a member of the wrong kind. Members the record does not know are ignored.
  static std::optional<SaveSystemData> Decode(std::span<const std::uint8_t> bytes, std::string* error);
  // What makes the record unfit to restore into game as a whole: a list entry that is not an
  // entry, a slot outside game's field, an upgrade id its catalogue does not know. Empty when fit.
  std::string Damage(const Game& game) const;
};

}  // namespace vx
