// The mixer's cost: 32 effect voices sounding at once, the music's
// synthesizer, and both, each as the share of one core that a second of
// audio takes ("core_%"). Goal: the voices alone under 1 %.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_mix.h"
#include "platform/files.h"
#include "platform/music_midi.h"
#include "platform/music_synth.h"

namespace {

namespace ds = platform::ds;
constexpr int kVoices = 32;
constexpr int kBlockFrames = 1024;  // what the device asks for at a time
constexpr int kRate = platform::audio::kPreferredOutputRate;

// 32 looping voices with their own pans, volumes and rates, half of them
// resampled.
class VoiceSet {
 public:
  VoiceSet() {
    ds::DirectSoundCreate();
    ds::WaveFormatEx f;
    f.wFormatTag = ds::WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = 22050;
    f.nAvgBytesPerSec = 22050;
    f.nBlockAlign = 1;
    f.wBitsPerSample = 8;
    ds::BufferDesc d;
    d.dwFlags = ds::DSBCAPS_STATIC | ds::DSBCAPS_CTRLPAN | ds::DSBCAPS_CTRLVOLUME | ds::DSBCAPS_CTRLFREQUENCY;
    d.dwBufferBytes = 22050;
    d.lpwfxFormat = &f;
    uint32_t seed = 1;
    for (int i = 0; i < kVoices; ++i) {
      std::unique_ptr<ds::SoundBuffer> b;
      ds::CreateSoundBuffer(d, b);
      void* p = nullptr;
      uint32_t n = 0, n2 = 0;
      b->Lock(0, d.dwBufferBytes, &p, &n, nullptr, &n2, 0);
      auto* bytes = static_cast<uint8_t*>(p);
      for (uint32_t k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
      b->SetPan((i * 700) % 20001 - 10000);
      b->SetVolume(-(i * 97) % 3000);
      b->SetFrequency(i % 2 == 0 ? 0 : 11025 + i * 1000);
      b->Play(0, 0, ds::DSBPLAY_LOOPING);
      buffers_.push_back(std::move(b));
    }
  }
  void Mix(float* out, int frames) {
    std::lock_guard<std::mutex> g(platform::audio::MixerLock());
    platform::audio::MixVoicesLocked(out, frames);
  }

 private:
  std::vector<std::unique_ptr<ds::SoundBuffer>> buffers_;
};

// The data directory: where the program and its files are.
std::string DataFile(const std::string& name) {
  const std::string dir = platform::ProgramFolder();
  return (dir.empty() ? std::string(".") : dir) + "/" + name;
}

// A tune through the synthesizer, started over when it ends.
class Music {
 public:
  bool Open(const char* file = "bgm01.mid") {
    synth_ = platform::midi::Synth::Create(kRate, platform::midi::SoundFontPath());
    if (!synth_) return false;
    bool not_found = false;
    auto song = std::make_shared<platform::midi::Song>();
    if (!platform::midi::LoadFile(DataFile(file), *song, not_found)) return false;
    cursor_.Load(song, kRate);
    cursor_.Seek(0, synth_.get());
    return true;
  }
  void Render(float* out, int frames) {
    const int done = cursor_.Advance(frames, synth_.get(), out);
    if (done < frames) {
      synth_->Render(out + 2 * done, frames - done);
      cursor_.Seek(0, synth_.get());
    }
  }

 private:
  std::unique_ptr<platform::midi::Synth> synth_;
  platform::midi::SongCursor cursor_;
};

// Runs blocks and reports the share of a core one second of audio costs.
template <class F>
void Measure(benchmark::State& state, F block) {
  std::vector<float> out(static_cast<size_t>(kBlockFrames) * 2);
  int64_t frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    const auto t0 = std::chrono::steady_clock::now();
    block(out.data(), kBlockFrames);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(out.data());
    frames += kBlockFrames;
  }
  const double audio_seconds = static_cast<double>(frames) / kRate;
  state.counters["core_%"] = audio_seconds > 0 ? 100.0 * seconds / audio_seconds : 0;
  state.SetItemsProcessed(frames);
}

void BM_Voices32(benchmark::State& state) {
  VoiceSet voices;
  Measure(state, [&](float* out, int n) { voices.Mix(out, n); });
}
BENCHMARK(BM_Voices32);

// One tune alone: the first stage's, and the title's (the densest the
// player sits and listens to).
void BM_Synthesizer(benchmark::State& state, const char* file) {
  Music music;
  if (!music.Open(file)) {
    state.SkipWithError("no synthesizer, sound font or tune");
    return;
  }
  Measure(state, [&](float* out, int n) { music.Render(out, n); });
}
BENCHMARK_CAPTURE(BM_Synthesizer, stage1, "bgm01.mid");
BENCHMARK_CAPTURE(BM_Synthesizer, title, "title.mid");

void BM_Voices32AndSynthesizer(benchmark::State& state) {
  VoiceSet voices;
  Music music;
  if (!music.Open()) {
    state.SkipWithError("no synthesizer, sound font or bgm01.mid");
    return;
  }
  Measure(state, [&](float* out, int n) {
    voices.Mix(out, n);
    music.Render(out, n);
  });
}
BENCHMARK(BM_Voices32AndSynthesizer);

}  // namespace
