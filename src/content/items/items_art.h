// Items art: the pictures of the items that drop onto the merge field (the boost bubbles with
// their symbols, the gift box, the three chests), each as the frames of a gentle idle loop, and
// the pictures of the boost screen effects and the payout burst (white particle shapes tinted by
// their particles, a gold coin, the edge glow band in its pulsing frames). Drawn in the cast's
// style: outlined, softly shaded signed-distance shapes lit from the top. Pure drawing into new
// images; never touches textures or the scene.
#pragma once

#include "content/items/items_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

// An item's idle loop is a swing about its resting pose: the beat (-1..1, 0 at rest) is where
// a frame stands in it, a sine over the loop. Frames of equal beat show the same picture.
float IdleBeat(int index, int frames);

// An item at beat of its idle loop, a square of pixels, centred.
Image DrawBoostItem(const BoostItemEntry& boost, int pixels, float beat);
Image DrawPresent(const PresentEntry& present, int pixels, float beat);
Image DrawChest(const ChestEntry& chest, int pixels, float beat);

// A particle picture, centred in a square of its own resolution.
Image DrawItemSpark(ItemSpark spark);

// Frame index of the edge glow: a white band, brightest along its right side, fading to nothing
// on its left and towards both ends.
Image DrawEdgeGlow(const EdgeGlowEntry& glow, int index);

}  // namespace vx::content
