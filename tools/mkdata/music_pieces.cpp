// The music: every piece written note by note with its melody, bass, chords
// and drums, fitted to its moment in the game.
#include <stdexcept>

#include "tools/mkdata/music_score.h"
#include "tools/mkdata/sound_kit.h"

namespace mkdata::music {
namespace {

// General MIDI programs (0-based).
enum Program {
  // These are the numbers a MIDI program change carries. Printed charts count from 1, so kSawLead,
  // 81 here, is listed there as 82.
  kPiano = 0, kEPiano = 4, kCelesta = 8, kMusicBox = 10, kVibes = 11, kMarimba = 12, kAcousticBass = 32,
  kFingerBass = 33, kPickBass = 34, kFretless = 35, kSynthBass = 38, kOverdrive = 29, kDistortion = 30,
  kStrings = 48, kSlowStrings = 49, kTremoloStrings = 44, kChoir = 52, kTimpani = 47, kTrumpet = 56,
  kBrass = 61, kSynthBrass = 62, kFlute = 73, kSquareLead = 80, kSawLead = 81, kWarmPad = 89, kPolyPad = 90,
};

// One accompaniment voice within a section. The bass flag decides which fields count: when true,
// Section calls Bass with bass_style and transpose, and when false, Chords with chord_style and
// low_key. The style that is not used is written as {} in the tables below. Fields are filled by
// position, so a layer that sets transpose must also spell out low_key, as in {timp, true,
// BassStyle::Half, {}, 84, 55, 12}, where the 55 has no effect.
struct Layer {
  int track;
  bool bass;
  BassStyle bass_style;
  ChordStyle chord_style;
  int velocity;
  int low_key = 55;
  int transpose = 0;
};

// Two patterns of one bar each. Every string in the grooves below has 16 characters, one per
// sixteenth, so position 0 is beat 1, position 4 beat 2, position 8 beat 3 and position 12 beat 4.
// A new line needs the same 16 to stay in step with the others.
struct Groove {
  std::vector<DrumLine> bar, fill;
};

// Every track's volume is written at this share of its mix level, so even
// the fullest piece peaks well below full scale on a General MIDI renderer
// (about 4 dB down in volume; the mix within and between pieces stays).
constexpr int kMixHeadroomPercent = 80;

// Holds one piece while it is being written. Tracks are added first, Section calls then lay the
// music end to end from the cursor, and Finish turns it into file bytes. Between those steps, Hit
// and Drums can be called directly to put strokes on a track at a chosen tick.
class Arranger {
 public:
  // The name is also the stem of the file, bgm01 becoming bgm01.mid, and it opens the error
  // message that Section raises.
  Arranger(const char* name, int bpm) {
    piece.name = name;
    piece.bpm = bpm;
  }
  // Returns the index that Section and T expect. Each pitched track needs a channel of its own,
  // because in MIDI the program, volume and pan belong to the channel: two tracks on one channel
  // would override each other's settings.
  int Add(const char* name, int channel, int program, int volume, int pan, int reverb) {
    Track t;
    t.name = name;
    t.channel = channel;
    t.program = program;
    // Whole-number division rounds down: 92 becomes 7360 / 100 = 73, and 100 becomes 80.
    t.volume = volume * kMixHeadroomPercent / 100;
    t.pan = pan;
    t.reverb = reverb;
    piece.tracks.push_back(t);
    return static_cast<int>(piece.tracks.size()) - 1;
  }
  // The reference points into the vector of tracks, so a later Add can leave it dangling. Take it
  // once all tracks exist.
  Track& T(int i) { return piece.tracks[static_cast<size_t>(i)]; }

  // One section: the chords under every layer, the melody on the lead (it
  // must fill the chords exactly), drums for as many bars, a cymbal at the
  // start. Moves on by the chords' length.
  void Section(const std::string& prog, const std::vector<Layer>& layers, int lead, const std::string& melody,
               int drums, const Groove* groove, bool crash = true) {
    const std::vector<Chord> chords = Progression(prog);
    // Layers, melody and drums all start at the cursor, and end is where the next section will
    // begin. Four one-bar chords such as "Em Em C D" give at + 4 * kBar.
    int end = at;
    for (const Chord& c : chords) end += c.length;
    for (const Layer& l : layers) {
      if (l.bass) Bass(T(l.track), at, chords, l.bass_style, l.velocity, l.transpose);
      else Chords(T(l.track), at, chords, l.chord_style, l.velocity, l.low_key);
    }
    // A negative lead or an empty melody leaves the tune out, which is how the introductions run
    // on accompaniment alone.
    if (lead >= 0 && !melody.empty()) {
      const int m = Mml(T(lead), at, melody);
      // Mml returns the tick where the tune stops. A short tune would leave a hole before the next
      // section and a long one would run into it, so either stops the build and reports both
      // lengths.
      if (m != end)
        throw std::runtime_error(piece.name + ": melody of " + std::to_string(m - at) + " ticks over chords of " +
                                 std::to_string(end - at));
    }
    // Needs both a track and a groove. Passing nullptr silences the pattern and the opening cymbal
    // together, so an ending that wants a stroke has to place it by hand.
    if (drums >= 0 && groove != nullptr) {
      // Counts whole bars only: chords adding up to two and a half bars would get two bars of
      // drums.
      Drums(T(drums), at, (end - at) / kBar, groove->bar, groove->fill);
      if (crash) Hit(T(drums), at, kCrash, 110);
    }
    // Moved last, because everything above measures from the section's start.
    at = end;
  }

