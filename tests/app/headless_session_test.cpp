#include "app/session/headless_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace vx::app {
namespace {

struct Rgb {
  int r, g, b;
};

class HeadlessSession : public ::testing::Test {
 protected:
  void SetUp() override {
    png_ = std::filesystem::temp_directory_path() /
           ("vexlorn-session-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    HeadlessOptions options;
    options.png = png_.string();
    options.fontPath = VX_FONT_PATH;
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadlessSession(options, out, err), 0) << err.str();
    report_ = nlohmann::json::parse(out.str());
    int channels = 0;
    pixels_.reset(stbi_load(options.png.c_str(), &width_, &height_, &channels, 3));
    ASSERT_NE(pixels_, nullptr);
  }
  void TearDown() override { std::filesystem::remove(png_); }

  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.get() + (std::size_t(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }

  std::filesystem::path png_;
  nlohmann::json report_;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels_{nullptr, &stbi_image_free};
  int width_ = 0, height_ = 0;
};

void ExpectNear(Rgb got, Rgb want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 4) << what;
  EXPECT_NEAR(got.g, want.g, 4) << what;
  EXPECT_NEAR(got.b, want.b, 4) << what;
}

TEST_F(HeadlessSession, TheScriptedTapClicksTheButton) {
  EXPECT_EQ(report_["frames"], 120);
  EXPECT_EQ(report_["clicks"], 1);
  EXPECT_EQ(report_["label"], "Clicked 1 time");
}

TEST_F(HeadlessSession, ThePictureShowsBackgroundTilesAndLabel) {
  ASSERT_EQ(width_, 540);
  ASSERT_EQ(height_, 960);
  // The camera's background colour in a corner, away from the field.
  ExpectNear(At(3, 300), {31, 26, 46}, "background");
  // The fill of the empty light tile in row 0, column 0: world (-1.95, 2.2) at 96 px per unit.
  ExpectNear(At(83, 960 - 691), {92, 107, 140}, "tile");
  // The label's white text inside the orange button.
  int white = 0;
  for (int y = 850; y < 920; ++y)
    for (int x = 150; x < 390; ++x) {
      const Rgb p = At(x, y);
      white += p.r > 240 && p.g > 240 && p.b > 240;
    }
  EXPECT_GT(white, 100);
}

}  // namespace
}  // namespace vx::app
