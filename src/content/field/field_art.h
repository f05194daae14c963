// Field art: the pictures of the merge field's scene: floor tiles and corner studs (drawn
// white-ish so that PlaceObj colours tint them), the soft spark and star of the particle effects,
// the cues beyond colour of lit and stunned tiles, and the start background. Pure drawing into new images; never
// touches textures or the scene.
#pragma once

#include "content/field/field_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

// A rounded floor tile filling most of a square of pixels, with a soft bevel and its style's
// texture (plain, faint stripes or speckles).
Image DrawFloorTile(TileStyle style, int pixels);
// The cues beyond colour drawn over a floor tile (the same square): a bold double frame for a
// tile lit during a drag, and diagonal hatching for the tile of a stunned mutant.
Image DrawLitCue(int pixels);
Image DrawStunCue(int pixels);
// A small diamond or stud centred in a square of pixels.
Image DrawCornerTile(TileStyle style, int pixels);
// A white particle sprite: a round glow or a four-pointed star.
Image DrawSpark(SparkShape shape, int pixels);
// The start background: a vertical gradient with soft round lights scattered over it.
Image DrawBackdrop(const BackdropEntry& entry);

}  // namespace vx::content
