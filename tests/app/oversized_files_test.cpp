// Files the game reads, each past its size limit: refused unread with a message naming the file,
// and nothing lost (a save file too large is kept aside). A broken text table is named too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/game_session.h"
#include "backends/headless/fake_services.h"
#include "persistence/save_system.h"
#include "platform/log.h"
#include "services/game_manager.h"
#include "ui/ui.h"

namespace vx::app {
namespace {

namespace fs = std::filesystem;

SessionOptions Options() {
  SessionOptions options;
  options.artCacheDir = VX_BINARY_DIR "/art-cache";
  return options;
}

// A fresh copy of the game's assets at dir.
void CopyAssets(const fs::path& dir) {
  fs::remove_all(dir);
  fs::copy(VX_SOURCE_DIR "/assets", dir, fs::copy_options::recursive);
}

// Why a game on the assets at dir did not boot; "" when it booted.
std::string BootError(const fs::path& dir) {
  SessionOptions options = Options();
  options.assetsDir = dir.string();
  LogCapture quiet;
  options.logSink = &quiet;
  try {
    GameSession session(options);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(OversizedFiles, AnAssetPastItsLimitStopsTheBootNamingIt) {
  struct Case {
    const char* file;
    std::uintmax_t size;
    const char* what;
  };
  const Case cases[] = {
      {"alltexts.xml", std::uintmax_t{9} << 20, "cannot read the text table: "},
      {"settings/adverts.json", std::uintmax_t{2} << 20, "cannot read the advert settings: "},
      {"scene/stage.json", std::uintmax_t{33} << 20, "stage.json: cannot open the file: "},
  };
  // A folder of this process's own: test programs run side by side.
  const fs::path assets = fs::temp_directory_path() / ("vx_oversized_assets_" + std::to_string(getpid()));
  for (const Case& c : cases) {
    CopyAssets(assets);
    const fs::path file = assets / c.file;
    fs::resize_file(file, c.size);  // sparse: no disk is taken, and it is never read
    const std::string message = BootError(assets);
    EXPECT_NE(message.find(c.what), std::string::npos) << c.file << ": " << message;
    EXPECT_NE(message.find(file.string() + " is " + std::to_string(c.size) + " bytes, more than the "),
              std::string::npos)
        << message;
  }
  CopyAssets(assets);
  std::ofstream(assets / "alltexts.xml") << "<texts><English>";
  const std::string broken = BootError(assets);
  EXPECT_EQ(broken.find((assets / "alltexts.xml").string() + ": the text table is not valid XML"), 0u) << broken;
  fs::remove_all(assets);
  // A session that did not boot leaves nothing of its game behind for the next one.
  EXPECT_EQ(GameManager::inst, nullptr);
  EXPECT_EQ(Ui::inst, nullptr);
}

TEST(OversizedFiles, ASaveFilePastItsLimitIsKeptAsideAndTheGameStartsAsNew) {
  SessionOptions options = Options();
  const std::vector<std::uint8_t> huge(std::size_t{5} << 20, 0);
  options.files[SaveSystem::kFileName] = huge;
  LogCapture log;
  options.logSink = &log;
  GameSession session(options);
  EXPECT_TRUE(log.Contains("the save file memory:/vexlornsave2.save cannot be used (it cannot be read: "
                           "memory:/vexlornsave2.save is 5242880 bytes, more than the 4194304 it may have; it is "
                           "not read); it is kept as vexlornsave2.save.damaged"));
  EXPECT_EQ(session.Backend().files.Files().at("vexlornsave2.save.damaged"), huge) << "nothing is lost";
  EXPECT_TRUE(session.GetGame().tutorial) << "a new game";
}

}  // namespace
}  // namespace vx::app
