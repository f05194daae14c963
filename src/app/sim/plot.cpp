/*
 * Lays a figure out as quads and text, rasterises it at a multiple of its size and averages it
 * down to a PNG. Data bounds become axes, axes turn values into fractions of a plot area, and
 * Canvas turns figure coordinates into those of the render list. The x axis is shared by the
 * panels, while each panel gets a y axis from its own points. Items are appended back to front, so
 * the order of the drawing calls decides what covers what.
 */
#include "app/sim/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "backends/headless/software_rasterizer.h"
#include "platform/render/font.h"
#include "platform/render/textures.h"

namespace vx::app::sim {

namespace {

constexpr Color kInk{0.15f, 0.15f, 0.18f, 1};
constexpr Color kGrid{0.88f, 0.88f, 0.9f, 1};
constexpr Color kFrame{0.6f, 0.6f, 0.65f, 1};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kBackground{0.96f, 0.96f, 0.97f, 1};
// Used both as the drawing scale and as the shrink factor; the two must agree for the PNG to have
// the requested size.
constexpr int kSmoothing = 2;  // drawn this many times larger, then shrunk

// An axis: its range and where its ticks go, linear or in powers of ten.
struct Axis {
  // On a logarithmic axis low and high are exponents, while ticks still holds plain values: low 0
  // and high 2 go with ticks 1, 10 and 100.
  double low = 0, high = 1;
  bool log = false;
  std::vector<double> ticks;

  // Where value lies between low (0) and high (1).
  double Fraction(double value) const {
    // Zero and negative values have no logarithm, so they take the low end and give fraction 0.
    if (log) value = value > 0 ? std::log10(value) : low;
    return high > low ? (value - low) / (high - low) : 0;
  }
};

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is at least span / count. A span
// of 37 in 5 parts gives raw 7.4 and magnitude 1, so the step is 10. The span must be positive for
// the logarithm.
double RoundStep(double span, int count) {
  const double raw = span / std::max(count, 1);
  const double magnitude = std::pow(10, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * magnitude >= raw) return factor * magnitude;
  return 10 * magnitude;
}

// Widens the range outwards to whole steps: 0 to 37 with count 5 becomes 0 to 40 with ticks every
// 10. An empty or reversed range is first replaced by one of length 1.
Axis LinearAxis(double low, double high, int count) {
  if (!(high > low)) high = low + 1;
  const double step = RoundStep(high - low, count);
  Axis axis{std::floor(low / step) * step, std::ceil(high / step) * step, false, {}};
  // The half step of slack keeps the last tick when repeated addition lands slightly above high.
  for (double tick = axis.low; tick <= axis.high + step / 2; tick += step) axis.ticks.push_back(tick);
  return axis;
}

// Covers whole decades: 3 to 2500 gives exponents 0 to 4 and ticks from 1 to 10000. Beyond six
// decades ticks are skipped; thirteen decades give a stride of 3. lowPositive must be above 0.
Axis LogAxis(double lowPositive, double high) {
  Axis axis{std::floor(std::log10(lowPositive)), std::ceil(std::log10(std::max(high, lowPositive))), true, {}};
  // A single value at a power of ten, such as 100, would give equal ends, so one decade is added.
  if (axis.high <= axis.low) axis.high = axis.low + 1;
  const int stride = int(std::ceil((axis.high - axis.low) / 6));
  for (double power = axis.low; power <= axis.high; power += stride) axis.ticks.push_back(std::pow(10, power));
  return axis;
}

struct Bounds {
  // The y extremes start inverted, so yMax below yMin means that no point was seen.
  double xMax = 0, yMin = std::numeric_limits<double>::max(), yMax = std::numeric_limits<double>::lowest();
  double yMinPositive = std::numeric_limits<double>::max();
};

Bounds BoundsOf(const std::vector<Panel>& panels, const Panel* only) {
  Bounds bounds;
  for (const Panel& panel : panels) {
    // Compared by address, so only must point into panels itself, not at a copy.
    if (only && &panel != only) continue;
    for (const Series& series : panel.series)
      for (const PlotPoint& p : series.points) {
        bounds.xMax = std::max(bounds.xMax, p.x);
        bounds.yMin = std::min(bounds.yMin, p.y);
        bounds.yMax = std::max(bounds.yMax, p.y);
        if (p.y > 0) bounds.yMinPositive = std::min(bounds.yMinPositive, p.y);
      }
  }
  return bounds;
}

Axis YAxis(const Panel& panel, const Bounds& bounds) {
  if (bounds.yMax < bounds.yMin) return LinearAxis(0, 1, 5);
  // Without a positive value yMinPositive keeps its huge start value, and the axis falls back to
  // the decade from 1 to 10.
  if (panel.logY) return LogAxis(bounds.yMinPositive > bounds.yMax ? 1 : bounds.yMinPositive, bounds.yMax);
  // Zero is kept in the range even when all values lie well above it.
  return LinearAxis(std::min(0.0, bounds.yMin), bounds.yMax, 5);
}

// Draws in a top-left coordinate system of the unscaled figure; the list is bottom-left and scaled.
class Canvas {
 public:
  Canvas(RenderList& list, float scale) : list_(list), scale_(scale) {}

