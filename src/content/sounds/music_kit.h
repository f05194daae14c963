// The music kit: a song is a tempo, a number of bars and tracks of notes for a few synthesised
// instruments (pad, basses, pluck, leads, stab, drums), with a ping-pong echo on a send. A song
// renders to one stereo loop of exactly its bars: everything that rings on past the end (releases,
// echoes) is folded back onto the start, so the loop plays on without a seam.
#pragma once

#include <vector>

#include "content/sounds/synth.h"

namespace vx::sounds {

enum class Instrument { Pad, Bass, DriveBass, Pluck, Lead, DarkLead, Stab, Kick, Snare, Hat, OpenHat, Tom };

struct Note {
  double beat = 0;   // from the loop's start
  double beats = 1;  // held for
  double midi = 60;  // pitch (drums other than the tom ignore it)
  float velocity = 1;
};

struct Track {
  Instrument instrument = Instrument::Pluck;
  float gain = 1;
  float pan = 0;   // -1 left .. 1 right
  float send = 0;  // to the echo
  std::vector<Note> notes{};
};

struct Song {
  int bpm = 120;  // 48000 × 60 / bpm must be whole frames
  int bars = 8;
  int beatsPerBar = 4;
  double echoBeats = 0.75;
  float echoFeedback = 0.3f;
  float echoLevel = 0.25f;
  std::vector<Track> tracks{};
};

// Frames per beat and the loop's length in frames.
int BeatFrames(const Song& song);
int LoopFrames(const Song& song);
// One note of an instrument, held for seconds, with its own release after that.
synth::Mono PlayNote(Instrument instrument, double midi, double seconds);
synth::Stereo RenderLoop(const Song& song);

}  // namespace vx::sounds
