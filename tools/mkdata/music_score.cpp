/*
 * Builds music as lists of notes and writes them out as a standard MIDI file. Mml, Bass, Chords
 * and Drums append notes to a Track from a given tick and return the tick where their part ends,
 * so sections are chained by passing that result on as the next start. Progression turns chord
 * text into the Chord list that Bass and Chords both read, which keeps the two in step. Note times
 * stay absolute until WriteSmf, where notes are cut to the piece's length, keys and velocities are
 * clamped, and TrackChunk sorts the events and converts them to delta times.
 */
#include "tools/mkdata/music_score.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace mkdata::music {

// ---- The file ------------------------------------------------------------

namespace {

// An event waiting to be sorted. Its tick is absolute and its bytes carry no delta time, which
// TrackChunk adds once the order is known.
struct RawEvent {
  int tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<uint8_t> bytes;
};

// Splits v into 7-bit groups, lowest first, then emits them highest first with the top bit set on
// every byte but the last. 480 becomes 83 60. Zero still gives one byte, and five bytes are enough
// for 32 bits.
void VarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[5];
  int n = 0;
  do {
    b[n++] = v & 0x7F;
    v >>= 7;
  } while (v != 0);
  while (n > 1) out.push_back(b[--n] | 0x80);
  out.push_back(b[0]);
}