  void Box(double x, double y, double w, double h, Color color) {
    QuadCmd quad;
    quad.color = color;
    // The top-left box becomes corners in bottom-left coordinates, starting at the lower left,
    // which is why y + h comes first.
    const Vec2 a = At(x, y + h), b = At(x + w, y + h), c = At(x + w, y), d = At(x, y);
    quad.pos[0] = a, quad.pos[1] = b, quad.pos[2] = c, quad.pos[3] = d;
    list_.items.emplace_back(quad);
  }

  void Line(PlotPoint from, PlotPoint to, float width, Color color) {
    const double dx = to.x - from.x, dy = to.y - from.y, length = std::hypot(dx, dy);
    // A line without length has no direction, and the division below would be by zero.
    if (length <= 0) return;
    // The normal scaled to half the width: a horizontal line of width 2 gets edges 1 above and 1
    // below it.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    QuadCmd quad;
    quad.color = color;
    quad.pos[0] = At(from.x - nx, from.y - ny);
    quad.pos[1] = At(to.x - nx, to.y - ny);
    quad.pos[2] = At(to.x + nx, to.y + ny);
    quad.pos[3] = At(from.x + nx, from.y + ny);
    list_.items.emplace_back(quad);
  }

  void Text(std::string text, double x, double y, double w, double h, float size, TextAlign align, Color color = kInk) {
    TextCmd cmd;
    cmd.text = std::move(text);
    const Vec2 corner = At(x, y + h);
    cmd.box = Rect{corner.x, corner.y, float(w * scale_), float(h * scale_)};
    cmd.pixelSize = size * scale_;
    cmd.color = color;
    cmd.align = align;
    cmd.valign = TextVAlign::Middle;
    list_.items.emplace_back(std::move(cmd));
  }

 private:
  // Scales, then flips y: with scale 2 and a list height of 1600, y 100 becomes 1400. The list's
  // height must therefore be set before anything is drawn.
  Vec2 At(double x, double y) const { return {float(x * scale_), float(list_.height - y * scale_)}; }