  // Has to be the last call, since the bytes are made here and notes added afterwards would not be
  // in them. tail_ticks makes the piece longer than its chords without adding notes.
  PieceFile Finish(int tail_ticks = 0) {
    piece.length = at + tail_ticks;
    return {piece.name + ".mid", WriteSmf(piece)};
  }

  Piece piece;
  // Tick where the next section starts. Once Section returns, this lies past the section just
  // written, so endings count back from it to find their first tick.
  int at = 0;
};

// The snare falls on beats 2 and 4. In the fill the hat stops after the first half and makes room
// for the snare and toms.
const Groove kRock{
    {{kKick, "x.....x.x......."}, {kSnare, "....x.......x..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}},
    {{kKick, "x.....x.x......."}, {kSnare, "....x...x.xoxxXx"}, {kHighTom, "..........x....."},
     {kMidTom, "............x..."}, {kClosedHat, "x.x.x.x........."}},
};
// The kick lands on all four beats and the open hat halfway between them, at positions 2, 6, 10
// and 14. The fill drops the open hat and lets a clap double the snare on beats 2 and 4.
const Groove kDance{
    {{kKick, "x...x...x...x..."}, {kSnare, "....x.......x..."}, {kClosedHat, "xoxoxoxoxoxoxoxo"},
     {kOpenHat, "..x...x...x...x."}},
    {{kKick, "x...x...x...x..."}, {kSnare, "....x...x.x.xxxx"}, {kClap, "....x.......x..."},
     {kClosedHat, "xoxoxoxo........"}},
};
// The kick runs in eighths through both patterns, so the pace holds while the fill's snare goes
// over to sixteenths on beats 3 and 4.
const Groove kFastRock{
    {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare, "....x.......x..."}, {kRide, "x.x.x.x.x.x.x.x."}},
    {{kKick, "x.x.x.x.x.x.x.x."}, {kSnare, "....x...xxxxXxXx"}, {kRide, "x.x.x.x........."}},
};
// A single snare stroke on beat 3 makes the bar feel half as fast as its tempo. The fill passes
// from the high tom at positions 10 and 12 to the low one at 12, 14 and 15.
const Groove kHalfTime{
    {{kKick, "x.........x....."}, {kSnare, "........x......."}, {kClosedHat, "x.x.x.x.x.x.x.x."},
     {kTambourine, "....o.......o..."}},
    {{kKick, "x.........x....."}, {kSnare, "........x......."}, {kHighTom, "..........x.x..."},
     {kLowTom, "............x.xX"}, {kClosedHat, "x.x.x.x.x......."}},
};
// The rim takes beats 2 and 4 in place of a snare. The snare enters only in the last beat of the
// fill, where the ride thins out for it.
const Groove kLight{
    {{kKick, "x.......x.o....."}, {kRim, "....o.......o..."}, {kRide, "x.o.x.oox.o.x.oo"},
     {kPedalHat, "....x.......x..."}},
    {{kKick, "x.......x.o....."}, {kRim, "....o.......o..."}, {kRide, "x.o.x.oox.o.x..."},
     {kSnare, "............o.oo"}},
};
// The toms replace the hat in the fill and go down in order: high for the first half, middle on
// beat 3, low on beat 4.
const Groove kBossBeat{
    {{kKick, "x.x...x.x.x...x."}, {kSnare, "....x.......x..."}, {kClosedHat, "x.x.x.x.x.x.x.x."}},
    {{kKick, "x.x...x.x.x.x.x."}, {kSnare, "....x.......x..."}, {kHighTom, "x.x.x.x........."},
     {kMidTom, "........x.x....."}, {kLowTom, "............x.xX"}},
};
// Extra snare strokes just before beat 3 and after beat 4 turn the plain backbeat into a march.
const Groove kMarch{
    {{kKick, "x...x...x...x..."}, {kSnare, "....x..o....x.oo"}, {kClosedHat, "x.x.x.x.x.x.x.x."}},
    {{kKick, "x...x...x...x..."}, {kSnare, "....x...xoxoxxXx"}, {kClosedHat, "x.x.x.x........."}},
};
// Bar and fill differ by one rim stroke, at position 14, so the fill hardly stands out.
const Groove kSoft{
    {{kKick, "x.......x.x....."}, {kRim, "....o.......o..."}, {kShaker, "xoxoxoxoxoxoxoxo"}},
    {{kKick, "x.......x.x....."}, {kRim, "....o.......o.o."}, {kShaker, "xoxoxoxoxoxoxoxo"}},
};

// ---- Stage 1: driving, E minor -------------------------------------------
PieceFile Stage1() {
  // Thirty-eight bars: an opening of four, then A A B A with eight each, and an ending of two. At
  // 140 beats a minute these 152 beats last about 65 seconds. Sections play in the order of the
  // calls, since each starts where the one before it stopped.
  Arranger a("bgm01", 140);
  const int lead = a.Add("Lead", 0, kSawLead, 92, 64, 40);
  const int gtr = a.Add("Guitar", 1, kDistortion, 72, 40, 30);
  const int bass = a.Add("Bass", 2, kPickBass, 100, 64, 10);
  const int str = a.Add("Strings", 3, kStrings, 58, 90, 60);
  // The lift's arpeggio on a short voice of its own: on the string ensemble
  // every eighth rang on for seconds.
  const int arp = a.Add("Arpeggio", 4, kSquareLead, 46, 90, 40);
  const int drm = a.Add("Drums", kDrumChannel, 0, 100, 64, 30);
  // One chord to a bar and eight bars to each part. A change in the number of chords here needs
  // the same change in the tune, or Section throws.
  const std::string A = "Em C D Em Em C D B", B = "Am D G Em C D B B";
  // Adjacent literals join into one string, so octave shifts carry on across the line break, and a
  // stray < or > moves everything after it by an octave. Each eight-bar tune sets o, l, q and v at
  // its start, which lets a repeat begin exactly as the first time.
  const std::string mA =
      "o5 l8 q7 v104 e4 g8 b8 > e4 d8 < b8 | > c4. < b8 a8 g8 e4 | f+4 a8 f+8 d4 f+8 a8 | g8 f+8 e2. |"
      " e4 g8 b8 > e4 f+8 g8 | e4 d8 c8 < g4 > c8 e8 | d4 c8 < b8 a4 > d8 c8 | < b2 f+4 a+4";
  const std::string mB =
      "o5 l8 q7 v108 a4 > c8 e8 a4 g8 e8 | f+4 d8 f+8 a4. f+8 | g2 d4 < b4 | > e4. d8 < b4 g4 |"
      " > c4 e8 g8 > c4 < b8 g8 | a4 f+8 d8 a4 > c8 < a8 | b2 f+4 d+4 | < b4 a+8 b8 > d+4 f+4";
  const std::vector<Layer> full = {{bass, true, BassStyle::Drive, {}, 100},
                                   {gtr, false, {}, ChordStyle::Power, 92},
                                   {str, false, {}, ChordStyle::Pad, 70, 60}};
  // Differs from full by swapping the strings for the arpeggio and striking the bass and guitar a
  // little harder. The two voices are therefore never heard in the same section.
  const std::vector<Layer> lift = {{bass, true, BassStyle::Drive, {}, 104},
                                   {gtr, false, {}, ChordStyle::Power, 96},
                                   {arp, false, {}, ChordStyle::Arp8, 74, 64}};
  a.Section("Em Em C D", {{bass, true, BassStyle::Drive, {}, 96}, {gtr, false, {}, ChordStyle::Power, 88}}, -1, "",
            drm, &kRock);
  // A is played twice in a row with the same tune, and only the layers change between the two.
  a.Section(A, full, lead, mA, drm, &kRock);
  a.Section(A, lift, lead, mA, drm, &kRock);
  a.Section(B, lift, lead, mB, drm, &kRock);
  a.Section(A, full, lead, mA, drm, &kRock);
  // The ending holds one chord for two bars. ^1 ties a second whole note to e1, and the eight
  // beats match "Em Em".
  a.Section("Em Em", {{bass, true, BassStyle::Pedal, {}, 100}, {gtr, false, {}, ChordStyle::Pad, 90},
                      {str, false, {}, ChordStyle::Pad, 70, 60}},
            lead, "o5 e1 ^1", drm, nullptr);
  // The cursor is already past the ending, so two bars back is its first tick, 36 * kBar. An
  // ending of another length needs another factor here.
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 120);
  Hit(a.T(drm), a.at - 2 * kBar, kKick, 120);
  return a.Finish();
}

// ---- Stage 2: funky, A minor ------------------------------------------------
PieceFile Stage2() {
  // Built to the same 38-bar plan as Stage1, but at 150 beats a minute, which takes just under 61
  // seconds.
  Arranger a("bgm02", 150);
  const int lead = a.Add("Lead", 0, kSquareLead, 88, 64, 45);
  const int brass = a.Add("Brass", 1, kSynthBrass, 74, 44, 40);
  const int bass = a.Add("Bass", 2, kSynthBass, 104, 64, 10);
  const int pad = a.Add("Pad", 3, kPolyPad, 60, 84, 70);
  const int drm = a.Add("Drums", kDrumChannel, 0, 100, 64, 30);
  // A ends on E, and the tune closes over it with g+, the chord's major third. That is the leading
  // note of A minor and pulls back towards Am.
  const std::string A = "Am Am F G Am Am F E", B = "Dm Dm Am Am F G E E";
  const std::string mA =
      "o5 l8 q6 v104 a4 > c4 < b8 a8 e4 | r8 e8 a8 b8 > c8 d8 e4 | f4 e8 d8 c4 < a4 | b4 > d4 < b8 g8 d4 |"
      " a4 > c4 < b8 a8 e4 | r8 e8 a8 > c8 e8 a8 g8 e8 | f4 a4 g8 f8 e8 d8 | e2 < g+4 b4";
  const std::string mB =
      "o5 l8 q7 v106 d4 f8 a8 > d4 c8 < a8 | f4. e8 d4 r4 | e4 a8 > c8 e4 d8 c8 | < a2. r4 |"
      " a4 > c8 f8 a4 g8 f8 | g4 d8 < b8 g4 b8 > d8 | e4 d8 < b8 g+4 b4 | > e2 r2";
  const std::vector<Layer> groove = {{bass, true, BassStyle::Funk, {}, 106},
                                     {brass, false, {}, ChordStyle::Offbeat, 84, 60},
                                     {pad, false, {}, ChordStyle::Pad, 64, 57}};
  // Bass and pad keep their styles from groove. The change is in the brass, which goes from
  // Offbeat to Stabs.
  const std::vector<Layer> hits = {{bass, true, BassStyle::Funk, {}, 108},
                                   {brass, false, {}, ChordStyle::Stabs, 92, 60},
                                   {pad, false, {}, ChordStyle::Pad, 66, 57}};
  // The brass is held back here and first enters together with the tune in A.
  a.Section("Am Am Am E", {{bass, true, BassStyle::Funk, {}, 100}, {pad, false, {}, ChordStyle::Pad, 60, 57}}, -1,
            "", drm, &kDance);
  a.Section(A, groove, lead, mA, drm, &kDance);
  a.Section(A, hits, lead, mA, drm, &kDance);
  a.Section(B, hits, lead, mB, drm, &kDance);
  a.Section(A, groove, lead, mA, drm, &kDance);
  // The rhythm layers give way to held ones: Pedal in the bass and Pad in the brass, under a tune
  // that is one tied note.
  a.Section("Am Am", {{bass, true, BassStyle::Pedal, {}, 100}, {brass, false, {}, ChordStyle::Pad, 90, 60},
                      {pad, false, {}, ChordStyle::Pad, 64, 57}},
            lead, "o5 a1 ^1", drm, nullptr);
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 120);
  Hit(a.T(drm), a.at - 2 * kBar, kKick, 120);
  return a.Finish();
}

// ---- Stage 3: the chase, C minor ------------------------------------------
PieceFile Stage3() {
  // Forty-six bars, because B comes round twice: opening, A A B A B, ending. At 160 beats a minute
  // the 184 beats last 69 seconds, so the faster tempo does not make it shorter than Stage1.
  Arranger a("bgm03", 160);
  const int lead = a.Add("Lead", 0, kSawLead, 94, 64, 40);
  const int gtr = a.Add("Guitar", 1, kDistortion, 70, 36, 30);
  const int bass = a.Add("Bass", 2, kPickBass, 102, 64, 10);
  // Sixteenths want a short voice: on the string ensemble each one rings on
  // for seconds after it ends.
  const int arp = a.Add("Arpeggio", 3, kSquareLead, 44, 92, 40);
  const int drm = a.Add("Drums", kDrumChannel, 0, 104, 64, 30);
  // Both parts end on G, whose major third is b. The tunes write b- wherever they stay in C minor
  // and a plain b over these closing bars.
  const std::string A = "Cm Cm Ab Bb Cm Cm Ab G", B = "Fm Fm Cm Cm Ab Bb G G";
  const std::string mA =
      "o5 l8 q7 v106 c8 d8 e-8 g8 > c4 < b-8 g8 | a-4 g8 f8 e-4 d4 | e-4 a-8 > c8 e-4 d8 c8 |"
      " d4 < b-8 f8 d4 f4 | c8 d8 e-8 g8 > c4 < b-8 g8 | > e-4 d8 c8 < b-8 g8 e-8 g8 | a-4 > c4 e-4 a-4 |"
      " g2 < b4 > d4";
  const std::string mB =
      "o5 l8 q7 v110 f4 a-8 > c8 f4 e-8 c8 | a-4. g8 f4 c4 | e-4 g8 e-8 c4 < g4 | > c2. r4 |"
      " c4 e-8 a-8 > c4 < b-8 a-8 | b-4 f8 d8 < b-4 > d8 f8 | g4 f8 d8 < b4 > d4 | g2 r2";
  // This one set serves every A and B, so the contrast between them comes from chords and tune
  // alone.
  const std::vector<Layer> run = {{bass, true, BassStyle::Gallop, {}, 102},
                                  {gtr, false, {}, ChordStyle::Power, 90},
                                  {arp, false, {}, ChordStyle::Arp16, 70, 60}};
  // The guitar is left out until the tune starts.
  a.Section("Cm Cm Cm G", {{bass, true, BassStyle::Gallop, {}, 98}, {arp, false, {}, ChordStyle::Arp16, 66, 60}}, -1,
            "", drm, &kFastRock);
  a.Section(A, run, lead, mA, drm, &kFastRock);
  a.Section(A, run, lead, mA, drm, &kFastRock);
  a.Section(B, run, lead, mB, drm, &kFastRock);
  a.Section(A, run, lead, mA, drm, &kFastRock);
  a.Section(B, run, lead, mB, drm, &kFastRock);
  // The arpeggio voice stops its sixteenths and holds the chord like the guitar, so no layer keeps
  // moving under the last note.
  a.Section("Cm Cm", {{bass, true, BassStyle::Pedal, {}, 100}, {gtr, false, {}, ChordStyle::Pad, 90},
                      {arp, false, {}, ChordStyle::Pad, 70, 60}},
            lead, "o5 c1 ^1", drm, nullptr);
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 120);
  Hit(a.T(drm), a.at - 2 * kBar, kKick, 120);
  return a.Finish();
}