void Meta(std::vector<RawEvent>& ev, int tick, uint8_t type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b = {0xFF, type};
  VarLen(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  ev.push_back({tick, 0, b});
}

std::vector<uint8_t> TrackChunk(std::vector<RawEvent> ev, int end) {
  // Note-offs sort before note-ons, so a key struck again on the tick where it ends is released
  // first and the new note is not cut off. The sort must be stable to keep set-up events in the
  // order they were added.
  std::stable_sort(ev.begin(), ev.end(), [](const RawEvent& a, const RawEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int last = 0;
  for (const RawEvent& e : ev) {
    VarLen(body, static_cast<uint32_t>(e.tick - last));
    last = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end mark waits until the piece's full length: a last event at 1800 in a piece of 1920
  // gives a delta of 120. An event beyond the end gives 0, as a negative difference would turn
  // into a huge unsigned one.
  VarLen(body, static_cast<uint32_t>(std::max(0, end - last)));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
  // The chunk length counts the events and the end mark but not the eight header bytes, so it is
  // known only now. It is stored high byte first.
  const uint32_t n = static_cast<uint32_t>(body.size());
  chunk.insert(chunk.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Tempo(int bpm) {
  // Microseconds per quarter note: 120 bpm gives 500000, stored as 07 A1 20. bpm must be at least
  // 4 for the result to fit in three bytes, and 0 would divide by zero.
  const uint32_t us = 60000000u / static_cast<uint32_t>(bpm);
  return {uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)};
}

}  // namespace

std::vector<uint8_t> WriteSmf(const Piece& piece) {
  // One more than the piece's own tracks, for the conductor track that carries the name, metre and
  // tempo.
  const uint16_t tracks = static_cast<uint16_t>(piece.tracks.size() + 1);
  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, uint8_t(tracks >> 8), uint8_t(tracks),
                              uint8_t(kPpq >> 8), uint8_t(kPpq & 0xFF)};
  std::vector<RawEvent> conductor;
  Meta(conductor, 0, 0x03, Text(piece.name));
  // Four-four time: the denominator is stored as a power of two, so 2 means quarter notes.
  Meta(conductor, 0, 0x58, {4, 2, 24, 8});
  Meta(conductor, 0, 0x51, Tempo(piece.bpm));
  for (auto [tick, bpm] : piece.tempo_changes) Meta(conductor, tick, 0x51, Tempo(bpm));
  auto c = TrackChunk(conductor, piece.length);
  out.insert(out.end(), c.begin(), c.end());
  for (const Track& t : piece.tracks) {
    std::vector<RawEvent> ev;
    const uint8_t ch = static_cast<uint8_t>(t.channel);
    Meta(ev, 0, 0x03, Text(t.name));
    if (t.channel != kDrumChannel) ev.push_back({0, 0, {uint8_t(0xC0 | ch), uint8_t(t.program)}});
    ev.push_back({0, 0, {uint8_t(0xB0 | ch), 7, uint8_t(t.volume)}});
    ev.push_back({0, 0, {uint8_t(0xB0 | ch), 10, uint8_t(t.pan)}});
    ev.push_back({0, 0, {uint8_t(0xB0 | ch), 91, uint8_t(t.reverb)}});
    for (const Note& n : t.notes) {
      // Notes that start at or after the end are dropped, and the next line shortens those that
      // run over it. In a piece of 1920, a note at 1800 of length 240 ends at 1920.
      if (n.tick >= piece.length || n.length <= 0) continue;
      const int end = std::min(n.tick + n.length, piece.length);
      const uint8_t key = static_cast<uint8_t>(std::clamp(n.key, 0, 127));
      // Velocity stays at 1 or more because MIDI reads a note-on with velocity 0 as a note-off.
      ev.push_back({n.tick, 2, {uint8_t(0x90 | ch), key, uint8_t(std::clamp(n.velocity, 1, 127))}});
      ev.push_back({end, 1, {uint8_t(0x80 | ch), key, 0}});
    }
    auto chunk = TrackChunk(std::move(ev), piece.length);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

// ---- Melodies ------------------------------------------------------------

namespace {

// Writes out every [ ... ]n repeat.
std::string ExpandRepeats(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '[') {
      out += s[i];
      continue;
    }
    int depth = 1;
    size_t j = i + 1;
    // Finds the matching bracket by depth and stops one past it, hence the 2 taken off below. For
    // "[ab]2", j stops at 4 and the inner text is "ab"; nested repeats are expanded by the
    // recursive call.
    for (; j < s.size() && depth > 0; ++j) depth += s[j] == '[' ? 1 : s[j] == ']' ? -1 : 0;
    if (depth != 0) throw std::runtime_error("unbalanced repeat in a melody");
    const std::string inner = ExpandRepeats(s.substr(i + 1, j - i - 2));
    int count = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) count = count * 10 + (s[j++] - '0');
    // A missing or zero count plays the passage once. Repeats are plain text, so octave shifts
    // inside add up: "[c>]2" becomes "c>c>", and the second c is an octave higher.
    for (int k = 0; k < std::max(count, 1); ++k) out += inner;
    i = j - 1;
  }
  return out;
}

// A cursor over the melody text that Mml also moves directly. It holds only a reference, so the
// string must outlive it.
struct MmlReader {
  const std::string& s;
  size_t i = 0;
  bool Digit() const { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); }
  int Number(int fallback) {
    if (!Digit()) return fallback;
    int v = 0;
    while (Digit()) v = v * 10 + (s[i++] - '0');
    return v;
  }
  // A length: a note value and dots; fallback when none is written.
  int Length(int fallback) {
    int len = fallback;
    if (Digit()) {
      const int n = Number(4);
      // The value must divide the bar of 1920 ticks exactly: 12 gives triplet eighths of 160,
      // while 7 throws.
      if (n <= 0 || kBar % n != 0) throw std::runtime_error("bad note length in a melody");
      len = kBar / n;
    }
    // Each dot adds half of what was added before: a quarter of 480 becomes 720 with one dot and
    // 840 with two. A dot with no number extends the fallback length.
    int add = len / 2;
    while (i < s.size() && s[i] == '.') {
      len += add;
      add /= 2;
      ++i;
    }
    return len;
  }
};

}  // namespace

int Mml(Track& t, int at, const std::string& text) {
  const std::string s = ExpandRepeats(text);
  MmlReader r{s};
  int octave = 4, length = kPpq, velocity = 100, gate = 7;
  int tick = at;
  int last = -1;        // index of the last note, for ties
  int last_nominal = 0;  // its written length
  static const int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  while (r.i < s.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[r.i++])));
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') continue;
    switch (c) {
      case 'o': octave = r.Number(4); break;
      case '>': ++octave; break;
      case '<': --octave; break;
      case 'l': length = r.Length(length); break;
      case 'v': velocity = r.Number(100); break;
      case 'q': gate = std::clamp(r.Number(7), 1, 8); break;
      case 'r': {
        tick += r.Length(length);
        last = -1;
        break;
      }
      case '^': {
        const int len = r.Length(length);
        // The sounding length is worked out again from the whole written length, so the gate
        // applies once across the tie: c4^8 at q7 sounds for 720 * 7 / 8 = 630 ticks. After a
        // rest, or before any note, a tie only moves time on.
        if (last >= 0) {
          last_nominal += len;
          t.notes[static_cast<size_t>(last)].length = last_nominal * gate / 8;
        }
        tick += len;
        break;
      }
      default: {
        if (c < 'a' || c > 'g') throw std::runtime_error(std::string("unknown melody sign ") + c);
        // Octaves change at c, so o4 c is 60 and o4 a is 69. Sharps and flats are read next,
        // before the length, and may be stacked.
        int key = (octave + 1) * 12 + kPitch[c - 'a'];
        while (r.i < s.size() && (s[r.i] == '+' || s[r.i] == '#' || s[r.i] == '-')) key += s[r.i++] == '-' ? -1 : 1;
        const int len = r.Length(length);
        t.notes.push_back({tick, len * gate / 8, key, velocity});
        last = static_cast<int>(t.notes.size()) - 1;
        last_nominal = len;
        tick += len;
      }
    }
  }
  return tick;
}

