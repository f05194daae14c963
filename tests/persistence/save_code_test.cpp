// Save codes: their text form, the refusals of codes that are not whole save records, the summary,
// and an import that keeps the old save, cannot be written over, and wins over the cloud copy.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "persistence/persistence_fixture.h"
#include "persistence/save_code.h"
#include "platform/engine.h"

namespace vx::testing {
namespace {

// The saved-game name under which the fake games service holds the cloud copy. The import test
// depends on the game looking its copy up under this same name.
constexpr const char* kCopy = "vexlorncloudgamesave";

class SaveCodeTest : public PersistenceTest {
 protected:
  // Null means the caller does not ask whether the code file was written. The export saves the
  // game first, so calling this also rewrites the save file from the game's present state.
  std::string CodeOfGame() { return SaveSystem::ExportCode(nullptr); }
  // A missing file comes back as an empty vector, which would make two missing files compare
  // equal. A test that compares two reads should first check that one of them is not empty.
  std::vector<std::uint8_t> SaveFile() {
    return Storage().Read(SaveSystem::kFileName).value_or(std::vector<std::uint8_t>{});
  }
  // The names in the data folder that start with prefix.
  std::set<std::string> FilesStartingWith(const std::string& prefix) {
    // A set of names only, so it compares directly with the backup names an import returned,
    // whatever order they were created in.
    std::set<std::string> names;
    for (const auto& [name, bytes] : Storage().Files())
      if (name.starts_with(prefix)) names.insert(name);
    return names;
  }
};

TEST(SaveCodeText, BytesComeBackAndTheCodeHoldsOnlyUrlSafeCharacters) {
  // Base64 works in groups of three bytes. Sizes 1, 2, 3 and 4 leave remainders 1, 2, 0 and 1, so
  // both kinds of incomplete last group and the complete one are tried.
  for (std::size_t size : {1u, 2u, 3u, 4u, 255u, 1000u}) {
    std::vector<std::uint8_t> bytes(size);
    // The cast keeps the value modulo 256: i = 7 gives 270, stored as 14. Because 37 is odd, 256
    // consecutive positions give 256 different bytes, so the 1000-byte run contains every byte
    // value.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 37 + 11);
    const std::string code = EncodeSaveCode(bytes);
    ASSERT_TRUE(code.starts_with("VX1.")) << code;
    // The search starts at position 4, behind the prefix, whose dot is not in the alphabet.
    // Padding with '=' would fail here too.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 4),
              std::string::npos)
        << code;
    SaveCodeRefusal error;
    EXPECT_EQ(DecodeSaveCode(code, &error), bytes) << size << ": " << error.key;
    // A mail program that wrapped the line does not break it.
    std::string wrapped = code;
    // The first break goes in the middle, the next ones 70 characters on. Each insertion adds
    // three characters, so the size is read afresh on every pass, and 67 characters of code lie
    // between one break and the next.
    for (std::size_t at = wrapped.size() / 2; at > 0 && at < wrapped.size(); at += 70) wrapped.insert(at, "\r\n ");
    EXPECT_EQ(DecodeSaveCode(" " + wrapped + "\n", &error), bytes) << size << ": " << error.key;
  }
  const std::uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(Crc32(check), 0xCBF43926u) << "the standard CRC-32 check value";
}

TEST_F(SaveCodeTest, CodesThatAreNotWholeSaveRecordsAreRefusedEachWithItsReason) {
  Put(0, 0, 5);
  SaveSystem::SaveGame();
  const std::string code = CodeOfGame();
  const std::vector<std::uint8_t> before = SaveFile();
  ASSERT_FALSE(before.empty());

  std::string changed = code;
  // Picks B when the character already is A, so the code is certain to change. Its length stays
  // the same, which is why the expected reason is damage and not a cut.
  changed[code.size() / 2] = changed[code.size() / 2] == 'A' ? 'B' : 'A';
  // A well-formed record whose only slot entry names row 9, column 9, outside the field of 5 by 4.
  // It decodes, so only the check against the game can refuse it.
  SaveSystemData outside = SaveSystemData(game(), GameManager::inst);
  outside.gameFieldSave =
      nrbf::TextArray{std::vector<nrbf::Text>{Scrambled(SaveSystemHelpClass{"", 9, 9, 3}.ToJson())}};
  const std::string hello = "hello, this is no save";
  struct Case {
    std::string name, code, reason;
  };
  // The cuts by one, two and three characters end at different places in a base64 group, and each
  // must still be told apart from a changed character. The huge code is the maximum length plus
  // the four characters of the prefix, so it is just over the limit.
  const std::vector<Case> cases = {
      {"one character changed", changed, "damaged"},
      {"cut by one", code.substr(0, code.size() - 1), "cut"},
      {"cut by two", code.substr(0, code.size() - 2), "cut"},
      {"cut by three", code.substr(0, code.size() - 3), "cut"},
      {"cut in half", code.substr(0, code.size() / 2), "cut"},
      {"only the prefix and a little", code.substr(0, 7), "cut"},
      {"empty", "", "empty"},
      {"blanks only", " \n\t", "empty"},
      {"huge", "VX1." + std::string(kSaveCodeMaxLength, 'A'), "too_long"},
      {"not a code", "my progress", "not_a_code"},
      {"a character no code has", "VX1.AAAA$AAA", "character"},
      {"valid base64 that is no save", EncodeSaveCode(std::vector<std::uint8_t>(hello.begin(), hello.end())),
       "not_a_record"},
      {"a record with a slot outside the field", EncodeSaveCode(outside.Encode()), "unusable"},
      {"a future version", "VX2." + code.substr(4), "newer_version"},
      {"a version before the first", "VX0." + code.substr(4), "unknown_version"},
  };
  for (const Case& c : cases) {
    SaveCodeRefusal refusal;
    EXPECT_FALSE(ReadSaveCode(c.code, game(), &refusal)) << c.name;
    EXPECT_EQ(refusal.key, "ui_transfer_why_" + c.reason) << c.name;
  }
  SaveCodeRefusal refusal;
  EXPECT_TRUE(ReadSaveCode(code, game(), &refusal)) << "the code itself is fine: " << refusal.key;
  // What fills the reasons' texts, and the record reader's words where it refused.
  ReadSaveCode("VX1.AAAA$AAA", game(), &refusal);
  // The offending character and its position counted from one: four characters of prefix and four
  // As come before it, which makes it the ninth.
  EXPECT_EQ(refusal.values, (std::vector<std::string>{"$", "9"}));
  ReadSaveCode("VX2." + code.substr(4), game(), &refusal);
  // The version the code claims comes first, then the one that is understood.
  EXPECT_EQ(refusal.values, (std::vector<std::string>{"2", "1"}));
  ReadSaveCode(EncodeSaveCode(outside.Encode()), game(), &refusal);
  EXPECT_FALSE(refusal.detail.empty());
  EXPECT_EQ(SaveFile(), before) << "checking codes never touches the save";
  // Backups belong to ImportRecord; reading a code, accepted or refused, must not create one.
  EXPECT_TRUE(FilesStartingWith(std::string(SaveSystem::kFileName) + ".backup").empty());
}

TEST_F(SaveCodeTest, ExportSavesFirstWritesTheCodeFileAndTheSummaryShowsTheProgress) {
  Put(1, 1, 4);
  // The higher of the two mutants, so the summary's best mutant must be 11 and not the 4 placed
  // first.
  Put(3, 2, 11);
  game().currectEnemyLevel = 12;
  game().currectEnemySubLevel = 3;
  game().coins = 987654;
  game().cry = 42;
  game().keys = 5;
  // The export takes its save time from the device clock, so a fixed clock makes the summary's
  // savedAt predictable.
  Device().SetNow({2026, 7, 9, 18, 30, 15, 0});
  bool fileWritten = false;
  const std::string code = SaveSystem::ExportCode(&fileWritten);
  EXPECT_TRUE(fileWritten);
  const std::optional<std::vector<std::uint8_t>> file = Storage().Read(SaveSystem::kCodeFileName);
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(file->begin(), file->end()), code + "\n");
  EXPECT_EQ(DecodeSaveCode(code, nullptr), SaveFile()) << "the code is the fresh save";

