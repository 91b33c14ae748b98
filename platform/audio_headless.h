// Controls of the silent mixer for tests: faults to inject and the mixed
// output to read sample by sample.
#pragma once
#include <cstdint>
#include <vector>

namespace platform::audio::headless {

// DirectSoundCreate fails (no sound device) while set.
void SetDeviceMissing(bool missing);
// The next n calls of CreateSoundBuffer / DuplicateSoundBuffer / Lock fail.
void FailCreateBuffer(int n);
void FailDuplicate(int n);
void FailLock(int n);

// Renders the next frames of the stream (interleaved left, right).
std::vector<int16_t> Render(int frames);

// Buffer instances alive and playing now.
int LiveBuffers();
int PlayingBuffers();

}  // namespace platform::audio::headless