// ---- Stage 4: dark and searching, D minor -----------------------------------
PieceFile Stage4() {
  // Thirty-eight bars in strict alternation, A B A B, between opening and ending. The 152 beats at
  // 132 a minute last about 69 seconds.
  Arranger a("bgm04", 132);
  const int lead = a.Add("Lead", 0, kSquareLead, 86, 64, 55);
  const int ep = a.Add("Keys", 1, kEPiano, 70, 40, 50);
  const int bass = a.Add("Bass", 2, kFingerBass, 100, 64, 10);
  const int choir = a.Add("Choir", 3, kChoir, 60, 88, 80);
  const int drm = a.Add("Drums", kDrumChannel, 0, 96, 64, 40);
  // Both parts come to rest on an A major chord, and its third, c+, is in the closing bars of both
  // tunes. It leads back to the Dm that opens A.
  const std::string A = "Dm Bb Gm A Dm Bb C A", B = "Gm Gm Dm Dm Bb C A A";
  const std::string mA =
      "o5 l8 q7 v100 d4 a4 g8 f8 e8 f8 | d4 f4 b-2 | g4. a8 b-4 > d4 | c+2 < a2 |"
      " d4 a4 > d8 c8 < a8 f8 | f4 b-4 > d4 f4 | e4 d8 c8 < g4 > c4 | c+2 e2";
  const std::string mB =
      "o5 l8 q7 v104 > d4 < b-8 g8 d4 g4 | b-4 a8 g8 a4 b-4 | a4 f8 d8 a4 > d4 | c4 < a4 f2 |"
      " f4 b-4 > d4 f4 | g4 e8 c8 g4 e4 | e4 c+8 < a8 e4 a4 | > c+2 r2";
  const std::vector<Layer> band = {{bass, true, BassStyle::RootFifth, {}, 100},
                                   {ep, false, {}, ChordStyle::Arp8, 76, 57},
                                   {choir, false, {}, ChordStyle::Pad, 66, 55}};
  // Starts thinner than the band: no keys yet, and the bass in Half style instead of RootFifth.
  a.Section("Dm Dm Bb A", {{bass, true, BassStyle::Half, {}, 96}, {choir, false, {}, ChordStyle::Pad, 62, 55}}, -1, "",
            drm, &kHalfTime);
  a.Section(A, band, lead, mA, drm, &kHalfTime);
  a.Section(B, band, lead, mB, drm, &kHalfTime);
  a.Section(A, band, lead, mA, drm, &kHalfTime);
  a.Section(B, band, lead, mB, drm, &kHalfTime);
  a.Section("Dm Dm", {{bass, true, BassStyle::Pedal, {}, 96}, {ep, false, {}, ChordStyle::Pad, 70, 57},
                      {choir, false, {}, ChordStyle::Pad, 66, 55}},
            lead, "o5 d1 ^1", drm, nullptr);
  // Only a cymbal marks this ending. The first three stages add a kick on the same tick.
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 110);
  return a.Finish();
}