  RenderList& list_;
  float scale_;
};

struct Area {
  double x, y, w, h;
};

void DrawPanel(Canvas& canvas, const Panel& panel, const Axis& xAxis, const Axis& yAxis, const Area& cell,
               const std::string& xLabel) {
  // The margins leave room for the title above, tick labels on the left and two rows of text
  // below. A 400 by 300 cell leaves a plot of 322 by 232.
  const Area plot{cell.x + 64, cell.y + 28, cell.w - 64 - 14, cell.h - 28 - 40};
  canvas.Text(panel.title, plot.x, cell.y + 2, plot.w, 24, 16, TextAlign::Left);
  canvas.Box(plot.x, plot.y, plot.w, plot.h, kPaper);
  const auto px = [&](double x) { return plot.x + xAxis.Fraction(x) * plot.w; };
  // Clamping holds values outside the axis at the plot's edge.
  const auto py = [&](double y) { return plot.y + plot.h - std::clamp(yAxis.Fraction(y), 0.0, 1.0) * plot.h; };
  for (const double tick : yAxis.ticks) {
    canvas.Line({plot.x, py(tick)}, {plot.x + plot.w, py(tick)}, 1, kGrid);
    canvas.Text(AxisLabel(tick), cell.x, py(tick) - 10, 58, 20, 13, TextAlign::Right);
  }
  for (const double tick : xAxis.ticks) {
    canvas.Line({px(tick), plot.y}, {px(tick), plot.y + plot.h}, 1, kGrid);
    canvas.Text(AxisLabel(tick), px(tick) - 30, plot.y + plot.h + 2, 60, 18, 13, TextAlign::Center);
  }
  canvas.Text(xLabel, plot.x, plot.y + plot.h + 19, plot.w, 18, 13, TextAlign::Center);
  for (const Series& series : panel.series)
    for (std::size_t i = 1; i < series.points.size(); ++i) {
      // Segments join neighbouring points, so a series with a single point draws nothing.
      const PlotPoint a = series.points[i - 1], b = series.points[i];
      canvas.Line({px(a.x), py(a.y)}, {px(b.x), py(b.y)}, series.width, series.color);
    }
  // The border goes last, over the grid and the lines that touch it.
  for (const auto& [from, to] : std::array<std::pair<PlotPoint, PlotPoint>, 4>{
           {{{plot.x, plot.y}, {plot.x + plot.w, plot.y}},
            {{plot.x, plot.y + plot.h}, {plot.x + plot.w, plot.y + plot.h}},
            {{plot.x, plot.y}, {plot.x, plot.y + plot.h}},
            {{plot.x + plot.w, plot.y}, {plot.x + plot.w, plot.y + plot.h}}}})
    canvas.Line(from, to, 1, kFrame);
}

void DrawLegend(Canvas& canvas, const Figure& figure, double width, const FontAtlas& font) {
  constexpr float kSize = 15;
  double x = 24;
  for (const auto& [label, color] : figure.legend) {
    // Entries that would start too near the right edge are left out, together with those after
    // them.
    if (x > width - 120) break;
    canvas.Box(x, 52, 22, 6, color);
    const double labelWidth = std::min(width - x - 40, double(font.Measure(label, kSize).x) + 4);
    canvas.Text(label, x + 28, 44, labelWidth, 22, kSize, TextAlign::Left);
    // Swatch and gap, label, then spacing: a label measured at 50 is given 54, so the next entry
    // starts 100 further right.
    x += 28 + labelWidth + 18;
  }
}

// Each pixel of the result is the mean of a factor x factor block of image.
Image Shrink(const Image& image, int factor) {
  // Integer division drops right and bottom pixels that do not fill a whole block.
  Image small{image.width / factor, image.height / factor, {}};
  small.rgba.resize(std::size_t(small.width) * std::size_t(small.height) * 4);
  for (int y = 0; y < small.height; ++y)
    for (int x = 0; x < small.width; ++x)
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            sum +=
                image
                    .rgba[(std::size_t(y * factor + dy) * std::size_t(image.width) + std::size_t(x * factor + dx)) * 4 +
                          std::size_t(channel)];
        // The mean is rounded down: 0, 255, 255 and 255 sum to 765 and give 191.
        small.rgba[(std::size_t(y) * std::size_t(small.width) + std::size_t(x)) * 4 + std::size_t(channel)] =
            std::uint8_t(sum / (factor * factor));
      }
  return small;
}

}  // namespace

