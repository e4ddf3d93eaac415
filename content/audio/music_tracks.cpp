// A small composer: a chord loop, a pad, a bass, a melody drawn from the chord tones, soft
// arpeggios and a shaker, arranged into intro, verse, lift and outro.
#include "content/audio/music_tracks.h"

#include <array>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/score.h"

namespace content {

namespace {

using synth::Envelope;
using synth::Noise;
using synth::Score;
using synth::Voice;

// Chord tones as semitones above the key's root (the first is the chord's own root).
using Chord = std::vector<int>;

struct TrackStyle {
  const char* name;
  int root;    // MIDI note of the key's root, around the middle of the keyboard
  double bpm;
  int bars;    // 4/4 bars; the loop of chords repeats across them
  std::vector<Chord> chords;  // one per bar
  Voice lead;
  Envelope leadEnvelope;
  std::uint32_t seed;
};

const Voice kPad{{1, 0.4f, 0.18f}, 14, 0.2f, 4, 0, 0.4f};
const Voice kBass{{1, 0.35f, 0.1f}, 0, 0, 0, 0, 1};
const Voice kPluck{{1, 0.2f, 0.3f, 0.05f}, 0, 0, 0, 0, 5};

Envelope Make(double attack, double decay, double sustain, double hold, double release) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.sustain = sustain;
  e.hold = hold;
  e.release = release;
  return e;
}

const std::vector<TrackStyle>& Styles() {
  static const std::vector<TrackStyle> styles = {
      {"Morning Streets", 60, 84, 26,
       {{0, 4, 7, 11}, {-3, 0, 4, 7}, {-7, -3, 0, 4}, {-5, -1, 2, 5}},
       Voice{{1, 0.45f, 0.2f, 0.1f}, 0, 0, 0, 0, 2.5f},  // electric piano
       Make(0.005, 0.5, 0.15, 0.6, 0.4), 101},
      {"Green Avenues", 65, 92, 28,
       {{0, 4, 7, 14}, {-3, 0, 4, 9}, {-7, -3, 2, 5}, {-5, -1, 2, 7}},
       Voice{{1, 0.12f, 0.05f}, 3, 5, 8, -0.3f, 0},  // soft flute
       Make(0.05, 0.4, 0.7, 0.5, 0.25), 202},
      {"Quiet Harbour", 62, 76, 24,
       {{0, 4, 7, 11}, {-3, 0, 2, 7}, {-7, -3, 0, 4}, {-5, -1, 4, 7}},
       Voice{{1, 0.08f, 0.3f, 0.02f}, 0, 0, 0, 0, 5},  // marimba
       Make(0.003, 0.35, 0, 0.9, 0.3), 303},
  };
  return styles;
}

// Rhythms of one bar of melody, in beats; a negative length is a rest.
const std::array<std::vector<double>, 6> kRhythms = {{
    {1, 1, 2},
    {1.5, 0.5, 1, 1},
    {2, -1, 1},
    {0.5, 0.5, 1, 2},
    {1, 0.5, 0.5, 2},
    {3, -1},
}};

// The melody note nearest to `from` among the chord's tones in the lead's range, leaning to
// steps of a few semitones so the line sings rather than jumps.
int NextMelodyNote(const TrackStyle& s, const Chord& chord, int from, Noise& noise) {
  std::vector<int> options;
  for (int octave = -1; octave <= 2; ++octave)
    for (int tone : chord) {
      const int note = s.root + tone + 12 * octave;
      if (note >= s.root && note <= s.root + 19 && std::abs(note - from) <= 7) options.push_back(note);
    }
  if (options.empty()) return s.root + 7;
  return options[std::size_t(noise.Pick(int(options.size())))];
}

void AddBar(Score& b, const TrackStyle& s, int bar, Noise& noise, int& melodyNote) {
  const double beat = 60 / s.bpm, barLength = 4 * beat;
  const double at = 1.0 + bar * barLength;  // a second of quiet pad before the first bar
  const Chord& chord = s.chords[std::size_t(bar) % s.chords.size()];
  const bool intro = bar < 4, outro = bar >= s.bars - 2;
  const bool lift = bar >= s.bars / 2 && !outro;

  // Pad: the chord, slow attack, overlapping into the next bar.
  for (std::size_t i = 0; i < chord.size(); ++i)
    b.AddNote(at, s.root - 12 + chord[i], 0.07f, Make(0.7, 1.0, 0.85, barLength, 0.7), kPad,
              -0.5f + float(i) / float(chord.size()));

  // Bass: root on beat one, the fifth on beat three.
  const int bassRoot = s.root - 24 + (chord[0] + 12) % 12;
  b.AddNote(at, bassRoot, 0.28f, Make(0.01, 0.6, 0.4, beat * 1.8, 0.15), kBass);
  if (!outro) b.AddNote(at + 2 * beat, bassRoot + 7, 0.2f, Make(0.01, 0.6, 0.4, beat * 1.6, 0.15), kBass);

  // Melody from the verse on; the outro lets the last note ring.
  if (!intro && !outro) {
    const auto& rhythm = kRhythms[std::size_t(noise.Pick(int(kRhythms.size())))];
    double t = at;
    for (double length : rhythm) {
      if (length > 0) {
        melodyNote = NextMelodyNote(s, chord, melodyNote, noise);
        Envelope e = s.leadEnvelope;
        e.hold = std::min(e.hold, length * beat * 0.9);
        b.AddNote(t, melodyNote, 0.22f, e, s.lead, 0.15f);
      }
      t += std::abs(length) * beat;
    }
  }

  // Lift: eighth-note arpeggios and a quiet shaker.
  if (lift || outro) {
    for (int i = 0; i < 8; ++i) {
      const int tone = chord[std::size_t(i) % chord.size()] + (i >= 4 ? 12 : 0);
      b.AddNote(at + i * beat / 2, s.root + tone, outro ? 0.05f : 0.08f, Make(0.002, 0.18, 0, 0.3, 0.1),
                kPluck, i % 2 ? 0.45f : -0.45f);
    }
  }
  if (lift) {
    for (int i = 0; i < 8; ++i)
      b.AddNoise(at + i * beat / 2, 5000, 11000, i % 2 ? 0.05f : 0.09f,
                 Make(0.004, 0.03, 0, 0.05, 0.02), noise, 0.3f);
  }
}

}  // namespace

int MusicTrackCount() { return int(Styles().size()); }

engine::AudioClipPtr MakeMusicTrack(int index) {
  assert(index >= 0 && index < MusicTrackCount());
  const TrackStyle& s = Styles()[std::size_t(index)];
  const double seconds = 1.0 + s.bars * 4 * 60 / s.bpm + 3.0;  // the last chord rings out
  auto b = std::make_shared<Score>(seconds);
  Noise noise(s.seed);
  int melodyNote = s.root + 7;
  for (int bar = 0; bar < s.bars; ++bar) AddBar(*b, s, bar, noise, melodyNote);
  // The final chord, held under the fade.
  const Chord& home = s.chords[0];
  for (int tone : home)
    b->AddNote(1.0 + s.bars * 4 * 60 / s.bpm, s.root - 12 + tone, 0.06f,
               Make(0.5, 1, 0.8, 1.5, 0.6), kPad);
  b->SetReverb(0.35f, 0.09f, 0.75f);
  b->SetFade(1.0, 3.0);
  return synth::ToStreamedClip(std::move(b), s.name, 0.7f);
}

}  // namespace content