// ---- Extra stage: heroic, B minor ----------------------------------------------
PieceFile Stage5() {
  // Follows Stage1's plan of 38 bars. At 146 beats a minute that is a little over 62 seconds.
  Arranger a("bgm05", 146);
  const int lead = a.Add("Lead", 0, kSawLead, 92, 64, 40);
  const int brass = a.Add("Brass", 1, kBrass, 74, 44, 50);
  const int bass = a.Add("Bass", 2, kPickBass, 100, 64, 10);
  const int gtr = a.Add("Guitar", 3, kOverdrive, 66, 86, 30);
  const int drm = a.Add("Drums", kDrumChannel, 0, 100, 64, 30);
  // Chord names and tunes spell their accidentals differently: F# and Bb in a progression, f+ and
  // b- in a melody. The last bar of A shows both, with f+, a+ and c+ spelling out the F# chord.
  const std::string A = "Bm G D A Bm G A F#", B = "G A Bm Bm G A F# F#";
  const std::string mA =
      "o5 l8 q7 v104 b4 > d8 f+8 b4 a8 f+8 | g4 d8 < b8 g4 b4 | a4 > d8 f+8 a4 f+4 | e4 c+8 < a8 e4 a4 |"
      " b4 > d8 f+8 b4 > d8 c+8 | < b4 g8 d8 < b4 > d4 | c+4 e4 a4 g4 | f+2 < a+4 > c+4";
  const std::string mB =
      "o5 l8 q7 v108 b4 > d4 g4 f+8 e8 | e4 c+8 < a8 > e4 c+4 | d4 f+8 b8 > d4 c+8 < b8 | f+2. r4 |"
      " g4 b8 g8 d4 g4 | a4 > c+8 < a8 e4 a4 | a+4 f+8 c+8 < a+4 > c+4 | f+2 r2";
  const std::vector<Layer> band = {{bass, true, BassStyle::Drive, {}, 100},
                                   {brass, false, {}, ChordStyle::Pad, 78, 58},
                                   {gtr, false, {}, ChordStyle::Power, 86}};
  // The brass waits for the tune, leaving bass, guitar and drums to open the piece.
  a.Section("Bm Bm G F#", {{bass, true, BassStyle::Drive, {}, 96}, {gtr, false, {}, ChordStyle::Power, 84}}, -1, "",
            drm, &kRock);
  a.Section(A, band, lead, mA, drm, &kRock);
  a.Section(A, band, lead, mA, drm, &kRock);
  a.Section(B, band, lead, mB, drm, &kRock);
  a.Section(A, band, lead, mA, drm, &kRock);
  a.Section("Bm Bm", {{bass, true, BassStyle::Pedal, {}, 100}, {brass, false, {}, ChordStyle::Pad, 84, 58},
                      {gtr, false, {}, ChordStyle::Pad, 84}},
            lead, "o5 b1 ^1", drm, nullptr);
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 120);
  return a.Finish();
}

