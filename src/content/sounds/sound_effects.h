// The recipes of the game's sound effects: each makes one variant of one effect as float samples
// at kAudioSampleRate, from the synth blocks only (no sampled sound). Pitched effects keep to C
// major pentatonic, as the music does, so that chimes, coins and stingers always sound together.
// Levels are left to the sound table, which normalises every clip.
#pragma once

#include "content/sounds/synth.h"

namespace vx::sounds {

using synth::Mono;

// The scale every pitched effect uses, as semitones above C.
inline constexpr int kPentatonic[] = {0, 2, 4, 7, 9};
// The MIDI note of the pentatonic degree (0: C5, 5: C6, ...).
double PentatonicNote(int degree);

Mono Click(int variant);
Mono Coin(int variant);
Mono Coins(int variant);
Mono Drop(int variant);
Mono TakeDrop(int variant);
Mono Spawn(int variant);
Mono Merge(int variant);
Mono Roar(int variant);
Mono Laugh(int variant);
Mono Hit(int variant);
Mono Crit(int variant);
Mono Stun(int variant);
Mono Buy1(int variant);
Mono Buy2(int variant);
Mono Boost(int variant);
Mono Clock(int variant);
Mono Tutor(int variant);
Mono Intro1(int variant);
Mono EnemyDead(int variant);
Mono BossDead(int variant);
Mono Win(int variant);
Mono WinBoss(int variant);
Mono Lose(int variant);
Mono OpenChest(int variant);
Mono OpenChestFinal(int variant);

}  // namespace vx::sounds