// ---- Harmony ---------------------------------------------------------------

std::vector<Chord> Progression(const std::string& text) {
  std::vector<Chord> out;
  size_t i = 0;
  static const int kRoot[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
    if (i >= text.size()) break;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '|') ++j;
    std::string tok = text.substr(i, j - i);
    i = j;
    Chord c;
    const size_t colon = tok.find(':');
    if (colon != std::string::npos) {
      // The number counts quarter notes, so "Em:2" lasts 960 ticks. Without a colon the chord
      // keeps its default of one bar.
      c.length = std::stoi(tok.substr(colon + 1)) * kPpq;
      tok = tok.substr(0, colon);
    }
    if (tok.empty() || tok[0] < 'A' || tok[0] > 'G') throw std::runtime_error("bad chord " + tok);
    c.root = kRoot[tok[0] - 'A'];
    size_t k = 1;
    // A flat adds 11 rather than taking 1 away, so the remainder never goes negative: Bb is (11 +
    // 11) % 12 = 10.
    if (k < tok.size() && (tok[k] == '#' || tok[k] == 'b')) c.root = (c.root + (tok[k++] == '#' ? 1 : 11)) % 12;
    const std::string q = tok.substr(k);
    if (q.empty()) c.tones = {0, 4, 7};
    else if (q == "m") c.tones = {0, 3, 7};
    else if (q == "7") c.tones = {0, 4, 7, 10};
    else if (q == "m7") c.tones = {0, 3, 7, 10};
    else if (q == "maj7") c.tones = {0, 4, 7, 11};
    else if (q == "dim") c.tones = {0, 3, 6};
    else if (q == "dim7") c.tones = {0, 3, 6, 9};
    else if (q == "m7b5") c.tones = {0, 3, 6, 10};
    else if (q == "sus4") c.tones = {0, 5, 7};
    else if (q == "5") c.tones = {0, 7};
    else if (q == "aug") c.tones = {0, 4, 8};
    else if (q == "add9") c.tones = {0, 4, 7, 14};
    else throw std::runtime_error("unknown chord quality " + q);
    out.push_back(c);
  }
  return out;
}

