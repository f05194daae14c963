// The outside services' settings of the package: what is read, and every refusal naming the file
// and the entry, before the game can start with a wrong key.
#include "services/service_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/session/game_boot.h"

namespace vx {
namespace {

using ::testing::HasSubstr;

// Text of a complete adverts.json in which only the two entries under test vary. The values go in
// without JSON escaping, so they must not contain quotes or backslashes.
std::string Adverts(const std::string& appKey, const std::string& provider = "none") {
  return R"({"appKey": ")" + appKey + R"(", "adPlatform": "mediation", "provider": ")" + provider +
         R"(", "locationEndpoint": "http://127.0.0.1:9"})";
}

TEST(ServiceSettingsTest, TheAdvertSettingsAreReadAsWritten) {
  // The second argument only names the source in error messages; the content comes from the first,
  // and no such file is opened here.
  const AdvertSettings settings = AdvertSettings::Parse(Adverts("0a1b2c3d4", "house"), "adverts.json");
  EXPECT_EQ(settings.appKey, "0a1b2c3d4");
  EXPECT_EQ(settings.adPlatform, "mediation");
  EXPECT_EQ(settings.provider, "house");
  EXPECT_EQ(settings.locationEndpoint, "http://127.0.0.1:9");
  const PageAddresses pages = PageAddresses::Parse(
      R"({"privacyPolicy": "https://a.test/p", "termsOfService": "", "socialPage": "https://a.test/s"})", "links.json");
  EXPECT_EQ(pages.privacyPolicy, "https://a.test/p");
  EXPECT_EQ(pages.termsOfService, "");
  EXPECT_EQ(pages.socialPage, "https://a.test/s");
}

TEST(ServiceSettingsTest, EveryFaultIsRefusedNamingTheFileAndTheEntry) {
  // The key cases each break one rule: an upper-case letter, eight digits, ten digits, a letter
  // beyond f, and a leading space. That last one still has nine characters, so it also shows that
  // the key is not trimmed before the check. The unquoted 123456789 has the right length but is a
  // number, and is refused for its type.
  const struct Case {
    std::string text;
    // A part of the expected message, not the whole of it.
    const char* message;
  } cases[] = {
      {Adverts("0A1B2C3D4"), "\"appKey\" must be 9 lower-case hexadecimal digits (0-9, a-f), not \"0A1B2C3D4\""},
      {Adverts("0a1b2c3d"), "not \"0a1b2c3d\""},
      {Adverts("0a1b2c3d45"), "not \"0a1b2c3d45\""},
      {Adverts("0a1b2c3dg"), "not \"0a1b2c3dg\""},
      {Adverts(" a1b2c3d4"), "not \" a1b2c3d4\""},
      {Adverts(""), "not \"\""},
      {Adverts("0a1b2c3d4", "fake"), "\"provider\" must be \"none\" or \"house\", not \"fake\""},
      {R"({"appKey": "0a1b2c3d4", "adPlatform": "m", "provider": "none"})", "entry \"locationEndpoint\" is missing"},
      {R"({"appKey": 123456789, "adPlatform": "m", "provider": "none", "locationEndpoint": ""})",
       "entry \"appKey\" must be a text"},
      {R"({"appKey": "0a1b2c3d4", "adPlatform": "m", "provider": "none", "locationEndpoint": "", "x": ""})",
       "unknown entry \"x\""},
      {R"(["appKey"])", "must be a JSON object"},
      {R"({"appKey": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      AdvertSettings::Parse(c.text, "assets/settings/adverts.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& error) {
      // Checked for each fault, so that even a failure of the JSON parser reaches the reader with
      // the file's path.
      EXPECT_THAT(error.what(), HasSubstr("assets/settings/adverts.json")) << c.text;
      EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
    }
  }
}

TEST(ServiceSettingsTest, TheGameReadsThemFromItsAssetsAndAMissingFileIsNamed) {
  EXPECT_EQ(app::ReadAdvertSettings(VX_SOURCE_DIR "/assets").provider, "none");
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "service_settings_test";
  std::filesystem::remove_all(dir);
  // The settings folder exists but is empty, so the first read below fails on the missing file and
  // not on the folder.
  std::filesystem::create_directories(dir / "settings");
  EXPECT_THAT([&] { app::ReadAdvertSettings(dir.string()); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("settings/adverts.json")));
  // The temporary stream closes with this statement, so the next read sees the whole text. It is
  // valid JSON with a bad key, which shows that reading from disk applies the same checks as
  // Parse.
  std::ofstream(dir / "settings" / "adverts.json") << Adverts("not a key");
  EXPECT_THAT([&] { app::ReadAdvertSettings(dir.string()); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("not \"not a key\"")));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vx