// ---- Practice stage: calm, G major ------------------------------------------
PieceFile Practice() {
  // Thirty-six bars: two to open, A B A B, and two to close. The 144 beats at 100 a minute last
  // about 86 seconds.
  Arranger a("bgm_r", 100);
  const int lead = a.Add("Vibes", 0, kVibes, 96, 64, 60);
  const int ep = a.Add("Keys", 1, kEPiano, 70, 44, 50);
  const int bass = a.Add("Bass", 2, kAcousticBass, 96, 64, 20);
  const int drm = a.Add("Drums", kDrumChannel, 0, 80, 64, 40);
  // Seventh chords run through both parts until the last two bars of B, where plain G lets the
  // tune settle on g.
  const std::string A = "Gmaj7 Em7 Cmaj7 D7 Gmaj7 Em7 Am7 D7", B = "Cmaj7 D7 Bm7 Em7 Am7 D7 G G";
  const std::string mA =
      "o5 l8 q7 v96 b4 a8 b8 > d4 < b4 | g4 e8 g8 b2 | > c4 < b8 a8 g4 e4 | f+4 a8 > c8 < a2 |"
      " b4 a8 b8 > d4 g4 | f+4 e8 d8 < b2 | > c4 < a8 > c8 e4 d4 | c4 < a4 f+4 d4";
  const std::string mB =
      "o5 l8 q7 v98 e4 g8 b8 > e4 d4 | c4 < a8 f+8 a2 | f+4 a8 > d8 f+4 e4 | d4 < b4 g2 |"
      " a4 > c8 e8 g4 e4 | f+4 d8 < a8 > c4 < a4 | g2 b4 > d4 | < g2. r4";
  const std::vector<Layer> band = {{bass, true, BassStyle::Walk, {}, 92}, {ep, false, {}, ChordStyle::Offbeat, 68, 55}};
  a.Section("Gmaj7 D7", band, -1, "", drm, &kLight);
  a.Section(A, band, lead, mA, drm, &kLight);
  a.Section(B, band, lead, mB, drm, &kLight);
  // The second A repeats the tune over keys in Block style instead of Offbeat, with the bass
  // slightly louder. The B after it goes back to band.
  a.Section(A, {{bass, true, BassStyle::Walk, {}, 94}, {ep, false, {}, ChordStyle::Block, 64, 55}}, lead, mA, drm,
            &kLight);
  a.Section(B, band, lead, mB, drm, &kLight);
  // With nullptr for the groove and no Hit afterwards, the drum track is silent for these two
  // bars.
  a.Section("Gmaj7 Gmaj7", {{bass, true, BassStyle::Pedal, {}, 90}, {ep, false, {}, ChordStyle::Pad, 66, 55}}, lead,
            "o5 g1 ^1", drm, nullptr);
  return a.Finish();
}

