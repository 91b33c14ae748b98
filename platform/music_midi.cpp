#include "platform/music_midi.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"

namespace platform::midi {
namespace {

struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool ok = true;
  bool Has(size_t n) const { return static_cast<size_t>(end - p) >= n; }
  uint8_t U8() {
    if (!Has(1)) {
      ok = false;
      return 0;
    }
    return *p++;
  }
  uint32_t Be(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | U8();
    return v;
  }
  uint32_t VarLen() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t b = U8();
      v = (v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return v;
    }
    ok = false;  // longer than four bytes: not a MIDI number
    return v;
  }
  void Skip(uint32_t n) {
    if (!Has(n)) {
      ok = false;
      p = end;
      return;
    }
    p += n;
  }
};

struct TickEvent {
  uint64_t tick;
  Event e;
};
struct TempoChange {
  uint64_t tick;
  uint32_t us_per_quarter;
};

// Data bytes of a channel message by its kind.
int DataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track; a damaged track keeps what came before the damage.
void ReadTrack(Reader r, std::vector<TickEvent>& events, std::vector<TempoChange>& tempos, uint64_t& end_tick) {
  uint64_t tick = 0;
  uint8_t running = 0;
  while (r.ok && r.Has(1)) {
    tick += r.VarLen();
    if (!r.ok) break;
    uint8_t b = r.U8();
    if (b == 0xFF) {
      const uint8_t type = r.U8();
      const uint32_t len = r.VarLen();
      if (!r.ok || !r.Has(len)) break;
      if (type == 0x51 && len == 3) {
        const uint32_t t = (uint32_t{r.p[0]} << 16) | (uint32_t{r.p[1]} << 8) | r.p[2];
        if (t > 0) tempos.push_back({tick, t});
      }
      r.Skip(len);
      if (type == 0x2F) break;
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      r.Skip(r.VarLen());
      running = 0;
      continue;
    }
    uint8_t d1;
    if (b & 0x80) {
      if (b >= 0xF0) break;  // system messages do not belong in a file
      running = b;
      d1 = r.U8();
    } else {
      if (running == 0) break;
      d1 = b;
    }
    const uint8_t d2 = DataBytes(running) == 2 ? r.U8() : 0;
    if (!r.ok) break;
    events.push_back({tick, {0, running, static_cast<uint8_t>(d1 & 0x7F), static_cast<uint8_t>(d2 & 0x7F)}});
  }
  end_tick = std::max(end_tick, tick);
}

}  // namespace

bool Parse(const uint8_t* data, size_t size, Song& out) {
  out = Song{};
  Reader r{data, data + size};
  if (size < 14 || r.Be(4) != 0x4D546864 /* MThd */) return false;
  const uint32_t header_len = r.Be(4);
  if (header_len < 6 || !r.Has(header_len)) return false;
  const uint32_t format = r.Be(2);
  const uint32_t tracks = r.Be(2);
  const uint32_t division = r.Be(2);
  r.Skip(header_len - 6);
  if (format > 2 || tracks == 0 || division == 0) return false;

  // Microseconds per tick: by tempo, or fixed for SMPTE time.
  const bool smpte = (division & 0x8000) != 0;
  const uint32_t ticks_per_quarter = division & 0x7FFF;
  double smpte_us_per_tick = 0;
  if (smpte) {
    const int fps = -static_cast<int8_t>(division >> 8);
    const int per_frame = static_cast<int>(division & 0xFF);
    if (fps <= 0 || per_frame <= 0) return false;
    smpte_us_per_tick = 1e6 / (fps * per_frame);
  }

  std::vector<TickEvent> events;
  std::vector<TempoChange> tempos;
  uint64_t end_tick = 0;
  uint32_t found = 0;
  while (found < tracks && r.ok && r.Has(8)) {
    const uint32_t id = r.Be(4);
    const uint32_t len = r.Be(4);
    const size_t avail = static_cast<size_t>(r.end - r.p);
    const size_t take = std::min<size_t>(len, avail);
    if (id == 0x4D54726B /* MTrk */) {
      ReadTrack(Reader{r.p, r.p + take}, events, tempos, end_tick);
      ++found;
    }
    r.p += take;
  }
  if (found == 0) return false;

  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });

  // Walks the tempo map once, events and the end in tick order.
  size_t ti = 0;
  uint64_t seg_tick = 0;
  double seg_us = 0;
  uint32_t tempo = kDefaultTempoUsPerQuarter;
  // A time past the longest piece marks the whole piece unusable; it is
  // never converted, so no out-of-range double reaches an integer.
  bool too_long = false;
  auto to_us = [&](uint64_t tick) -> int64_t {
    double us;
    if (smpte) {
      us = static_cast<double>(tick) * smpte_us_per_tick;
    } else {
      while (ti < tempos.size() && tempos[ti].tick <= tick) {
        seg_us += static_cast<double>(tempos[ti].tick - seg_tick) * tempo / ticks_per_quarter;
        seg_tick = tempos[ti].tick;
        tempo = tempos[ti].us_per_quarter;
        ++ti;
      }
      us = seg_us + static_cast<double>(tick - seg_tick) * tempo / ticks_per_quarter;
    }
    if (!(us <= static_cast<double>(kMaxLengthUs))) {
      too_long = true;
      return kMaxLengthUs;
    }
    return static_cast<int64_t>(us);
  };
  out.events.reserve(events.size());
  for (TickEvent& te : events) {
    te.e.time_us = to_us(te.tick);
    out.events.push_back(te.e);
  }
  out.length_us = to_us(end_tick);
  if (too_long) {
    out = Song{};
    return false;
  }
  if (!out.events.empty()) out.length_us = std::max(out.length_us, out.events.back().time_us);
  return true;
}

bool LoadFile(const std::string& path, Song& out, bool& not_found) {
  not_found = false;
  // Through the file layer, so a pipe or device named like a piece is a
  // missing file instead of a hang.
  bool ok = false;
  const std::vector<uint8_t> bytes = ReadFileAll(path, kMaxFileBytes, ok);
  if (!ok) {
    not_found = true;
    return false;
  }
  return Parse(bytes.data(), bytes.size(), out);
}

}  // namespace platform::midi
