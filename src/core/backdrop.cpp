// How the field's surroundings look: the quality fallback of the floor tiles, which the frame-rate
// probe switches on once on slow devices and nothing switches off, and the window particles behind
// the field, which play while a new mutant is presented and wind down afterwards.
#include <cstddef>

#include "core/char_controller.h"
#include "core/game.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "services/game_manager.h"

namespace vx {

namespace {
// Under low quality every tile colour shows at this opacity.
constexpr float kLowTileAlpha = 0.55f;
// Winding down speeds up the first system by the given factor and the next two by twice that;
// the later ones keep their speed.
constexpr std::size_t kSpedUpSystems = 3;

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
}  // namespace

void Game::ApplyLowSettings() {
  GetEngine().GetLog().Info("ApplyLowSettings()");
  for (PlaceObj* tile : tilesPlaceObjs) {
    tile->col = WithAlpha(tile->col, kLowTileAlpha);
    tile->selectedCol = WithAlpha(tile->selectedCol, kLowTileAlpha);
    tile->stunCol = WithAlpha(tile->stunCol, kLowTileAlpha);
    if (!tile->sr) continue;
    tile->sr->material = lowMatherial;
    tile->ToAlpha(tile->sr->color.a / 2);
  }
  GameManager::inst->LogAnalyticsEvent("lowSettingsEnabled", "", -1);
}

void Game::StartStopBgPt(bool start, float simspeed) {
  for (std::size_t k = 0; k < bgWindowPartModules.size(); ++k) {
    ParticleSystem* system = bgWindowPartModules[k];
    system->loop = start;
    if (start) {
      system->Play();
      system->simulationSpeed = 1;
    } else if (k < kSpedUpSystems) {
      system->simulationSpeed = k == 0 ? simspeed : 2 * simspeed;
    }
  }
}

}  // namespace vx
