/*
 * Plays effect voices through the headless sound device and checks what comes out: mixed sample
 * levels, counts of playing and live buffers, and the messages of failed starts. A test writes a
 * recording into a temporary folder, builds voices from it, fills the global SoundRequest and
 * calls Play, which takes pan, volume offset and frequency from there and clears them. Time passes
 * by rendering frames or by advancing the virtual clock, and either one can bring a voice to its
 * end. SoundRequest also carries the flags that silence voices, so state left in it reaches the
 * next Play or constructor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio_headless.h"
#include "platform/audio_mix.h"
#include "platform/platform.h"
#include "sound/sound_fixture.h"

namespace {

namespace hl = platform::audio::headless;
using media::SoundRequest;
using soundtest::Level;
using soundtest::WriteRecording;

// Members are built before SetUp runs, so the temporary folder is already the current directory
// when a test writes or opens a recording by its bare name.
class VoiceTest : public ::testing::Test {
 protected:
  // The request table is global and outlives a test, so its flags and pending values are cleared
  // before the sound unit starts and may set flags of its own.
  void SetUp() override {
    platform::headless::Reset();
    SoundRequest = {};
    media::SoundUnitInitialization();
  }
  // Renders a few frames and returns the left and right level in the middle.
  static std::pair<int, int> Levels() {
    // Frames are interleaved left, right: frame 32 sits at indexes 64 and 65. Rendering also moves
    // the sounding voices on by 64 frames, so two calls do not look at the same moment.
    const auto out = hl::Render(64);
    return {out[2 * 32], out[2 * 32 + 1]};
  }
  testutil::TempDir dir;
};

// A recording at +100 steps from silence; at full loudness it mixes to
// 100 x 256 on both sides.
constexpr uint8_t kLevel = 228;
constexpr double kFull = 100 * 256;
// Turns hundredths of a decibel into a linear factor: -2000 is -20 dB, 10^-1 = 0.1, so kFull drops
// from 25600 to 2560; -600 gives about 0.501, or 12830.
double Db(double centibels) { return std::pow(10.0, centibels / 2000.0); }

TEST_F(VoiceTest, PlayUsesTheRequestAndClearsIt) {
  WriteRecording("a.wav", Level(2000, kLevel));
  media::TDSPolySound poly("a.wav");
  media::TDSSound single("a.wav");
  for (media::TDSSound* v : {static_cast<media::TDSSound*>(&poly), &single}) {
    SoundRequest.SePan = 500;
    SoundRequest.SeVolumeOffset = -300;
    SoundRequest.SeFrequency = 11025;
    v->Play();
    EXPECT_EQ(SoundRequest.SePan, 0);
    EXPECT_EQ(SoundRequest.SeVolumeOffset, 0);
    EXPECT_EQ(SoundRequest.SeFrequency, 0);
  }
  // One buffer for each voice: the poly voice and the single one sound side by side.
  EXPECT_EQ(hl::PlayingBuffers(), 2);
}

TEST_F(VoiceTest, RequestIsKeptWhileMusicIsOffOrSoundUnavailable) {
  WriteRecording("a.wav", Level(2000, kLevel));
  media::TDSPolySound poly("a.wav");
  media::TDSSound single("a.wav");
  // A pointer to member lets the same checks run for both flags; either one alone must hold Play
  // back.
  for (int32_t media::SoundRequestTable::*flag :
       {&media::SoundRequestTable::BgmOff, &media::SoundRequestTable::SoundUnavailable}) {
    for (media::TDSSound* v : {static_cast<media::TDSSound*>(&poly), &single}) {
      SoundRequest.*flag = 1;
      SoundRequest.SePan = 1234;
      SoundRequest.SeVolumeOffset = -50;
      v->Play();
      EXPECT_EQ(SoundRequest.SePan, 1234);
      EXPECT_EQ(SoundRequest.SeVolumeOffset, -50);
      EXPECT_EQ(hl::PlayingBuffers(), 0);
      // Cleared again, the next Play takes the request that stayed.
      SoundRequest.*flag = 0;
      v->Play();
      EXPECT_EQ(SoundRequest.SePan, 0);
      EXPECT_EQ(hl::PlayingBuffers(), 1);
      // Without this stop the voice would still sound in the next round, where the count of
      // playing buffers has to be 0 while the flag is set.
      v->Stop();
    }
  }
}

TEST_F(VoiceTest, FivePlaysSoundAtOnceAndTheSixthIsDropped) {
  WriteRecording("a.wav", Level(20000, 133));  // +5 steps, so five copies do not clip
  media::TDSPolySound poly("a.wav");
  for (int i = 1; i <= 5; ++i) {
    poly.Play();
    EXPECT_EQ(hl::PlayingBuffers(), i);
  }
  // The turn starts at 1 and runs through duplicates 1 to 5, so five plays bring it back to 1.
  EXPECT_EQ(poly.FNext, 1u);
  SoundRequest.SePan = 700;
  poly.Play();  // duplicate 1 still sounds
  EXPECT_EQ(hl::PlayingBuffers(), 5);
  // A dropped play still costs its turn and its request: FNext moves on to 2 and the pan of 700 is
  // cleared rather than kept for a later sound.
  EXPECT_EQ(poly.FNext, 2u);
  EXPECT_EQ(SoundRequest.SePan, 0);
  // Five copies mixed: five times one.
  EXPECT_NEAR(Levels().first, 5 * 5 * 256, 1);
}

TEST_F(VoiceTest, SingleVoiceDropsARequestWhileItSounds) {
  WriteRecording("a.wav", Level(20000, kLevel));
  media::TDSSound single("a.wav");
  single.Play();
  // This offset would silence the voice if the second Play applied it, so an unchanged level of
  // 25600 shows that it did not.
  SoundRequest.SeVolumeOffset = -10000;
  single.Play();  // dropped, so the first play keeps its loudness
  EXPECT_EQ(SoundRequest.SeVolumeOffset, 0);
  EXPECT_NEAR(Levels().first, kFull, 1);
}

// A positive pan lowers the left side and a negative one the right, while the other side keeps its
// level. Volume offset and master volume are added and lower both: pan 1000 with offset -400 gives
// -1400 on the left (about 5108) and -400 on the right (about 16152).
TEST_F(VoiceTest, PanAndVolumeShapeTheMixedSamples) {
  struct Case {
    const char* what;
    bool poly;
    int32_t pan, offset, master;
    double left, right;
  };
  const Case cases[] = {
      {"centre, full", true, 0, 0, 0, kFull, kFull},
      {"pan right 20 dB off the left", true, 2000, 0, 0, kFull * Db(-2000), kFull},
      {"pan left 6 dB off the right", false, -600, 0, 0, kFull, kFull * Db(-600)},
      {"pan 15000 clamps to fully right", true, 15000, 0, 0, 0, kFull},
      {"single voice clamps too", false, 11000, 0, 0, 0, kFull},
      {"offset and master add", true, 0, -300, -700, kFull * Db(-1000), kFull * Db(-1000)},
      {"-9000 with -2000 is silence", true, 0, -9000, -2000, 0, 0},
      {"pan and volume together", false, 1000, -400, 0, kFull * Db(-1400), kFull * Db(-400)},
  };
  WriteRecording("a.wav", Level(20000, kLevel));
  media::TDSPolySound poly("a.wav");
  media::TDSSound single("a.wav");
  for (const Case& c : cases) {
    // Both voices must be silent before a case: a sounding single voice would drop the next Play,
    // and a leftover poly voice would add to the mix. Stopping the single voice does not rewind
    // it, so its position is set back by hand.
    poly.Stop();
    single.Stop();
    single.FBuffer->SetCurrentPosition(0);
    SoundRequest.EffectVolume = c.master;
    SoundRequest.SePan = c.pan;
    SoundRequest.SeVolumeOffset = c.offset;
    if (c.poly) poly.Play();
    else single.Play();
    const auto [l, r] = Levels();
    EXPECT_NEAR(l, c.left, 1.5) << c.what;
    EXPECT_NEAR(r, c.right, 1.5) << c.what;
  }
}

// The pan is (x - 300) * 10, so 639 gives 3390. Values beyond 10000 either way, such as 11000 for
// 1400, are stored as they are; the limit is applied when the voice plays.
TEST_F(VoiceTest, SetPanFromXCentresOnX300) {
  const std::pair<int32_t, int32_t> cases[] = {{300, 0}, {0, -3000}, {639, 3390}, {1400, 11000}, {-800, -11000}};
  for (auto [x, pan] : cases) {
    media::SetPanFromX(x);
    EXPECT_EQ(SoundRequest.SePan, pan) << x;
  }
}

TEST_F(VoiceTest, FrequencyResamplesAndZeroIsTheRecordingsRate) {
  WriteRecording("a.wav", Level(1000, kLevel));
  media::TDSPolySound poly("a.wav");
  // 1000 samples at 22050 Hz last 2000 output frames at 44100 Hz.
  poly.Play();
  // Index 2 * 1989 is the left sample of the last frame rendered, 10 frames short of the end; the
  // next 20 frames carry the voice past frame 2000.
  EXPECT_NE(hl::Render(1990)[2 * 1989], 0);
  hl::Render(20);
  EXPECT_EQ(hl::PlayingBuffers(), 0);
  SoundRequest.SeFrequency = 44100;  // twice as fast: 1000 frames
  poly.Play();
  hl::Render(990);
  EXPECT_EQ(hl::PlayingBuffers(), 1);
  hl::Render(20);
  EXPECT_EQ(hl::PlayingBuffers(), 0);
}

TEST_F(VoiceTest, VoicesEndWithTheVirtualClock) {
  WriteRecording("a.wav", Level(2205, kLevel));  // 100 ms
  media::TDSSound single("a.wav");
  single.Play();
  // Nothing is rendered here, so the clock alone moves the voice: it sounds at 90 ms and has ended
  // at 110 ms.
  platform::headless::AdvanceClock(90);
  EXPECT_EQ(hl::PlayingBuffers(), 1);
  platform::headless::AdvanceClock(20);
  EXPECT_EQ(hl::PlayingBuffers(), 0);
  single.Play();  // from the start again
  EXPECT_EQ(hl::PlayingBuffers(), 1);
}

// A buffer that played to its end stands at its start, so the next Play
// (which starts from where the buffer stands) sounds the whole recording
// again, however the end was reached.
TEST_F(VoiceTest, AVoicePlayedToItsEndPlaysInFullAgain) {
  // 1000 samples at 22050 Hz: 2000 output frames at 44100 Hz.
  constexpr int kFrames = 2000;
  struct Case {
    const char* what;
    void (*to_the_end)();
  };
  // The recording lasts about 45.4 ms, so 50 ms on the clock passes its end. The block of exactly
  // 2000 frames is the boundary case: the voice must count as ended without a further frame being
  // rendered.
  const Case cases[] = {
      {"the clock runs past the end", [] { platform::headless::AdvanceClock(50); }},
      {"a block runs past the end", [] { hl::Render(kFrames + 10); }},
      {"a block ends exactly at the end", [] { hl::Render(kFrames); }},
  };
  WriteRecording("a.wav", Level(1000, kLevel));
  media::TDSSound single("a.wav");
  for (const Case& c : cases) {
    single.Play();
    c.to_the_end();
    ASSERT_EQ(hl::PlayingBuffers(), 0) << c.what;
    // Starting from 1 makes the check for 0 fail if the call writes nothing.
    uint32_t p = 1, w = 1;
    single.FBuffer->GetCurrentPosition(&p, &w);
    EXPECT_EQ(p, 0u) << c.what;
    single.Play();
    // 1990 frames sounding at both ends show that the replay began at the first sample; the 20
    // frames after them cross the end at 2000.
    const auto out = hl::Render(kFrames - 10);
    EXPECT_NEAR(out[2 * 32], kFull, 1) << c.what;
    EXPECT_NEAR(out[2 * (kFrames - 11)], kFull, 1) << c.what << ": sounds up to its end";
    hl::Render(20);
    EXPECT_EQ(hl::PlayingBuffers(), 0) << c.what;
  }
}

TEST_F(VoiceTest, PolyStopRewindsButSingleStopPauses) {
  WriteRecording("a.wav", Level(22050, kLevel));
  media::TDSPolySound poly("a.wav");
  media::TDSSound single("a.wav");
  poly.Play();
  single.Play();
  platform::headless::AdvanceClock(500);
  poly.Stop();
  single.Stop();
  uint32_t p = 1, w = 0;
  // The first Play uses duplicate 1, so that is the buffer that must have been rewound. The single
  // voice stays where 500 ms took it: 22050 x 0.5 = 11025 bytes, at one byte a sample.
  poly.FVoices[1]->GetCurrentPosition(&p, &w);
  EXPECT_EQ(p, 0u);
  single.FBuffer->GetCurrentPosition(&p, &w);
  EXPECT_NEAR(p, 11025u, 2u);
}

TEST_F(VoiceTest, SamplesAreTheBytesBetweenHeadAndTail) {
  // A 600-byte file gives a 100-byte buffer holding file bytes 100..199.
  std::vector<uint8_t> samples(100);
  // Every byte differs from its neighbours, so samples cut from the wrong place in the file would
  // not compare equal.
  for (int i = 0; i < 100; ++i) samples[i] = static_cast<uint8_t>(i + 1);
  WriteRecording("a.wav", samples);
  media::TDSSound single("a.wav");
  void* p1 = nullptr;
  void* p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  ASSERT_EQ(single.FBuffer->Lock(0, 100, &p1, &n1, &p2, &n2, 0), platform::ds::DS_OK);
  EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(p1), static_cast<uint8_t*>(p1) + n1), samples);
  // One byte more than the buffer holds is refused, which fixes its size at exactly 100.
  EXPECT_EQ(single.FBuffer->Lock(0, 101, &p1, &n1, &p2, &n2, 0), platform::ds::DSERR_INVALIDPARAM);
}

TEST_F(VoiceTest, DuplicatesShareTheirSamples) {
  WriteRecording("a.wav", Level(3000, kLevel));
  const int before = hl::LiveBuffers();
  media::TDSPolySound poly("a.wav");
  EXPECT_EQ(hl::LiveBuffers() - before, 1 + media::kPolyDuplicates);
  void* a = nullptr;
  void* b = nullptr;
  uint32_t n = 0, n2 = 0;
  poly.FBuffer->Lock(0, 10, &a, &n, nullptr, &n2, 0);
  poly.FVoices[3]->Lock(0, 10, &b, &n, nullptr, &n2, 0);
  // The same address from the original and from a duplicate means one block of memory: samples
  // written through one are heard through the others.
  EXPECT_EQ(a, b);
}

TEST_F(VoiceTest, UnusableRecordingsEndTheProgramWithTheirMessage) {
  struct Case {
    const char* what;
    int file_bytes;  // -1: no file
  };
  // Head and tail take 500 bytes together, so a 500-byte file leaves no sample and a 120-byte one
  // does not even hold both.
  for (const Case c : {Case{"missing", -1}, Case{"500 bytes", 500}, Case{"header only", 120}}) {
    // Empties the message list, so that the single message expected below belongs to this case.
    platform::headless::Reset();
    if (c.file_bytes >= 0) soundtest::WriteFile("short.wav", std::vector<uint8_t>(c.file_bytes, 128));
    EXPECT_THROW(media::TDSPolySound("short.wav"), platform::ProgramHalt) << c.what;
    ASSERT_EQ(platform::headless::Messages().size(), 1u) << c.what;
    EXPECT_EQ(platform::headless::Messages()[0].text, "効果音のファイルが開けません。終了します。");
    std::remove("short.wav");
  }
  // 501 bytes is the shortest usable recording: one sample.
  soundtest::WriteFile("one.wav", std::vector<uint8_t>(501, 128));
  media::TDSSound one("one.wav");
  EXPECT_TRUE(one.FBuffer);
}

TEST_F(VoiceTest, FailedBufferCallsEndTheProgramWithTheirName) {
  WriteRecording("a.wav", Level(1000, kLevel));
  // One failure is retried without global focus.
  hl::FailCreateBuffer(1);
  media::TDSSound retried("a.wav");
  EXPECT_TRUE(retried.FBuffer);
  struct Case {
    void (*fault)(int);
    int count;
    const char* text;
  };
  // The count is how many calls are made to fail. Two are needed for CreateSoundBuffer because the
  // first failure is retried, while one failed Lock is enough. For duplicates, kDuplicateAttempts
  // failures use up one duplicate, so six times that covers duplicates 0 to 5.
  const Case cases[] = {
      {hl::FailCreateBuffer, 2, "IDirectSound.CreateSoundBuffer failed: 8007000E"},
      {hl::FailLock, 1, "IDirectSoundBuffer.Lock failed: 88780096"},
      {hl::FailDuplicate, 6 * media::kDuplicateAttempts, "IDirectSound.DuplicateSoundBuffer failed: 8007000E"},
  };
  for (const Case& c : cases) {
    platform::headless::Reset();
    SoundRequest = {};
    c.fault(c.count);
    EXPECT_THROW(media::TDSPolySound("a.wav"), platform::ProgramHalt) << c.text;
    ASSERT_EQ(platform::headless::Messages().size(), 1u) << c.text;
    EXPECT_EQ(platform::headless::Messages()[0].text, c.text);
    // Withdraws failures that were not used up, so they cannot hit the next case.
    c.fault(0);
  }
}

// Losing duplicate 0 does not halt the program as the failures above do: the constructor returns,
// but the shared SoundUnavailable flag is set, which holds back other voices as well.
TEST_F(VoiceTest, AnEarlyDuplicateFailureSilencesEveryVoice) {
  WriteRecording("a.wav", Level(1000, kLevel));
  hl::FailDuplicate(media::kDuplicateAttempts);  // duplicate 0 never comes
  media::TDSPolySound poly("a.wav");
  EXPECT_EQ(SoundRequest.SoundUnavailable, 1);
  poly.Play();
  EXPECT_EQ(hl::PlayingBuffers(), 0);
}

// The flag is looked at during construction, and clearing it later does not create the buffers.
// Play on such a voice still clears the request, unlike Play while the flag is set, which keeps
// it.
TEST_F(VoiceTest, VoicesMadeWhileSilencedHaveNoBuffersForGood) {
  WriteRecording("a.wav", Level(1000, kLevel));
  SoundRequest.BgmOff = 1;
  media::TDSPolySound poly("nofile.wav");  // not even opened
  media::TDSSound single("a.wav");
  SoundRequest.BgmOff = 0;
  EXPECT_FALSE(poly.FBuffer);
  EXPECT_FALSE(single.FBuffer);
  SoundRequest.SePan = 100;
  poly.Play();
  single.Play();
  EXPECT_EQ(hl::PlayingBuffers(), 0);
  EXPECT_EQ(SoundRequest.SePan, 0);
  EXPECT_EQ(poly.FNext, 1u);  // no buffers: the turn stays
}

TEST_F(VoiceTest, NoSoundDeviceMarksSoundUnavailable) {
  // SetUp has already opened the device, so the sound unit and the output are shut down first;
  // only a fresh start can then find the device missing.
  media::SoundUnitFinalization();
  platform::audio::CloseOutput();
  hl::SetDeviceMissing(true);
  media::SoundUnitInitialization();
  EXPECT_EQ(SoundRequest.SoundUnavailable, 1);
  WriteRecording("a.wav", Level(1000, kLevel));
  // With the flag cleared by hand, the constructor has to discover the missing device itself and
  // set the flag again.
  SoundRequest.SoundUnavailable = 0;  // voices made now find no DirectSound
  media::TDSPolySound poly("a.wav");
  EXPECT_EQ(SoundRequest.SoundUnavailable, 1);
  EXPECT_FALSE(poly.FBuffer);
}

TEST_F(VoiceTest, StartUpMakesPrimesAndFreesTheVoices) {
  // Each recording must exist before the voices are made, since a missing file ends the program.
  for (int n = 1; n <= media::kSeVoiceCount; ++n) WriteRecording(media::SeFileName(n), Level(600, kLevel));
  for (int k = 1; k <= media::kVoiceClipCount; ++k) WriteRecording(media::VoiceClipFileName(k), Level(600, kLevel));
  media::CreateEffectVoices(true);
  EXPECT_TRUE(media::EffectVoices.SeVoice[23]);
  EXPECT_FALSE(media::EffectVoices.SeVoice[24]);
  EXPECT_TRUE(media::EffectVoices.VoiceClip[6]);
  SoundRequest.SePan = 99;
  // A voice that was never made leaves the request alone, so the pan of 99 is still pending and is
  // reset by hand before priming.
  media::PlaySe(25);  // not made: nothing happens
  EXPECT_EQ(SoundRequest.SePan, 99);
  SoundRequest.SePan = 0;
  media::PrimeEffectVoices();
  EXPECT_EQ(SoundRequest.SeVolumeOffset, 0);
  // Priming plays all five turns of effects 1 to 23 and each of the 6 clips once: 115 + 6 = 121
  // buffers.
  EXPECT_EQ(hl::PlayingBuffers(), 23 * 5 + 6);
  // Silent: every primed voice plays at -10000.
  for (int16_t s : hl::Render(100)) ASSERT_EQ(s, 0);
  media::FreeEffectVoices();
  // The count covers originals as well as duplicates, so freeing has to release both.
  EXPECT_EQ(hl::LiveBuffers(), 0);
}

}  // namespace
