/*
 * Loads the effect recordings into sound buffers and plays them from one shared request.
 * CreateEffectVoices starts the sound unit, then builds the numbered voices; PlaySe and
 * PlayVoiceClip look a voice up and call its Play, which takes its settings from SoundRequest and
 * then clears them. BgmOff and SoundUnavailable switch off loading, playing and stopping alike. A
 * missing recording or a buffer that cannot be created or locked ends the program, whereas an
 * absent sound device only leaves the voices silent.
 */
#include "media/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "media/music.h"
#include "media/surfaces.h"
#include "platform/audio_mix.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace media {

SoundRequestTable SoundRequest;
EffectVoicesTable EffectVoices;

const char* const kEffectFileMissing = "効果音のファイルが開けません。終了します。";

namespace {

namespace ds = platform::ds;

// The staging area a recording is read into.
uint8_t WavBuffer[kWavBufferBytes];

// The original let the message queue run 10000 times while a file loaded;
// there an empty pump cost nothing, here every pump draws the windows, so
// one pump keeps the launcher just as responsive.
constexpr int kLoadMessagePumps = 1;
constexpr int kPrimeRounds = 10;

// Set before the device is tried, so a failed start is not repeated until SoundUnitFinalization
// clears it.
bool g_unit_initialized = false;

bool Silenced() { return SoundRequest.BgmOff != 0 || SoundRequest.SoundUnavailable != 0; }

// A failed sound call ends the program with its name and result code.
[[noreturn]] void FailedCall(const char* call, ds::HRESULT hr) {
  char text[128];
  std::snprintf(text, sizeof text, "%s failed: %X", call, static_cast<unsigned>(hr));
  FatalMediaError(DesktopRestore::None, text);
}

[[noreturn]] void RecordingUnusable() {
  platform::MessageBeep();
  platform::MessageBox(kEffectFileMissing, vcl::Application.Title, platform::MB_OK | platform::MB_ICONERROR);
  RestoreDesktopWindow();
  platform::Halt(1);
}

int32_t ClampPan(int32_t pan) { return std::clamp(pan, kPanLeft, kPanRight); }
// An EffectVolume of -100 with an offset of -10000 sums to -10100, which is raised to -10000.
int32_t RequestVolume() { return std::max(SoundRequest.SeVolumeOffset + SoundRequest.EffectVolume, kSilentVolume); }

void ClearRequest() {
  SoundRequest.SePan = 0;
  SoundRequest.SeVolumeOffset = 0;
  SoundRequest.SeFrequency = 0;
}

// Neither exactly playing nor exactly looping: free to start.
bool Idle(ds::SoundBuffer& b) {
  uint32_t status = 0;
  // A buffer whose status cannot be read counts as busy, so its request is dropped.
  if (b.GetStatus(&status) != ds::DS_OK) return false;
  return status != ds::DSBSTATUS_PLAYING && status != ds::DSBSTATUS_LOOPING;
}

}  // namespace

// ---- TDSSound -----------------------------------------------------------

TDSSound::TDSSound(const char* FileName) { Load(FileName); }

