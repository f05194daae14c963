// The world effects content: reads assets/scene/effects.json (and the projectiles of mutants.json,
// whose names and colours the impact families follow), draws the pickups (coins in several
// sprites, crystal, key), the floating hit number, the impact families of the bullets, the two
// skill strikes, the enemy and boss death effects, the lost fight's banner, the stun marker, the
// tap flash, the pointing
// hand and the window particles behind the field, and fills the matching template fields of Game
// (coinObj, coinObjSprites, cryObj, keysObj, hitNum, bulletImpactEffects, skillImpactEffects,
// dieEffects, bossDieEffects, bossLostBanner, stunEffect, takeDropEffect, tutorialHand,
// bgWindowPt). It also
// gives the projectile templates of Game's mutants their flight trails. Malformed data throws a
// ContentError naming the file and the entry before anything is built.
#pragma once

#include <memory>
#include <string>

#include "content/kit/content_error.h"

namespace vx {

class Engine;
class Game;
struct EffectsContent;

// Call after the merge field and enemy content (it relies on their sorting layers and projectiles).
void LoadEffectsContent(Engine& engine, Game& game, const std::string& assetsDir);
// Reads, checks and draws (or takes the pictures from the art cache in artCacheDir; empty: none).
std::shared_ptr<const EffectsContent> PrepareEffectsContent(const std::string& assetsDir,
                                                            const std::string& artCacheDir = {});
void InstallEffectsContent(Engine& engine, Game& game, const EffectsContent& prepared);

}  // namespace vx
