// The whole load-and-restore path on one booted game (a boot takes about a second): the input
// becomes the save file, the field is emptied, SaveSystem::LoadGame reads, checks and restores it
// (time away, the rewrite), and what start-up does with a restored record follows (the stored
// mutants popping in, upgrades, the first enemy) with a few seconds of play. Then the
// record the game writes must read back. The first byte picks the form of the rest: even, the
// file's bytes as they are; odd, a plain record, one member a line as "NAME VALUE" (a list
// member's line adds one element), scrambled and encoded the way the game writes it, so that the
// fuzzer reaches the values themselves (levels, counts, times).
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "backends/headless/fake_services.h"
#include "content/game_content.h"
#include "core/game.h"
#include "economy/drop_item.h"
#include "fuzz_input.h"
#include "persistence/save_record.h"
#include "persistence/save_system.h"
#include "persistence/scramble.h"
#include "platform/storage/nrbf.h"
#include "pool/pool_manager.h"

namespace {

// Start-up's pop-ins and reveal end 3.2 s into play; frames of a quarter second cover them and
// a moment of play after.
constexpr double kFrameSeconds = 0.25;
constexpr int kPlayFrames = 20;

std::shared_ptr<const vx::GameContent> Content() {
  static const std::shared_ptr<const vx::GameContent> content =
      vx::PrepareGameContent(VX_ASSETS_DIR, VX_FUZZ_ART_CACHE);
  return content;
}

// The members of the game's record in its order, all null.
const vx::nrbf::ClassRecord& EmptyRecord() {
  static const vx::nrbf::ClassRecord record = *vx::nrbf::Read(vx::SaveSystemData().Encode()).record;
  return record;
}

std::vector<std::uint8_t> PlainRecord(std::string_view text) {
  vx::nrbf::ClassRecord record = EmptyRecord();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string scrambled = vx::ScrambleText(line.substr(blank + 1));
    for (vx::nrbf::Member& member : record.members) {
      if (member.name != line.substr(0, blank)) continue;
      if (auto* value = std::get_if<vx::nrbf::Text>(&member.value)) {
        *value = scrambled;
      } else {
        auto& list = std::get<vx::nrbf::TextArray>(member.value);
        if (!list) list.emplace();
        list->push_back(scrambled);
      }
    }
  }
  return vx::nrbf::Write(record);
}

vx::app::GameSession& Session() {
  static const std::unique_ptr<vx::app::GameSession> session = [] {
    vx::app::SessionOptions options;
    options.content = Content();
    options.logSink = &vx::fuzz::QuietSink();
    return std::make_unique<vx::app::GameSession>(options);
  }();
  return *session;
}

// Empties the field and the data folder, as on a device whose game starts on the file alone.
void StartOver(vx::app::GameSession& session) {
  vx::Game& game = session.GetGame();
  for (auto& row : game.gameField)
    for (vx::gameFieldItem& slot : row) {
      if (slot.obj.GetComponent<vx::DropItem>()) session.GetEngine().GetScene().Destroy(slot.obj);
      else if (slot.obj.Alive()) vx::PoolManager::ReleaseObject(slot.obj);
      slot.obj = {};
      slot.stat = 0;
    }
  vx::MemoryStorage& files = session.Backend().files;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files.Files()) names.push_back(name);
  for (const std::string& name : names) files.Remove(name);
  vx::SaveSystem::Reset(files);
}

// What start-up does with a restored record once play begins (it runs once per game, so the
// pieces that read the record are called here): the offline earnings, the stored mutants, the
// upgrades, the spawn check and the reveal with the first enemy.
void StartPlay(vx::Game& game) {
  if (game.showOfflineDropOnStart != -1.0) game.OfflineDrop(game.showOfflineDropOnStart, false);
  for (int r = 0; r < int(game.gameField.size()); ++r)
    for (int c = 0; c < int(game.gameField[r].size()); ++c)
      if (game.gameField[r][c].stat != 0) game.AddMonsterOnSlotOnStart({r, c});
  for (const vx::SimpleUpgrade& upgrade : game.upgrades.allUpgrades) game.ApplyUpdate(upgrade.id);
  game.FreeSlotForSpawnCheck();
  game.ShowUiOnStartAfterDelay();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)Session();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  vx::app::GameSession& session = Session();
  StartOver(session);
  vx::MemoryStorage& files = session.Backend().files;
  files.WriteAtomic(vx::SaveSystem::kFileName, data[0] % 2 == 0 ? std::vector<std::uint8_t>(rest.begin(), rest.end())
                                                                : PlainRecord(vx::fuzz::Text(rest)));
  vx::Game& game = session.GetGame();
  if (vx::SaveSystem::LoadGame()) StartPlay(game);
  // Frames as the headless backend runs them, without mixing their sound: that is most of a
  // frame's time, and no save steers it.
  for (int frame = 0; frame < kPlayFrames; ++frame) {
    session.GetEngine().Frame(kFrameSeconds);
    session.Backend().device.AdvanceClock(kFrameSeconds);
  }
  vx::SaveSystem::SaveGame();
  if (vx::SaveSystem::doSaves) {
    const auto written = files.Read(vx::SaveSystem::kFileName);
    std::string error;
    if (!written || !vx::SaveSystemData::Decode(*written, &error)) std::abort();
  }
  return 0;
}
