// Chest art: a chest of tier 1..3 in the material of its entry (wood with iron bands, silver,
// gold crowned with a gem) as it stands on the field and in the parts the chest windows show:
// closed, its lid, its body, and open (the lid swung back, what it holds piled in its mouth); and
// the light of an opening (the glow leaking from the seam, the rays behind an open chest). Every
// part is drawn at its place in one chest box, so that pictures of the box laid over each other
// fit. Pure drawing into canvases or new images; never touches textures or the scene.
#pragma once

#include "content/items/items_sheet.h"
#include "content/kit/art_canvas.h"
#include "platform/render/textures.h"

namespace vx::content {

enum class ChestPart { Closed, Lid, Body, Opened };

// The chest box in design units, y up; the chest stands on kChestFoot. The seam between the lid
// and the body runs at kChestSeam.
inline constexpr Vec2 kChestBox{160, 136};
inline constexpr Vec2 kChestFoot{80, 8};
inline constexpr float kChestSeam = 60;

// Paints part of chest: toPixels maps the chest box onto the canvas at s pixels per unit.
void PaintChest(ArtCanvas& canvas, const ChestEntry& chest, ChestPart part, const Affine2& toPixels, float s);

// A picture of the whole chest box, pixelsWide across, holding only the part.
Image DrawChestPart(const ChestEntry& chest, ChestPart part, int pixelsWide);

// White pictures for tinting: the light leaking from the seam of a closed chest (a picture of the
// chest box), and the rays fanning out behind an open chest (a square of pixels).
Image DrawChestLeak(int pixelsWide);
Image DrawChestRays(int pixels);

}  // namespace vx::content
