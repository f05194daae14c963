// The HUD of a booted game writes its numbers as the device's number locale says, whatever the
// language of its texts.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/game_fixture.h"
#include "platform/widgets/text.h"
#include "ui/ui.h"
#include "ui/upgrades_ui.h"

namespace vx::testing {
namespace {

class HudCultureTest : public GameTest {
 protected:
  static Ui& ui() { return *Ui::inst; }
  static const UpgradesItemUi* Row(const std::string& id) {
    for (const UpgradesItemUi* row : ui().upgrades.GetComponent<UpgradesUi>()->items)
      if (row && row->id == id) return row;
    return nullptr;
  }
};

TEST_F(HudCultureTest, NumbersFollowTheDeviceNumberLocaleFromTheStart) {
  const struct Case {
    const char* language;
    const char* numberLocale;
    const char* nextSpawn;  // the spawn speed row's next value, in the window of the upgrades
    const char* enemyHp;
  } cases[] = {
      {"German", "de_DE.UTF-8", "Nächste Stufe:\nAlle 6,9 Sek. ein neuer", "12,35k"},
      {"English", "en_US.UTF-8", "Next level:\nSpawn every 6.9 sec.", "12.35k"},
      {"German", "C", "Nächste Stufe:\nAlle 6.9 Sek. ein neuer", "12.35k"},
      {"French", "fr_FR.UTF-8", "Next level:\nSpawn every 6,9 sec.", "12,35k"},  // English texts
  };
  for (const Case& c : cases) {
    app::SessionOptions options;
    options.language = c.language;
    options.numberLocale = c.numberLocale;
    Boot(options);
    ui().ShowScreen("upgrades");
    const UpgradesItemUi* spawnSpeed = Row("spawnSpeed");
    ASSERT_NE(spawnSpeed, nullptr);
    EXPECT_EQ(spawnSpeed->upgradeTxt->text, c.nextSpawn) << c.numberLocale;
    ui().SetEnemyHp(12345, 20000, false);
    EXPECT_EQ(ui().enemyHpTxt->text, c.enemyHp) << c.numberLocale;
  }
}

}  // namespace
}  // namespace vx::testing
