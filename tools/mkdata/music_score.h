// Writing music note by note: tracks of notes, melodies in a compact
// macro notation, chord progressions turned into bass, chords and drums,
// and the standard MIDI file they become.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mkdata::music {

constexpr int kPpq = 480;           // ticks per quarter note
constexpr int kBar = 4 * kPpq;      // every piece is in four
constexpr int kDrumChannel = 9;

struct Note {
  int tick, length, key, velocity;
};

struct Track {
  std::string name;
  int channel = 0;
  int program = 0;    // General MIDI, 0-based
  int volume = 100;   // controller 7
  int pan = 64;       // controller 10
  int reverb = 40;    // controller 91
  std::vector<Note> notes;
};

struct Piece {
  std::string name;
  int bpm = 120;
  std::vector<Track> tracks;
  int length = 0;  // ticks; the file ends here
  // Tempo changes after the start: (tick, bpm).
  std::vector<std::pair<int, int>> tempo_changes;
};

std::vector<uint8_t> WriteSmf(const Piece& piece);

// A melody in macro notation, placed from tick `at`; returns the tick after
// it. Notes c d e f g a b with + or # (sharp) and - (flat), a length (1 2 4
// 8 16 32, dots lengthen), r a rest, ^len ties onto the last note, o4 an
// octave (o4 c is middle C), > and < an octave up and down, l8 the default
// length, v100 the loudness, q7 the part of each length sounded (of 8),
// [ ... ]2 a repeat, | and blanks are ignored.
int Mml(Track& t, int at, const std::string& text);

// A chord of a progression: its root (pitch class) and its tones above it.
struct Chord {
  int root = 0;
  std::vector<int> tones;  // semitones above the root, 0 first
  int length = kBar;
};
// "Em C D B7" one chord a bar; "Em:2" two beats.
std::vector<Chord> Progression(const std::string& text);

enum class BassStyle { Drive, RootFifth, Funk, Gallop, Ostinato, Walk, Pedal, Half };
enum class ChordStyle { Pad, Stabs, Power, Arp8, Arp16, Block, Offbeat };

// Each returns the tick after the last chord.
// transpose moves the line by semitones (timpani sit an octave above a bass).
int Bass(Track& t, int at, const std::vector<Chord>& chords, BassStyle style, int velocity, int transpose = 0);
int Chords(Track& t, int at, const std::vector<Chord>& chords, ChordStyle style, int velocity, int low_key = 55);

// A drum kit part: per instrument a 16-step bar ("x" hit, "o" soft, "X"
// accent, "." rest), repeated for `bars`; fill replaces the last bar.
struct DrumLine {
  int key;
  std::string steps;
};
int Drums(Track& t, int at, int bars, const std::vector<DrumLine>& groove, const std::vector<DrumLine>& fill = {});
// A cymbal (or any single drum) at a tick.
void Hit(Track& t, int at, int key, int velocity);

// General MIDI drum keys used here.
constexpr int kKick = 36, kRim = 37, kSnare = 38, kClap = 39, kClosedHat = 42, kPedalHat = 44, kOpenHat = 46,
              kLowTom = 45, kMidTom = 47, kHighTom = 50, kCrash = 49, kRide = 51, kTambourine = 54, kShaker = 70;

}  // namespace mkdata::music
