// The mixer behind the sound buffers and the music: one output stream that
// the device's callback (real back end) or a test (headless) pulls from.
#pragma once
#include <cstdint>
#include <mutex>

namespace platform::audio {

// Rate the mixer runs at headless and asks the device for.
constexpr int kPreferredOutputRate = 44100;
// The other rate a device may give us.
constexpr int kFallbackOutputRate = 22050;
constexpr int kOutputChannels = 2;
// One 8-bit step of a recording is this much in 16-bit output units, so a
// full-scale recording at volume 0 reaches full scale.
constexpr float kSampleScale = 256.0f;

// Opens the output: the device in the real back end, the silent mixer
// headless. Idempotent; false when no usable device exists.
bool OpenOutput();
void CloseOutput();
bool OutputOpen();
// Frames per second of the output (valid once open).
int OutputRate();

// Guards every voice and the music against the device's callback.
std::mutex& MixerLock();

// Adds the next frames of every playing voice to out (interleaved left,
// right, in 16-bit units) and advances them. Caller holds MixerLock.
void MixVoicesLocked(float* out, int frames);

// The music's part of the stream, added after the voices inside the lock.
using MusicRenderFn = void (*)(float* out, int frames);
void SetMusicRenderer(MusicRenderFn fn);

// One block of the whole stream, as the device receives it: voices and
// music mixed, clipped to 16 bits, interleaved stereo. Takes the lock.
void RenderBlock(int16_t* out, int frames);

// Headless: brings voices and music up to the virtual clock (time moves only
// when the program waits). No-op with a real device.
void SyncToClock();

}  // namespace platform::audio