// ---- The launcher: warm and inviting, F major -----------------------------------
PieceFile Launcher() {
  // Thirty-six bars, with two tunes taking turns over one progression. At 92 beats a minute the
  // 144 beats last about 94 seconds.
  Arranger a("init", 92);
  const int lead = a.Add("Flute", 0, kFlute, 90, 64, 60);
  const int ep = a.Add("Keys", 1, kEPiano, 74, 48, 55);
  const int bass = a.Add("Bass", 2, kFretless, 92, 64, 30);
  const int pad = a.Add("Pad", 3, kWarmPad, 56, 80, 80);
  const int drm = a.Add("Drums", kDrumChannel, 0, 70, 64, 50);
  // m1 and m2 both play over these eight chords, so a change here has to suit both tunes.
  const std::string P = "Fmaj7 Em7 Dm7 Cmaj7 Bbmaj7 Am7 Gm7 C7";
  const std::string m1 =
      "o5 l8 q7 v92 a4 g8 a8 > c4 < a4 | g4 e8 g8 b4 g4 | f4 d8 f8 a4 > c4 | < b2 g2 |"
      " a4 f8 a8 > d4 c4 | c4 < a8 > c8 e4 d4 | d4 < b-8 g8 f4 g4 | e2 g2";
  const std::string m2 =
      "o5 l8 q7 v96 > c4 < a8 > c8 f4 e4 | d4 < b8 > d8 g4 e4 | f4 d8 < a8 > d4 c4 | < b4 g4 e2 |"
      " f4 b-8 > d8 f4 d4 | e4 c8 < a8 > c4 e4 | d4 < b-4 g4 b-4 | > c2 < b-2";
  const std::vector<Layer> band = {{bass, true, BassStyle::Half, {}, 90},
                                   {ep, false, {}, ChordStyle::Arp8, 66, 53},
                                   {pad, false, {}, ChordStyle::Pad, 60, 57}};
  // Neither bass nor drums play yet: the bass has no layer, and the drum index is -1.
  a.Section("Fmaj7 C7", {{pad, false, {}, ChordStyle::Pad, 60, 57}, {ep, false, {}, ChordStyle::Arp8, 62, 53}}, -1, "",
            -1, nullptr);
  // The final false leaves out the cymbal that Section would otherwise strike at the start of
  // every eight bars.
  a.Section(P, band, lead, m1, drm, &kSoft, false);
  a.Section(P, band, lead, m2, drm, &kSoft, false);
  a.Section(P, band, lead, m1, drm, &kSoft, false);
  a.Section(P, band, lead, m2, drm, &kSoft, false);
  a.Section("Fmaj7 Fmaj7", {{bass, true, BassStyle::Pedal, {}, 88}, {pad, false, {}, ChordStyle::Pad, 62, 57},
                            {ep, false, {}, ChordStyle::Pad, 64, 53}},
            lead, "o5 a1 ^1", -1, nullptr);
  return a.Finish();
}

