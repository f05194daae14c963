// The plot: axis labels short and round, and a figure drawn as a picture of the asked size where
// each line has its colour and a larger value lies higher up, on linear and logarithmic axes.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "app/sim/plot.h"

namespace vx::app::sim {
namespace {

TEST(PlotTest, AxisLabelsAreShortAndRound) {
  const std::pair<double, const char*> cases[] = {{0, "0"},        {1e-15, "0"},   {0.25, "0.25"},
                                                  {950, "950"},    {1500, "1500"}, {15000, "15k"},
                                                  {2.5e6, "2.5M"}, {3e9, "3G"},    {-20000, "-20k"}};
  for (const auto& [value, label] : cases) EXPECT_EQ(AxisLabel(value), label) << value;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  bool Near(int x, int y, Color c) const {
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return std::abs(p[0] - c.r * 255) < 40 && std::abs(p[1] - c.g * 255) < 40 && std::abs(p[2] - c.b * 255) < 40;
  }
  // The mean row of the pixels of colour c in column x; -1 when there are none.
  double RowOf(int x, Color c) const {
    double sum = 0, count = 0;
    for (int y = 0; y < height; ++y)
      if (Near(x, y, c)) sum += y, ++count;
    return count ? sum / count : -1;
  }
};

Picture Draw(const Figure& figure, int width, int height) {
  const std::string path = (std::filesystem::path(::testing::TempDir()) / "plot_test.png").string();
  std::string error;
  EXPECT_TRUE(WriteFigurePng(figure, width, height, VX_FONT_PATH, path, &error)) << error;
  Picture picture;
  int channels = 0;
  std::uint8_t* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
  if (!pixels) return picture;
  picture.rgba.assign(pixels, pixels + std::size_t(picture.width) * std::size_t(picture.height) * 4);
  stbi_image_free(pixels);
  return picture;
}

TEST(PlotTest, LinesHaveTheirColoursAndLargerValuesLieHigher) {
  for (const bool logY : {false, true}) {
    // Two flat lines, one a hundred times the other, across the whole x range.
    Figure figure{"title", "hours", {{"high", PlotColor(0)}, {"low", PlotColor(1)}}, {}, 1};
    figure.panels.push_back(
        {"panel", logY, {{PlotColor(0), 4, {{0, 1000}, {10, 1000}}}, {PlotColor(1), 4, {{0, 10}, {10, 10}}}}});
    const Picture picture = Draw(figure, 600, 400);
    ASSERT_EQ(picture.width, 600);
    ASSERT_EQ(picture.height, 400);
    const double high = picture.RowOf(300, PlotColor(0)), low = picture.RowOf(300, PlotColor(1));
    ASSERT_GE(high, 0) << "log " << logY;
    ASSERT_GE(low, 0) << "log " << logY;
    EXPECT_LT(high, low) << "log " << logY;
    // On the linear axis from 0 the lower line lies near the bottom; on the log axis (10 to 1000)
    // exactly at the bottom, and both at the frame's edges, far apart.
    EXPECT_GT(low - high, 200) << "log " << logY;
  }
}

}  // namespace
}  // namespace vx::app::sim
