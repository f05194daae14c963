// vexlorn-icons: draws the browser app's icons with the game's own art (a happy mutant of the
// roster on the field's night colour, lit from behind), one square PNG per size asked for. Run at
// build time under node: vexlorn-icons ASSETS_DIR OUT_DIR SIZE...  writes OUT_DIR/icon-SIZE.png.
// The mutant keeps inside the middle 80 % circle, so the icon also serves as a maskable one.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "content/field/field_sheet.h"
#include "content/kit/creature_pose.h"
#include "content/mutants/mutant_art.h"
#include "content/mutants/mutant_sheet.h"

namespace {

// The mutant on the icon: a level from the middle of the first body plans, big-eyed and round.
constexpr int kIconMutantLevel = 4;

struct Rgba {
  float r, g, b, a;
};

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The background: the field's colour, a soft light behind the mutant, opaque everywhere.
vx::Image Backdrop(int size, vx::Color field) {
  const Rgba dark{field.r, field.g, field.b, 1};
  const Rgba light = Mix(dark, {0.55f, 0.45f, 0.95f, 1}, 0.55f);
  vx::Image image{size, size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (float(x) + 0.5f) / float(size) - 0.5f, dy = (float(y) + 0.5f) / float(size) - 0.46f;
      const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 0.5f, 0.0f, 1.0f);
      const Rgba c = Mix(light, dark, t * t * (3 - 2 * t));
      std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
      p[0] = std::uint8_t(c.r * 255 + 0.5f), p[1] = std::uint8_t(c.g * 255 + 0.5f),
      p[2] = std::uint8_t(c.b * 255 + 0.5f);
      p[3] = 255;
    }
  }
  return image;
}

// Puts the straight-alpha image over the opaque one, its top-left corner at (left, top).
void Over(vx::Image& under, const vx::Image& image, int left, int top) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int ux = left + x, uy = top + y;
      if (ux < 0 || uy < 0 || ux >= under.width || uy >= under.height) continue;
      const std::uint8_t* s = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
      std::uint8_t* d = &under.rgba[(std::size_t(uy) * std::size_t(under.width) + std::size_t(ux)) * 4];
      const float a = float(s[3]) / 255.0f;
      for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(float(s[c]) * a + float(d[c]) * (1 - a) + 0.5f);
    }
  }
}

vx::Image DrawIcon(int size, const vx::content::MutantEntry& mutant, vx::Color field) {
  vx::Image icon = Backdrop(size, field);
  vx::content::CreaturePose pose;
  pose.mood = vx::content::Mood::Happy;
  pose.arms = vx::content::ArmPose::Up;
  // The frame is drawn larger than the body, whose feet stand at the pivot.
  const int cell = int(std::lround(size * 0.86));
  const vx::Image body = vx::content::DrawMutantFrame(mutant, pose, cell, {0.5f, 0.2f});
  Over(icon, body, (size - cell) / 2, int(std::lround(size * 0.5 - cell * 0.46)));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vexlorn-icons ASSETS_DIR OUT_DIR SIZE...\n");
    return 2;
  }
  const std::string assets = argv[1], out = argv[2];
  try {
    const vx::content::MutantSheet mutants = vx::content::ReadMutantSheet(assets + "/scene/mutants.json");
    const vx::content::FieldSheet field = vx::content::ReadFieldSheet(assets + "/scene/field.json");
    const auto& mutant =
        mutants.mutants.at(std::size_t(std::min<int>(kIconMutantLevel, int(mutants.mutants.size())) - 1));
    for (int i = 3; i < argc; ++i) {
      const int size = std::atoi(argv[i]);
      if (size < 16 || size > 2048) {
        std::fprintf(stderr, "vexlorn-icons: %s is no icon size (16 to 2048)\n", argv[i]);
        return 2;
      }
      const vx::Image icon = DrawIcon(size, mutant, field.bgColor);
      const std::string path = out + "/icon-" + std::to_string(size) + ".png";
      if (stbi_write_png(path.c_str(), size, size, 4, icon.rgba.data(), size * 4) == 0) {
        std::fprintf(stderr, "vexlorn-icons: could not write %s\n", path.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vexlorn-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