namespace {

// The bass's root: E1 to D#2.
int BassRoot(int pc) { return 28 + ((pc - 4 + 12) % 12); }

// The chord's tones, each placed at or above low_key within an octave.
std::vector<int> Voicing(const Chord& c, int low_key) {
  std::vector<int> keys;
  for (int iv : c.tones) {
    // The distance from low_key up to the tone's pitch class, 0 to 11. A C major chord from 55
    // becomes 60, 64 and 55, so after sorting the root need not be lowest. Tones of 12 or more go
    // up another octave, which puts the added ninth at 74.
    int k = low_key + (((c.root + iv) % 12) - low_key % 12 + 12) % 12;
    if (iv >= 12) k += 12;
    keys.push_back(k);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

void Add(Track& t, int tick, int length, int key, int velocity) { t.notes.push_back({tick, length, key, velocity}); }

}  // namespace

int Bass(Track& t, int at, const std::vector<Chord>& chords, BassStyle style, int velocity, int transpose) {
  int tick = at;
  // Notes already in the track stay as they are; only those from this index on are transposed.
  const size_t first = t.notes.size();
  constexpr int e8 = kPpq / 2, s16 = kPpq / 4;
  for (size_t ci = 0; ci < chords.size(); ++ci) {
    const Chord& c = chords[ci];
    const int root = BassRoot(c.root);
    // A chord with a diminished fifth gets 6 here, so the bass does not clash with it.
    const int fifth = root + (std::find(c.tones.begin(), c.tones.end(), 6) != c.tones.end() ? 6 : 7);
    // The second tone, whatever it is: 5 semitones for sus4, 7 for a bare fifth. The remainder
    // keeps a one-tone chord on its root, but tones must not be empty.
    const int third = root + c.tones[1 % c.tones.size()];
    const int end = tick + c.length;
    // Repeats a pattern of semitone offsets until the chord ends, starting afresh with each chord.
    // An offset of 7 stands for the chord's own fifth, so it becomes 6 in a diminished chord. With
    // accent set, steps off the beat are 12 softer.
    auto steps = [&](int step, const std::vector<int>& offs, int gate_pct, bool accent) {
      for (int i = 0; tick + i * step < end; ++i) {
        const int off = offs[static_cast<size_t>(i) % offs.size()];
        if (off < -12) continue;  // a rest in the pattern
        const bool beat = (i * step) % kPpq == 0;
        Add(t, tick + i * step, step * gate_pct / 100, (off == 7 ? fifth - root : off) + root,
            velocity - (accent && !beat ? 12 : 0));
      }
    };
    switch (style) {
      case BassStyle::Drive: steps(e8, {0, 0, 12, 0, 0, 0, 7, 12}, 85, true); break;
      case BassStyle::RootFifth: steps(kPpq, {0, 7, 12, 7}, 90, false); break;
      case BassStyle::Funk: steps(s16, {0, -99, -99, 12, -99, -99, 0, -99, 0, -99, 7, 12, -99, -99, 0, -99}, 60, true);
        break;
      case BassStyle::Gallop:
        // Each beat is an eighth and two sixteenths, with the third beat an octave up.
        for (int b = 0; tick + b * kPpq < end; ++b) {
          const int k = root + (b == 2 ? 12 : 0);
          Add(t, tick + b * kPpq, e8 * 8 / 10, k, velocity);
          Add(t, tick + b * kPpq + e8, s16 * 8 / 10, k, velocity - 15);
          Add(t, tick + b * kPpq + e8 + s16, s16 * 8 / 10, k, velocity - 10);
        }
        break;
      case BassStyle::Ostinato: steps(e8, {0, 0, 12, 0, 1, 0, 12, 0}, 80, true); break;
      case BassStyle::Walk: {
        const int next = ci + 1 < chords.size() ? BassRoot(chords[ci + 1].root) : root;
        // The fourth beat leads into the next root by a semitone, from below if the line rises and
        // from above otherwise. From E (28) to A (33) it plays 32. A two-beat chord ends before
        // reaching it.
        const int approach = next > root ? next - 1 : next + 1;
        const std::vector<int> line = {root, third, fifth, approach};
        for (int b = 0; tick + b * kPpq < end; ++b)
          Add(t, tick + b * kPpq, kPpq * 9 / 10, line[static_cast<size_t>(b) % 4], velocity - (b % 2 ? 10 : 0));
        break;
      }
      case BassStyle::Pedal: Add(t, tick, c.length * 95 / 100, root, velocity); break;
      case BassStyle::Half: steps(2 * kPpq, {0, 7}, 95, false); break;
    }
    tick = end;
  }
  for (size_t i = first; i < t.notes.size(); ++i) t.notes[i].key += transpose;
  return tick;
}

int Chords(Track& t, int at, const std::vector<Chord>& chords, ChordStyle style, int velocity, int low_key) {
  int tick = at;
  constexpr int e8 = kPpq / 2, s16 = kPpq / 4;
  for (const Chord& c : chords) {
    const int end = tick + c.length;
    const std::vector<int> keys = Voicing(c, low_key);
    auto chord_at = [&](int when, int len, int vel) {
      // Callers may ask for hits beyond a short chord: those are dropped here, and the rest are
      // trimmed to the chord's end.
      if (when >= end) return;
      for (int k : keys) Add(t, when, std::min(len, end - when), k, vel);
    };
    switch (style) {
      case ChordStyle::Pad: chord_at(tick, c.length, velocity); break;
      case ChordStyle::Block:
        for (int w = tick; w < end; w += kPpq) chord_at(w, kPpq * 9 / 10, velocity - ((w - tick) % kBar ? 10 : 0));
        break;
      case ChordStyle::Stabs:
        // Eighth-note positions 0, 3 and 6. A two-beat chord of 960 ticks keeps the hits at 0 and
        // 720 and loses the one at 1440.
        for (int step : {0, 3, 6})
          chord_at(tick + step * e8, e8 * 6 / 10, velocity);
        if (c.length > kBar / 2) chord_at(tick + 7 * e8, e8 * 6 / 10, velocity - 15);
        break;
      case ChordStyle::Offbeat:
        for (int w = tick + e8; w < end; w += kPpq) chord_at(w, e8 * 6 / 10, velocity);
        break;
      case ChordStyle::Power: {
        // Root, fifth and octave from a root between 40 and 51; low_key and the chord's other
        // tones play no part in this style.
        const int root = 40 + ((c.root - 4 + 12) % 12);
        for (int w = tick, i = 0; w < end; w += e8, ++i)
          for (int k : {root, root + 7, root + 12})
            Add(t, w, e8 * 7 / 10, k, velocity - (i % 2 ? 14 : 0));
        break;
      }
      case ChordStyle::Arp8:
      case ChordStyle::Arp16: {
        // C major from 55 climbs 55, 60, 64, 67. Arp16 then adds 64 and 60 but not 55, since the
        // cycle starts again there and would strike it twice.
        std::vector<int> seq = keys;
        seq.push_back(keys.front() + 12);
        if (style == ChordStyle::Arp16)
          for (size_t i = keys.size(); i-- > 1;) seq.push_back(keys[i]);  // and down again
        const int step = style == ChordStyle::Arp8 ? e8 : s16;
        for (int w = tick, i = 0; w < end; w += step, ++i)
          Add(t, w, step * 9 / 10, seq[static_cast<size_t>(i) % seq.size()], velocity - (i % 4 ? 12 : 0));
        break;
      }
    }
    tick = end;
  }
  return tick;
}

// ---- Drums ---------------------------------------------------------------

namespace {
void DrumBar(Track& t, int at, const std::vector<DrumLine>& lines) {
  constexpr int s16 = kPpq / 4;
  for (const DrumLine& l : lines)
    for (size_t i = 0; i < l.steps.size() && i < 16; ++i) {
      const char c = l.steps[i];
      // Any other character is a rest. A line shorter than 16 steps leaves the remainder of the
      // bar silent, and steps past 16 are ignored.
      const int vel = c == 'X' ? 122 : c == 'x' ? 100 : c == 'o' ? 62 : 0;
      if (vel > 0) Add(t, at + static_cast<int>(i) * s16, s16 / 2, l.key, vel);
    }
}
}  // namespace

int Drums(Track& t, int at, int bars, const std::vector<DrumLine>& groove, const std::vector<DrumLine>& fill) {
  // The fill stands in for the whole groove in the last bar, so instruments it does not list are
  // silent there. With a single bar, only the fill is heard.
  for (int b = 0; b < bars; ++b) DrumBar(t, at + b * kBar, b == bars - 1 && !fill.empty() ? fill : groove);
  return at + bars * kBar;
}

void Hit(Track& t, int at, int key, int velocity) { Add(t, at, kPpq, key, velocity); }

}  // namespace mkdata::music
