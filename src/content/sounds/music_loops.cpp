/*
 * Composes two songs as plain data: tracks of notes placed in beats, with no sound made here. Each
 * song starts from a table of eight chords, from which the pad, bass and chord patterns are
 * derived bar by bar. The melodies are written out at absolute beats and the drums are mostly
 * repeated by Every, so changing a chord does not move the tune with it. Bars are taken as 4 beats
 * throughout, which must agree with the song's beatsPerBar, and the table's length must agree with
 * its bars.
 */
#include "content/sounds/music_loops.h"

#include <array>

namespace vx::sounds {
namespace {

// All values are midi note numbers. The tones need not begin on the root: F has root 41 but tones
// 57, 60, 65, which keeps it close to the chords around it.
struct Chord {
  double root;                  // the bass note
  std::array<double, 3> tones;  // the triad, around middle C
};

// Each bar of a progression: its chord's triad held on the pad.
Track PadTrack(const std::vector<Chord>& bars, float gain) {
  Track pad{.instrument = Instrument::Pad, .gain = gain, .pan = 0, .send = 0.1f};
  // Each tone fills its whole bar, the third bar starting at beat 8. The pad's release then
  // overlaps the slow attack of the next chord, so the harmony never drops out.
  for (std::size_t bar = 0; bar < bars.size(); ++bar)
    for (const double tone : bars[bar].tones) pad.notes.push_back({4.0 * double(bar), 4, tone, 1});
  return pad;
}

// A drum hit on every given beat of every bar.
void Every(Track& track, int bars, std::initializer_list<double> beats, float velocity) {
  // Appends without clearing, so calls can be stacked on one track. Beats 0 and 2 over 8 bars give
  // 16 hits at 0, 2, 4 and so on up to 30. The length 0.25 and pitch 60 are fillers that the drums
  // used with it ignore.
  for (int bar = 0; bar < bars; ++bar)
    for (const double beat : beats) track.notes.push_back({4.0 * bar + beat, 0.25, 60, velocity});
}

}  // namespace

Song FieldSong() {
  // C, A minor, F and G, twice over.
  const std::vector<Chord> bars = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
                                   {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
  // At 100 bpm a beat is 28800 whole frames, and the echo of 0.75 beats comes back after 0.45 s,
  // between the eighths.
  Song song{.bpm = 100, .bars = 8, .echoBeats = 0.75, .echoFeedback = 0.35f, .echoLevel = 0.3f};
  song.tracks.push_back(PadTrack(bars, 0.3f));

  Track bass{.instrument = Instrument::Bass, .gain = 0.8f};
  Track pluck{.instrument = Instrument::Pluck, .gain = 0.4f, .pan = 0.25f, .send = 0.35f};
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    const double at = 4.0 * double(bar);
    const Chord& chord = bars[bar];
    // The four notes cover 3.75 of the 4 beats, leaving a short breath before the next bar. The
    // last one is a fifth above the root, 55 over 48 in the first bar.
    bass.notes.push_back({at, 1.5, chord.root, 1});
    bass.notes.push_back({at + 1.5, 0.5, chord.root, 0.6f});
    bass.notes.push_back({at + 2, 1, chord.root, 0.9f});
    bass.notes.push_back({at + 3, 0.75, chord.root + 7, 0.7f});
    // Up and down the chord over two octaves, in eighths.
    const std::array<double, 8> arpeggio = {chord.tones[0], chord.tones[1], chord.tones[2],      chord.tones[0] + 12,
                                            chord.tones[2], chord.tones[1], chord.tones[0] + 12, chord.tones[1]};
    // The first bar plays 72, 76, 79, 84, 79, 76, 84, 76, with the notes on the beat louder than
    // those between.
    for (int i = 0; i < 8; ++i)
      pluck.notes.push_back({at + 0.5 * i, 0.5, arpeggio[std::size_t(i)] + 12, i % 2 ? 0.75f : 1});
  }
  // push_back copies the track, so its notes must be complete by now; the same goes for the other
  // tracks.
  song.tracks.push_back(bass);
  song.tracks.push_back(pluck);

  // The tune answers in the second half, on the pentatonic scale.
  Track lead{.instrument = Instrument::Lead, .gain = 0.5f, .pan = -0.15f, .send = 0.4f};
  // Starts at beat 16, leaving the first four bars to the pluck. The last note ends on beat 32,
  // the loop's end, so its release and echoes sound over the start.
  lead.notes = {{16, 1, 76, 1},      {17, 0.5, 79, 0.9f},   {17.5, 0.5, 81, 0.9f}, {18, 2, 79, 1},
                {20, 1, 76, 1},      {21, 1, 72, 0.9f},     {22, 2, 69, 1},        {24, 1, 72, 1},
                {25, 0.5, 74, 0.9f}, {25.5, 0.5, 76, 0.9f}, {26, 1.5, 81, 1},      {27.5, 0.5, 79, 0.8f},
                {28, 1.5, 74, 1},    {29.5, 0.5, 76, 0.9f}, {30, 1, 74, 1},        {31, 1, 67, 0.8f}};
  song.tracks.push_back(lead);

  Track kick{.instrument = Instrument::Kick, .gain = 0.75f};
  Every(kick, 8, {0, 2}, 1);
  // Extra kicks half a beat after the third beat of bars 4 and 8, closing each half. They may
  // follow later hits in the list because RenderLoop places notes by beat, not by list order.
  kick.notes.push_back({14.5, 0.25, 60, 0.7f});
  kick.notes.push_back({30.5, 0.25, 60, 0.7f});
  Track snare{.instrument = Instrument::Snare, .gain = 0.3f, .pan = 0.1f, .send = 0.1f};
  Every(snare, 8, {1, 3}, 1);
  Track hat{.instrument = Instrument::Hat, .gain = 0.15f, .pan = 0.3f};
  Every(hat, 8, {0, 1, 2, 3}, 0.6f);
  // A second pass on the same track fills in the off-beats, louder than the beats.
  Every(hat, 8, {0.5, 1.5, 2.5, 3.5}, 1);
  song.tracks.push_back(kick);
  song.tracks.push_back(snare);
  song.tracks.push_back(hat);
  return song;
}

Song BossSong() {
  // The last bar is E major instead of G: its G sharp, also in the tune at beat 30, pulls back to
  // the A minor of the first bar.
  const std::vector<Chord> bars = {{45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {43, {55, 59, 62}},
                                   {45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {40, {52, 56, 59}}};
  Song song{.bpm = 150, .bars = 8, .echoBeats = 0.75, .echoFeedback = 0.25f, .echoLevel = 0.2f};
  song.tracks.push_back(PadTrack(bars, 0.22f));

  Track bass{.instrument = Instrument::DriveBass, .gain = 0.7f};
  Track stab{.instrument = Instrument::Stab, .gain = 0.35f, .pan = -0.2f, .send = 0.2f};
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    const double at = 4.0 * double(bar);
    const double root = bars[bar].root;
    static constexpr std::array<double, 8> kOffsets = {0, 0, 12, 0, 0, 12, 0, 7};
    // Over root 45 the bar runs 45, 45, 57, 45, 45, 57, 45, 52. Holding 0.45 of each half beat
    // keeps the repeated notes distinct.
    for (int i = 0; i < 8; ++i)
      bass.notes.push_back({at + 0.5 * i, 0.45, root + kOffsets[std::size_t(i)], i % 2 ? 0.7f : 1});
    // One note per hit is enough, since the Stab instrument adds the fifth and octave itself. The
    // hit on the first beat is the strongest.
    for (const double beat : {0.0, 0.75, 1.5, 3.0})
      stab.notes.push_back({at + beat, 0.3, root + 12, beat == 0 ? 1 : 0.75f});
  }
  song.tracks.push_back(bass);
  song.tracks.push_back(stab);

  Track lead{.instrument = Instrument::DarkLead, .gain = 0.35f, .pan = 0.1f, .send = 0.3f};
  lead.notes = {{0, 1.5, 69, 1},   {1.5, 0.5, 72, 0.9f}, {2, 1, 76, 1},         {3, 1, 74, 0.9f},
                {4, 1.5, 72, 1},   {5.5, 0.5, 71, 0.9f}, {6, 2, 69, 1},         {8, 1, 72, 1},
                {9, 1, 77, 1},     {10, 1.5, 76, 1},     {11.5, 0.5, 74, 0.9f}, {12, 1, 74, 1},
                {13, 1, 71, 0.9f}, {14, 2, 67, 1},       {16, 1.5, 69, 1},      {17.5, 0.5, 72, 0.9f},
                {18, 1, 76, 1},    {19, 1, 79, 1},       {20, 1.5, 81, 1},      {21.5, 0.5, 79, 0.9f},
                {22, 2, 76, 1},    {24, 1, 77, 1},       {25, 1, 76, 0.9f},     {26, 1, 74, 0.9f},
                {27, 1, 72, 0.9f}, {28, 2, 71, 1},       {30, 1, 68, 1},        {31, 1, 64, 1}};
  song.tracks.push_back(lead);

  Track kick{.instrument = Instrument::Kick, .gain = 0.8f};
  Every(kick, 8, {0, 1, 2, 3}, 1);
  Track snare{.instrument = Instrument::Snare, .gain = 0.4f, .pan = 0.1f, .send = 0.1f};
  Every(snare, 8, {1, 3}, 1);
  Track hat{.instrument = Instrument::Hat, .gain = 0.2f, .pan = 0.3f};
  Every(hat, 8, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 0.8f);
  Track openHat{.instrument = Instrument::OpenHat, .gain = 0.12f, .pan = -0.3f};
  // Falls together with the closed hat on these beats, but on the opposite side.
  Every(openHat, 8, {1.5, 3.5}, 1);
  // A tom run down into the loop's start.
  Track tom{.instrument = Instrument::Tom, .gain = 0.5f, .pan = -0.1f};
  // A tom lasts 0.4 s whatever its length here, while half a beat at 150 bpm is 0.2 s, so the last
  // hit rings about 0.2 s into the next pass.
  tom.notes = {{30, 0.5, 50, 1}, {30.5, 0.5, 47, 1}, {31, 0.5, 43, 1}, {31.5, 0.5, 40, 1}};
  for (Track* track : {&kick, &snare, &hat, &openHat, &tom}) song.tracks.push_back(*track);
  return song;
}

}  // namespace vx::sounds