// ---- The title: a heroic call, D minor to D major --------------------------------
PieceFile Title() {
  // Thirty-eight bars: a call of four, A B A B, and an ending of two. At 124 beats a minute they
  // last about 74 seconds.
  Arranger a("title", 124);
  const int lead = a.Add("Trumpet", 0, kTrumpet, 96, 64, 55);
  const int brass = a.Add("Brass", 1, kBrass, 82, 44, 55);
  // Bowed tremolo held under the band: sixteenths struck on the ensemble patch
  // would leave a couple of hundred release tails sounding at once.
  const int str = a.Add("Strings", 2, kTremoloStrings, 60, 88, 70);
  const int bass = a.Add("Bass", 3, kFingerBass, 96, 64, 20);
  const int timp = a.Add("Timpani", 4, kTimpani, 90, 64, 50);
  const int drm = a.Add("Drums", kDrumChannel, 0, 92, 64, 40);
  const std::string A = "Dm Bb F C Dm Bb C A", B = "Bb C Dm Dm Bb C A A";
  const std::string mA =
      "o5 l8 q7 v104 d4 a4. g8 f8 e8 | d4 f4 b-4. a8 | a4 > c4 f4. e8 | e2 c4 < g4 |"
      " d4 a4. > c8 d8 e8 | f4 d4 < b-4 > d4 | e4 g4 e4 c4 | c+2 < a2";
  const std::string mB =
      "o5 l8 q7 v110 b-4 > d4 f4. e8 | e4 c4 g4. f8 | f4 d4 a2 | a4 g8 f8 e4 d4 |"
      " d4 < b-8 > d8 f4 b-4 | a4 g8 f8 e4 g4 | a2 e4 c+4 | e2 < a2";
  // The timpani run through Bass as a second bass line, with their own style and transpose, so
  // they follow the same chords as the bass guitar.
  const std::vector<Layer> band = {{bass, true, BassStyle::RootFifth, {}, 96},
                                   {brass, false, {}, ChordStyle::Stabs, 90, 55},
                                   {str, false, {}, ChordStyle::Pad, 64, 62},
                                   {timp, true, BassStyle::Half, {}, 84, 55, 12}};
  // The call to attention: brass and timpani on every chord.
  a.Section("Dm Dm Bb C", {{brass, false, {}, ChordStyle::Block, 96, 55}, {timp, true, BassStyle::RootFifth, {}, 96, 55, 12},
                           {str, false, {}, ChordStyle::Pad, 70, 62}},
            -1, "", drm, &kMarch);
  a.Section(A, band, lead, mA, drm, &kMarch);
  a.Section(B, band, lead, mB, drm, &kMarch);
  a.Section(A, band, lead, mA, drm, &kMarch);
  a.Section(B, band, lead, mB, drm, &kMarch);
  // The closing chord is D, not Dm. The tune holds only d, so the change to major is heard through
  // the chord layers alone, the brass and the strings.
  a.Section("D D", {{bass, true, BassStyle::Pedal, {}, 100}, {brass, false, {}, ChordStyle::Pad, 96, 55},
                    {str, false, {}, ChordStyle::Pad, 80, 62}, {timp, true, BassStyle::Pedal, {}, 100, 55, 12}},
            lead, "o6 d1 ^1", drm, nullptr);
  Hit(a.T(drm), a.at - 2 * kBar, kCrash, 124);
  return a.Finish();
}

// ---- The boss: menace, C minor with chromatic turns ----------------------------------
PieceFile Boss() {
  // Thirty-six bars, about 51 seconds at 168 beats a minute. It has an opening and A B A B but no
  // held ending.
  Arranger a("boss", 168);
  const int lead = a.Add("Brass lead", 0, kSynthBrass, 96, 64, 40);
  const int str = a.Add("Strings", 1, kTremoloStrings, 74, 40, 60);
  // The busiest piece: its low end sits a little lower than the others'.
  const int bass = a.Add("Bass", 2, kSynthBass, 98, 64, 10);
  const int gtr = a.Add("Guitar", 3, kDistortion, 70, 88, 30);
  const int timp = a.Add("Timpani", 4, kTimpani, 90, 64, 50);
  const int drm = a.Add("Drums", kDrumChannel, 0, 98, 64, 30);
  // Each chord lasts two bars, so the harmony moves slowly under a fast beat. B ends on G, which
  // leads back to the Cm at the head of A.
  const std::string A = "Cm Cm Db Db Cm Cm Bdim Bdim", B = "Ab Ab Db Db Fm Fm G G";
  const std::string mA =
      "o5 l8 q7 v108 c4 e-4 g4 f+4 | g2 r4 g8 a-8 | a-4 f4 d-4 f4 | a-2. g8 f8 |"
      " e-4 g4 > c4 < b4 | > c2. r4 | < b4 > d4 f4 a-4 | g2 f4 d4";
  const std::string mB =
      "o6 l8 q7 v112 e-4 c4 < a-4 > c4 | e-2 d-4 c4 | d-4 f4 a-4 f4 | d-2 r4 c4 |"
      " c4 < a-4 f4 a-4 | > c4 f4 e-4 c4 | d4 < b4 g4 b4 | > d2 f4 a-4";
  const std::vector<Layer> band = {{bass, true, BassStyle::Ostinato, {}, 108},
                                   {str, false, {}, ChordStyle::Pad, 76, 55},
                                   {gtr, false, {}, ChordStyle::Power, 88},
                                   {timp, true, BassStyle::Half, {}, 92, 55, 12}};
  // Bass, timpani and drums alone, four bars on one chord. Strings, guitar and lead all enter
  // together at A.
  a.Section("Cm Cm Cm Cm", {{bass, true, BassStyle::Ostinato, {}, 104}, {timp, true, BassStyle::Half, {}, 92, 55, 12}}, -1, "",
            drm, &kBossBeat);
  a.Section(A, band, lead, mA, drm, &kBossBeat);
  a.Section(B, band, lead, mB, drm, &kBossBeat);
  a.Section(A, band, lead, mA, drm, &kBossBeat);
  a.Section(B, band, lead, mB, drm, &kBossBeat);
  // Nothing follows the last B, so the piece stops on its G chord, with the tune rising through d,
  // f and a-.
  return a.Finish();
}

// ---- Game over: a short lament, A minor ------------------------------------------
PieceFile GameOver() {
  Arranger a("end", 80);
  const int lead = a.Add("Piano", 0, kPiano, 100, 64, 60);
  const int str = a.Add("Strings", 1, kSlowStrings, 84, 64, 80);
  const int bass = a.Add("Bass", 2, kFretless, 88, 64, 40);
  // A chord marked :2 lasts two beats, so the first four fill two bars and the plain Am fills the
  // third, matching the tune. The piano track gets two parts, the melody and a softer Pad from
  // low_key 48.
  a.Section("Am:2 F:2 Dm:2 E:2 Am", {{str, false, {}, ChordStyle::Pad, 80, 57}, {bass, true, BassStyle::Pedal, {}, 90},
                                      {lead, false, {}, ChordStyle::Pad, 70, 48}},
            lead, "o5 l8 q8 v100 e4. d8 c4 < a4 | f4 d4 b4 g+4 | a1", -1, nullptr);
  // The tempo falls from 80 to 66 at the third bar, just where the final a1 begins. It must be set
  // before Finish, which writes the piece out.
  a.piece.tempo_changes = {{2 * kBar, 66}};
  // Adds one quarter after the last bar. Eight beats at 80 take 6 seconds and the remaining five
  // at 66 about 4.5.
  return a.Finish(kPpq);
}