// Takes the bytes between the skipped head and tail as samples: a 1500-byte file gives 1000
// samples, from byte 100 to byte 1099. A voice loaded while BgmOff is set gets no buffer and stays
// silent after the flag is cleared, unless it is loaded again.
void TDSSound::Load(const char* FileName) {
  FBuffer.reset();
  if (Silenced()) return;
  size_t n = 0;
  if (!platform::ReadFileBounded(FileName, WavBuffer, kEffectReadLimit, n)) RecordingUnusable();
  for (int i = 0; i < kLoadMessagePumps; ++i) vcl::Application.ProcessMessages();
  if (!ds::DirectSoundExists()) {
    SoundRequest.SoundUnavailable = 1;
    return;
  }
  // 500 bytes or fewer hold no samples at all.
  if (n <= static_cast<size_t>(kEffectSkippedBytes)) RecordingUnusable();
  // The check above keeps this unsigned subtraction from wrapping or giving an empty buffer.
  const uint32_t bytes = static_cast<uint32_t>(n - kEffectSkippedBytes);

  ds::WaveFormatEx format;
  format.wFormatTag = ds::WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kEffectRate;
  format.nAvgBytesPerSec = kEffectRate;
  format.nBlockAlign = 1;
  format.wBitsPerSample = 8;
  format.cbSize = 0;
  ds::BufferDesc desc;
  // CreateSoundBuffer refuses any size but 20.
  desc.dwSize = 20;
  desc.dwFlags = ds::DSBCAPS_STATIC | ds::DSBCAPS_LOCSOFTWARE | ds::DSBCAPS_CTRLFREQUENCY | ds::DSBCAPS_CTRLPAN |
                 ds::DSBCAPS_CTRLVOLUME | ds::DSBCAPS_GLOBALFOCUS | ds::DSBCAPS_GETCURRENTPOSITION2;
  desc.dwBufferBytes = bytes;
  desc.lpwfxFormat = &format;
  ds::HRESULT hr = ds::CreateSoundBuffer(desc, FBuffer);
  if (hr != ds::DS_OK) {
    // The second try drops only the global focus flag; if that is refused too, the program ends.
    desc.dwFlags &= ~ds::DSBCAPS_GLOBALFOCUS;
    hr = ds::CreateSoundBuffer(desc, FBuffer);
    if (hr != ds::DS_OK) FailedCall("IDirectSound.CreateSoundBuffer", hr);
  }
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t bytes1 = 0, bytes2 = 0;
  hr = FBuffer->Lock(0, bytes, &part1, &bytes1, &part2, &bytes2, 0);
  // Only part1 is written below, so the lock must cover the whole buffer in one piece.
  if (hr != ds::DS_OK || bytes1 != bytes) {
    FBuffer.reset();
    FailedCall("IDirectSoundBuffer.Lock", hr);
  }
  std::memcpy(part1, WavBuffer + kEffectHeadBytes, bytes);
  FBuffer->Unlock(part1, bytes1, part2, bytes2);
}

TDSSound::~TDSSound() {
  if (Silenced()) return;
  if (FBuffer) {
    FBuffer->Stop();
    FBuffer.reset();
  }
}

// A request for a buffer that is still sounding is dropped but cleared all the same. SeFrequency
// has no effect here.
void TDSSound::Play() {
  if (Silenced()) return;  // the request stays as set
  if (FBuffer && Idle(*FBuffer)) {
    FBuffer->SetPan(ClampPan(SoundRequest.SePan));
    FBuffer->SetVolume(RequestVolume());
    FBuffer->Play(0, 0, 0);
  }
  ClearRequest();
}

void TDSSound::Stop() {
  if (Silenced()) return;
  if (FBuffer) FBuffer->Stop();
}

// ---- TDSPolySound -------------------------------------------------------

TDSPolySound::TDSPolySound(const char* FileName) : TDSSound(NoLoad{}) {
  if (Silenced()) return;
  Load(FileName);
  if (SoundRequest.SoundUnavailable != 0 || !FBuffer) return;
  ds::HRESULT last = ds::DS_OK;
  for (int i = 0; i < kPolyDuplicates; ++i) {
    ds::HRESULT hr = ds::DS_OK;
    int attempt = 0;
    for (; attempt < kDuplicateAttempts; ++attempt) {
      hr = ds::DuplicateSoundBuffer(*FBuffer, FVoices[i]);
      if (hr == ds::DS_OK) break;
    }
    // The counter reaches the limit only if no try succeeded; the flag then silences every voice.
    if (attempt == kDuplicateAttempts) SoundRequest.SoundUnavailable = 1;
    last = hr;
  }
  FNext = kPolyFirstPlayed;
  if (last != ds::DS_OK) FailedCall("IDirectSound.DuplicateSoundBuffer", last);
  ds::SetCooperativeLevel(ds::DSSCL_NORMAL);
}

TDSPolySound::~TDSPolySound() {
  if (Silenced()) return;
  // Halts the duplicates before they are released; the base destructor sees to FBuffer afterwards.
  Stop();
  for (auto& v : FVoices) v.reset();
}

// Takes the duplicates in turn, 1 to 5 and back to 1. FBuffer itself is not played here; it is the
// source the duplicates were made from.
void TDSPolySound::Play() {
  if (Silenced()) return;  // the request stays as set
  SoundRequest.SePan = ClampPan(SoundRequest.SePan);
  FNext = std::clamp<uint32_t>(FNext, kPolyFirstPlayed, kPolyLastPlayed);
  if (FBuffer) {
    auto& voice = FVoices[FNext];
    if (voice && Idle(*voice)) {
      voice->SetPan(SoundRequest.SePan);
      voice->SetVolume(RequestVolume());
      voice->SetFrequency(static_cast<uint32_t>(SoundRequest.SeFrequency));
      voice->Play(0, 0, 0);
    }
    // The turn moves on also when the duplicate was busy.
    FNext = FNext >= static_cast<uint32_t>(kPolyLastPlayed) ? kPolyFirstPlayed : FNext + 1;
  }
  ClearRequest();
}

