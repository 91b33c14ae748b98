// Effect recordings, loaded as start-up loads the voices and played once. A
// recording too short to hold samples ends the program with its message,
// which here is a caught halt.
#include "fuzz/fuzz_support.h"
#include "media/sound.h"
#include "platform/headless.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  media::SoundRequest = {};
  media::SoundUnitInitialization();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::headless::Reset();
  fuzz::WriteInput("bse1.wav", data, size);
  try {
    media::TDSPolySound voice("bse1.wav");
    // The pitch and pan a play may ask for, from the recording's first bytes.
    media::SoundRequest.SeFrequency = size > 1 ? data[0] * 200 : 0;
    media::SoundRequest.SePan = size > 2 ? (data[1] - 128) * 100 : 0;
    voice.Play();
    voice.Play();
    voice.Stop();
  } catch (const platform::ProgramHalt&) {
  }
  media::SoundRequest.SoundUnavailable = 0;
  return 0;
}
