// The game's two music loops as songs for the music kit: the field music (calm, C major, 100
// beats a minute, 8 bars) and the boss-fight music (driving, A minor, 150 beats a minute, 8 bars).
#pragma once

#include "content/sounds/music_kit.h"

namespace vx::sounds {

Song FieldSong();
Song BossSong();

}  // namespace vx::sounds