void TDSPolySound::Stop() {
  if (Silenced()) return;
  for (int i = kPolyFirstPlayed; i <= kPolyLastPlayed; ++i) {
    if (!FVoices[i]) continue;
    FVoices[i]->Stop();
    // Stopping keeps the position, so the duplicate is rewound for its next turn to start at the
    // beginning.
    FVoices[i]->SetCurrentPosition(0);
  }
}

// ---- The voices ---------------------------------------------------------

EffectVoicesTable::~EffectVoicesTable() {
  for (auto& v : SeVoice) static_cast<void>(v.release());
  for (auto& v : VoiceClip) static_cast<void>(v.release());
}

void PlaySe(int n) {
  if (n < 1 || n > kSeVoiceCount || !EffectVoices.SeVoice[n]) return;
  EffectVoices.SeVoice[n]->Play();
}

void PlayVoiceClip(int k) {
  if (k < 1 || k > kVoiceClipCount || !EffectVoices.VoiceClip[k]) return;
  EffectVoices.VoiceClip[k]->Play();
}

// X 0 gives -3000 and X 640 gives 3400; Play clamps the result to the pan limits.
void SetPanFromX(int32_t X) { SoundRequest.SePan = X * 10 - 3000; }

void PlaySeAt(int n, int32_t X) {
  SoundRequest.SeVolumeOffset = 0;
  SetPanFromX(X);
  PlaySe(n);
}

std::string SeFileName(int n) { return "bse" + std::to_string(n) + ".wav"; }
std::string VoiceClipFileName(int k) { return "vo" + std::to_string(k) + ".wav"; }

void SoundUnitInitialization() {
  if (g_unit_initialized) return;
  g_unit_initialized = true;
  if (ds::DirectSoundCreate() != ds::DS_OK) {
    SoundRequest.SoundUnavailable = 1;
    return;
  }
  SoundRequest.SoundUnavailable = 0;
  const ds::HRESULT hr = ds::SetCooperativeLevel(ds::DSSCL_NORMAL);
  if (hr != ds::DS_OK) FailedCall("IDirectSound.SetCooperativeLevel", hr);
}

void SoundUnitFinalization() {
  if (!g_unit_initialized) return;
  g_unit_initialized = false;
  MediaPlayer1.Close();
  ds::DirectSoundRelease();
  platform::audio::CloseOutput();
}

void CreateEffectVoices(bool score_attack_edition) {
  // Must come before the voices, since Load needs the DirectSound object.
  SoundUnitInitialization();
  // Voices 24 to 26 are not made for that edition; PlaySe and PrimeEffectVoices skip empty
  // entries.
  const int last = score_attack_edition ? kScoreAttackSeVoices : kSeVoiceCount;
  for (int n = 1; n <= last; ++n) EffectVoices.SeVoice[n] = std::make_unique<TDSPolySound>(SeFileName(n).c_str());
  for (int k = 1; k <= kVoiceClipCount; ++k)
    EffectVoices.VoiceClip[k] = std::make_unique<TDSSound>(VoiceClipFileName(k).c_str());
}

// Ten rounds take each polyphonic voice twice through its five duplicates, which leaves the turn
// where it began.
void PrimeEffectVoices() {
  for (int round = 0; round < kPrimeRounds; ++round) {
    for (int n = 1; n <= kSeVoiceCount; ++n) {
      if (!EffectVoices.SeVoice[n]) continue;
      // Set again before each Play, because Play clears the request.
      SoundRequest.SeVolumeOffset = kSilentVolume;
      EffectVoices.SeVoice[n]->Play();
    }
    vcl::Application.ProcessMessages();
  }
  for (int k = 1; k <= kVoiceClipCount; ++k) {
    if (!EffectVoices.VoiceClip[k]) continue;
    SoundRequest.SeVolumeOffset = kSilentVolume;
    EffectVoices.VoiceClip[k]->Play();
  }
}

void FreeEffectVoices() {
  for (int n = 1; n <= kSeVoiceCount; ++n) EffectVoices.SeVoice[n].reset();
  for (int k = 1; k <= kVoiceClipCount; ++k) EffectVoices.VoiceClip[k].reset();
}

}  // namespace media