  SaveCodeRefusal refusal;
  const std::optional<SaveCodeImport> read = ReadSaveCode(code, game(), &refusal);
  ASSERT_TRUE(read) << refusal.key;
  const SaveCodeSummary& s = read->summary;
  EXPECT_EQ(s.level, 12);
  // The record stores the sub-level one lower, as 2. The summary has to add it back to show what
  // the player sees.
  EXPECT_EQ(s.subLevel, 3);
  EXPECT_EQ(s.bestMutant, 11);
  EXPECT_EQ(s.coins, 987654);
  EXPECT_EQ(s.crystals, 42);
  EXPECT_EQ(s.keys, 5);
  EXPECT_EQ(s.savedAt, "2026-07-09 18:30:15");
}

TEST_F(SaveCodeTest, ImportKeepsEachOldSaveWritesTheNewOneAndTheRunningGameCannotSaveOverIt) {
  // The amount of coins tells the states apart: 111 is the import, 222 and 333 are the saves it
  // replaces, and 999 is play after the import.
  game().coins = 111;
  const std::string code = CodeOfGame();
  SaveCodeRefusal refusal;
  const std::optional<SaveCodeImport> read = ReadSaveCode(code, game(), &refusal);
  ASSERT_TRUE(read) << refusal.key;
  std::string error;

  std::vector<std::vector<std::uint8_t>> replaced;
  std::set<std::string> backups;
  for (std::int64_t coins : {222, 333}) {
    // A game that has imported no longer saves, so each round needs a new start before its own
    // coins can reach the file. The second round thus begins from the import of the first.
    Restart(Storage().Files());
    game().coins = coins;
    SaveSystem::SaveGame();
    replaced.push_back(SaveFile());
    const std::optional<std::string> backup = SaveSystem::ImportRecord(*read, &error);
    ASSERT_TRUE(backup) << error;
    backups.insert(*backup);
    EXPECT_EQ(Storage().Read(*backup), replaced.back()) << "the backup holds the save it replaced";
    EXPECT_EQ(SaveFile(), read->bytes);
    EXPECT_TRUE(session->GetEngine().RestartRequested());
    // Three ways to write are tried after the import: a direct save, thirty frames of play, and
    // quitting.
    game().coins = 999;
    SaveSystem::SaveGame();
    Step(30);
    session->GetEngine().ApplicationQuit();
    EXPECT_EQ(SaveFile(), read->bytes) << "neither play nor quitting writes over the import";
  }
  EXPECT_EQ(backups.size(), 2u) << "one backup per import, none replaced";
  EXPECT_EQ(FilesStartingWith(std::string(SaveSystem::kFileName) + ".backup"), backups);

  Restart(Storage().Files());
  EXPECT_EQ(game().coins, 111) << "the next start restores the import";
  // The mark lasts only until the next start, which removes it once the import is restored.
  EXPECT_FALSE(Storage().Exists(SaveSystem::kImportMarkName));
}

