// Effects art: the pictures of the world effects: the coin in its spinning faces, the crystal, the
// key, the white particle pictures of the bursts (tinted by the particles' colours), the ribbon of
// the lost fight's banner, the frames of the stun marker's circling stars and of the tapping hand. Drawn in the cast's
// style (outlined, gently shaded signed-distance shapes). Pure drawing into new images; never touches textures or the
// scene.
#pragma once

#include "content/effects/effects_sheet.h"
#include "platform/render/textures.h"

namespace vx::content {

// The coin turned away by turnDegrees about its upright axis (0: facing), centred.
Image DrawCoin(const CoinEntry& coin, float turnDegrees);
// The turn of face index of the coin's faces, degrees.
float CoinTurn(const CoinEntry& coin, int face);
Image DrawCrystal(const CrystalEntry& crystal);
Image DrawKey(const KeyEntry& key);

// A white particle picture, centred in a square of its own resolution.
Image DrawEffectSprite(EffectSprite sprite);

// The lost fight's ribbon: a band with a highlight and stitching, its notched tails folded behind.
Image DrawBanner(const BannerEntry& banner);

// Frame frame of the stun marker: stars circling a tilted ring, a third of a turn per loop.
Image DrawStunFrame(const MarkerEntry& stun, int frame);
// Frame frame of the pointing hand tapping: its fingertip reaches HandPivot() when pressed.
Image DrawHandFrame(const MarkerEntry& hand, int frame);
// The pressed fingertip, 0..1 from the bottom-left of a hand frame: the sprite's pivot.
Vec2 HandPivot();

}  // namespace vx::content