// ---- Stage clear: a fanfare, C major ---------------------------------------------
PieceFile StageClear() {
  Arranger a("clr", 132);
  const int lead = a.Add("Trumpet", 0, kTrumpet, 104, 64, 55);
  const int brass = a.Add("Brass", 1, kBrass, 90, 48, 55);
  const int str = a.Add("Strings", 2, kStrings, 76, 84, 70);
  const int bass = a.Add("Bass", 3, kFingerBass, 96, 64, 20);
  const int timp = a.Add("Timpani", 4, kTimpani, 96, 64, 50);
  const int drm = a.Add("Drums", kDrumChannel, 0, 96, 64, 40);
  // The ^4 ties a quarter to the c8 before it, holding that note for a beat and a half and
  // completing the first bar. F:2 and G:2 share the second. The drum index is -1 because the drum
  // part is written by hand below.
  a.Section("C F:2 G:2 C", {{brass, false, {}, ChordStyle::Block, 96, 55}, {str, false, {}, ChordStyle::Pad, 80, 60},
                            {bass, true, BassStyle::RootFifth, {}, 96}, {timp, true, BassStyle::RootFifth, {}, 100, 55, 12}},
            lead, "o5 l8 q7 v112 c8 e8 g8 > c8 ^4 < g8 > c8 | < a4 f8 a8 b4 > d4 | c1", -1, nullptr);
  // Taken after the last Add, so the reference stays valid for the calls below.
  Track& d = a.T(drm);
  // The ticks are absolute: the only section starts at 0, so the three bars begin at 0, kBar and 2
  // * kBar. The last stroke falls on the final C chord.
  Drums(d, 0, 1, {{kSnare, "x..x..x.x.x.xxxx"}, {kKick, "x...x...x...x..."}});
  Drums(d, kBar, 1, {{kSnare, "x.......xoxoxxXx"}, {kKick, "x.......x......."}});
  Hit(d, 2 * kBar, kCrash, 124);
  Hit(d, 2 * kBar, kKick, 124);
  return a.Finish(kPpq);
}

// ---- Name entry: light and friendly, C major ---------------------------------------
PieceFile NameEntry() {
  // Thirty-four bars: two to open, then A B A B. At 108 beats a minute the 136 beats last about 76
  // seconds.
  Arranger a("name", 108);
  const int lead = a.Add("Celesta", 0, kCelesta, 100, 64, 60);
  const int box = a.Add("Music box", 1, kMusicBox, 70, 40, 60);
  const int bass = a.Add("Bass", 2, kFingerBass, 90, 64, 20);
  const int pad = a.Add("Pad", 3, kWarmPad, 58, 88, 80);
  const int drm = a.Add("Drums", kDrumChannel, 0, 72, 64, 40);
  // A ends on G7, which leads on, while B closes with two bars of C under a tune that comes to
  // rest on c.
  const std::string A = "C Am F G C Am Dm7 G7", B = "F G Em Am Dm7 G7 C C";
  const std::string mA =
      "o5 l8 q7 v98 e4 g4 > c4 < g4 | a4 > c8 < a8 e2 | f4 a4 > c4 < a8 f8 | g2 b4 > d4 |"
      " e4 d8 c8 < g4 > c4 | e4 c8 < a8 > c4 e4 | f4 d4 c4 < a4 | b2 > d2";
  const std::string mB =
      "o6 l8 q7 v100 c4 < a8 > c8 f4 c4 | d4 < b8 > d8 g4 d4 | e4 < b8 > e8 g4 e4 | c2 < a2 |"
      " a4 f8 a8 > c4 < a4 | b4 g8 b8 > d4 f4 | e2 g2 | c1";
  const std::vector<Layer> band = {{bass, true, BassStyle::RootFifth, {}, 88},
                                   {box, false, {}, ChordStyle::Arp8, 64, 64},
                                   {pad, false, {}, ChordStyle::Pad, 60, 55}};
  // Music box and pad open alone. The tune, bass and drums all come in at A.
  a.Section("C G7", {{box, false, {}, ChordStyle::Arp8, 62, 64}, {pad, false, {}, ChordStyle::Pad, 58, 55}}, -1, "", -1,
            nullptr);
  a.Section(A, band, lead, mA, drm, &kSoft, false);
  a.Section(B, band, lead, mB, drm, &kSoft, false);
  a.Section(A, band, lead, mA, drm, &kSoft, false);
  a.Section(B, band, lead, mB, drm, &kSoft, false);
  // There is no held ending: the last B already closes on C.
  return a.Finish();
}

}  // namespace

// Each function builds its own Arranger, so the pieces share no state and their order here does
// not change their contents. A tune that does not fit its chords throws from Section, and then no
// list is returned at all.
std::vector<PieceFile> MakePieces() {
  return {Launcher(), Title(),    Practice(), Stage1(),   Stage2(),    Stage3(),
          Stage4(),   Stage5(),   GameOver(), StageClear(), Boss(),    NameEntry()};
}

}  // namespace mkdata::music