TEST_F(SaveCodeTest, TheImportWinsOverTheNewerCloudCopyOfTheProgressItReplaced) {
  game().coins = 111;
  const std::string code = CodeOfGame();
  SaveCodeRefusal refusal;
  const std::optional<SaveCodeImport> read = ReadSaveCode(code, game(), &refusal);
  ASSERT_TRUE(read) << refusal.key;
  std::string error;

  // An hour later, the record built below is newer than the import. By time alone the cloud copy
  // would win.
  Device().AdvanceClock(3600);
  game().coins = 555;
  const std::vector<std::uint8_t> newer = RecordAt(SaveSystem::LocalTime()).Encode();
  ASSERT_TRUE(SaveSystem::ImportRecord(*read, &error)) << error;

  // Start-up is left waiting for the games service, so the cloud copy can be put in place before
  // signing in lets the game go on.
  Restart(Storage().Files(), std::nullopt, false);
  Games().PutSavedGame(kCopy, {{"Saved game 2", 2}, newer});
  Games().SignIn({});
  // The limit of ten frames turns a start that never gets ready into a failed check instead of an
  // endless loop.
  for (int frame = 0; frame < 10 && !game().weCanStartTheGame; ++frame) Step();
  EXPECT_TRUE(game().weCanStartTheGame);
  EXPECT_EQ(game().coins, 111);
  // The coins alone would also be 111 if no copy had been found. The log line shows that the copy
  // was seen and passed over.
  EXPECT_EQ(LinesWith("the cloud copy is not restored"), 1);

  // The start after that reads the copy again as always.
  Restart(Storage().Files(), std::nullopt, false);
  Games().PutSavedGame(kCopy, {{"Saved game 3", 3}, RecordAt(SaveSystem::LocalTime() + 60).Encode()});
  game().coins = 1;
  Games().SignIn({});
  for (int frame = 0; frame < 10 && !game().weCanStartTheGame; ++frame) Step();
  EXPECT_EQ(LinesWith("the cloud copy is not restored"), 0);
}

}  // namespace
}  // namespace vx::testing
