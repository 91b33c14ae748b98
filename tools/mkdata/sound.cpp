// The effect recordings, the voice clips and the music.
#include <stdexcept>

#include "platform/music_midi.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/sound_kit.h"

namespace mkdata {

namespace {
// Every piece is read back as the sequencer will read it.
void CheckPiece(const music::PieceFile& p) {
  platform::midi::Song song;
  if (!platform::midi::Parse(p.bytes.data(), p.bytes.size(), song) || song.events.empty() || song.length_us <= 0)
    throw std::runtime_error(p.name + " does not read back as a MIDI file");
}
}  // namespace

void BuildSound(const Context& ctx) {
  const auto effects = sfx::MakeEffects();
  for (size_t i = 0; i < effects.size(); ++i)
    WriteOut(ctx, "bse" + std::to_string(i + 1) + ".wav", sfx::EffectFile(effects[i]));
  const auto clips = sfx::MakeVoiceClips();
  for (size_t i = 0; i < clips.size(); ++i)
    WriteOut(ctx, "vo" + std::to_string(i + 1) + ".wav", sfx::EffectFile(clips[i]));
  for (const music::PieceFile& p : music::MakePieces()) {
    CheckPiece(p);
    WriteOut(ctx, p.name, p.bytes);
  }
}

}  // namespace mkdata
