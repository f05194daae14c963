#include "app/session/headless_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace vx::app {
namespace {

TEST(HeadlessSession, PlaysTheScriptedMergeAndDrawsThePicture) {
  const auto png = std::filesystem::temp_directory_path() /
                   ("vexlorn-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
  HeadlessOptions options;
  options.png = png.string();
  options.fontPath = VX_FONT_PATH;
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadlessSession(options, out, err), 0) << err.str();
  const auto report = nlohmann::json::parse(out.str());
  EXPECT_EQ(report["frames"], 600);
  // A new player: the tutorial's first two bubbles confirmed, then the merge its hand shows; the
  // tutorial spawns nothing before its first enemy.
  EXPECT_EQ(report["taps"], 2);
  EXPECT_EQ(report["drags"], 1);
  EXPECT_EQ(report["bestLevel"], 2);
  EXPECT_EQ(report["field"][0], (nlohmann::json{0, 2, 1, 1})) << report.dump();
  EXPECT_EQ(report["field"][1], (nlohmann::json{0, 0, 0, 0})) << report.dump();

  int width = 0, height = 0, channels = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
      stbi_load(options.png.c_str(), &width, &height, &channels, 3), &stbi_image_free);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 540);
  EXPECT_EQ(height, 960);
  // A real picture: the field and the mutants give many colours.
  std::set<int> colours;
  for (int i = 0; i < width * height; i += 7) {
    const unsigned char* p = pixels.get() + std::size_t(i) * 3;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  EXPECT_GT(colours.size(), 200u);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace vx::app