Color PlotColor(std::size_t i) {
  static constexpr std::array<Color, 8> kColors{{{0.12f, 0.42f, 0.75f, 1},
                                                 {0.85f, 0.37f, 0.05f, 1},
                                                 {0.17f, 0.63f, 0.17f, 1},
                                                 {0.75f, 0.12f, 0.25f, 1},
                                                 {0.50f, 0.33f, 0.75f, 1},
                                                 {0.55f, 0.34f, 0.29f, 1},
                                                 {0.09f, 0.66f, 0.71f, 1},
                                                 {0.45f, 0.45f, 0.45f, 1}}};
  return kColors[i % kColors.size()];
}

// Mixes 45% of the colour with 55% white, so 0 becomes 0.55 and 1 stays 1; the result is opaque
// whatever the input's alpha.
Color Faded(Color color) { return {0.55f + 0.45f * color.r, 0.55f + 0.45f * color.g, 0.55f + 0.45f * color.b, 1}; }

std::string AxisLabel(double value) {
  const double magnitude = std::fabs(value);
  char text[32];
  // The magnitude picks the suffix and the signed value is printed: 9500 stays 9500, 12000 becomes
  // 12k and -2000000 becomes -2M. Tiny remainders from adding up tick steps print as 0.
  if (magnitude >= 1e9) std::snprintf(text, sizeof text, "%gG", value / 1e9);
  else if (magnitude >= 1e6) std::snprintf(text, sizeof text, "%gM", value / 1e6);
  else if (magnitude >= 1e4) std::snprintf(text, sizeof text, "%gk", value / 1e3);
  else std::snprintf(text, sizeof text, "%g", std::fabs(value) < 1e-12 ? 0.0 : value);
  return text;
}

RenderList FigureRenderList(const Figure& figure, int width, int height, float scale, const FontAtlas& font) {
  RenderList list;
  list.width = int(float(width) * scale);
  list.height = int(float(height) * scale);
  list.clear = kBackground;
  Canvas canvas(list, scale);
  canvas.Text(figure.title, 24, 8, width - 48, 32, 22, TextAlign::Left);
  DrawLegend(canvas, figure, width, font);
  const int columns = std::max(1, figure.columns);
  // Division rounded up: 5 panels in 2 columns need 3 rows.
  const int rows = std::max(1, int((figure.panels.size() + std::size_t(columns) - 1) / std::size_t(columns)));
  const double top = 76, cellW = double(width - 16) / columns, cellH = (height - top - 8) / rows;
  const Axis xAxis = LinearAxis(0, std::max(BoundsOf(figure.panels, nullptr).xMax, 1e-9), 6);
  for (std::size_t i = 0; i < figure.panels.size(); ++i) {
    const Panel& panel = figure.panels[i];
    // Panels fill row by row: with 2 columns, index 3 lands in column 1 of row 1.
    const Area cell{8 + double(int(i) % columns) * cellW, top + double(int(i) / columns) * cellH, cellW, cellH};
    DrawPanel(canvas, panel, xAxis, YAxis(panel, BoundsOf(figure.panels, &panel)), cell, figure.xLabel);
  }
  return list;
}

bool WriteFigurePng(const Figure& figure, int width, int height, const std::string& fontPath, const std::string& path,
                    std::string* error) {
  // The baked font places its glyphs in this store, so the same store goes to the rasteriser.
  TextureStore textures;
  const std::optional<std::vector<std::uint8_t>> bytes = FontAtlas::ReadFile(fontPath, error);
  if (!bytes) return false;
  const std::optional<FontAtlas> font = FontAtlas::Bake(*bytes, 48, textures, error);
  if (!font) return false;
  const RenderList list = FigureRenderList(figure, width, height, float(kSmoothing), *font);
  const Image large = SoftwareRasterizer().Render(list, textures, &*font);
  return WritePng(Shrink(large, kSmoothing), path, error);
}

}  // namespace vx::app::sim
