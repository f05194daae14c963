// Boots the game into an engine: the engine's culture from the device's number locale, the root
// object with Game and GameManager (the text table in the device's language), the pools bound to
// the engine, the world content, then the play scene (the main camera and the HUD with Ui), whose
// loading starts the game. Shared by the desktop program, the headless session and the console.
// Saving starts a new run (SaveSystem::Reset) first.
#pragma once

#include <string>

#include "core/game.h"
#include "platform/engine.h"
#include "services/service_settings.h"

namespace vx {
struct GameContent;
class HouseAds;
class LocalGamesService;
}

namespace vx::app {

// Installs the prepared world content (PrepareGameContent; drawn once, it installs into many
// engines) and reads the HUD, the text table and the settings from assetsDir. Throws ContentError,
// LangError or std::runtime_error (the achievement identifiers, the advert settings, the page
// addresses) when one of those does not load.
// Loading the play scene starts the game's start-up sequence; play begins once the games service
// answers the sign-in (a later frame). keepLog keeps the log on after start-up (the console and
// the tests read it).
Game& BootGame(Engine& engine, const std::string& assetsDir, const GameContent& content, bool keepLog = false);

// The advert service's settings of the package in assetsDir (the programs choose their provider
// by it). Throws std::runtime_error naming the file when it is missing or broken.
AdvertSettings ReadAdvertSettings(const std::string& assetsDir);

// Gives the house advert card the game's texts in the player's language and the HUD's shapes.
// Call it once the game has booted.
void DressHouseAdverts(HouseAds& house);

// Shows the player, over the game, that the data folder cannot be written and progress is not
// kept, in their language and the HUD's shapes. Call it once the game has booted; the banner
// stays until its close button is pressed.
void ShowProgressNotKept(Engine& engine, const std::string& dataFolder);

// The screen pixel of a slot's standing point, where a finger touches its mutant (a little above
// the feet, on the body); (0, 0) without a main camera.
Vec2 SlotScreenPosition(Engine& engine, const Game& game, Vec2Int slot);

// Tells the local games service's achievements screen what to list (each achievement's title,
// description and steps in the player's language), its words and the HUD's shapes, and shows it
// in engine from now on. Call it once the game has booted; detach the screen (games.Screen().Detach())
// before the engine goes when the service outlives it.
void DressAchievements(LocalGamesService& games, Engine& engine);

// The art cache of the programs the player runs: $XDG_CACHE_HOME/vexlorn/art, else
// ~/.cache/vexlorn/art.
std::string UserArtCacheDir();

}  // namespace vx::app
