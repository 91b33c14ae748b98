/*
 * Plays one MIDI piece at a time by steering the platform sequencer through MediaPlayer1.
 * PlayMusic closes the old piece, picks a file by situation, opens it, sets a start position where
 * one applies and plays. The probe opens and plays a test piece, and its failure sets
 * SoundRequest.BgmOff, which turns later PlayMusic calls into no-ops.
 */
#include "media/music.h"

#include "media/sound.h"
#include "platform/files.h"
#include "platform/music.h"

namespace media {

TMediaPlayer MediaPlayer1;

const char* const kProbeMusicFile = "init.mid";

namespace seq = platform::seq;

// ---- TMediaPlayer -------------------------------------------------------

int32_t TMediaPlayer::Open() {
  Close();
  Error = seq::Open(FileName);
  open_ = Error == seq::MCI_OK;
  // Opening drops a pending start position, so SetStartPos has to come after Open and before Play.
  start_pos_set_ = false;
  return Error;
}

int32_t TMediaPlayer::Play() {
  if (!open_) return Error = seq::MCIERR_INVALID_DEVICE_ID;
  if (start_pos_set_) {
    // Cleared before the seek, so the position is used up even when seeking fails, and a later
    // restart begins elsewhere.
    start_pos_set_ = false;
    Error = seq::Seek(static_cast<uint32_t>(start_pos_ < 0 ? 0 : start_pos_));
    if (Error != seq::MCI_OK) return Error;
  } else if (AutoRewind && seq::PositionMs() >= seq::LengthMs()) {
    seq::Seek(0);
  }
  return Error = seq::Play();
}

void TMediaPlayer::Stop() {
  if (!open_) return;
  Error = seq::Stop();
}

void TMediaPlayer::Close() {
  if (!open_) return;
  seq::Close();
  open_ = false;
  start_pos_set_ = false;
  Error = seq::MCI_OK;
}

TMPModes TMediaPlayer::Mode() const {
  if (!open_) return TMPModes::mpNotReady;
  switch (seq::GetMode()) {
    case seq::Mode::Playing: return TMPModes::mpPlaying;
    case seq::Mode::Stopped: return TMPModes::mpStopped;
    case seq::Mode::Closed: break;
  }
  return TMPModes::mpNotReady;
}

void TMediaPlayer::SetStartPos(int32_t ms) {
  start_pos_ = ms;
  start_pos_set_ = true;
}

int32_t TMediaPlayer::Position() const { return open_ ? static_cast<int32_t>(seq::PositionMs()) : 0; }
int32_t TMediaPlayer::Length() const { return open_ ? static_cast<int32_t>(seq::LengthMs()) : 0; }

// ---- Music by situation -------------------------------------------------

std::string MusicFileName(int32_t Kind, int32_t Stage) {
  switch (Kind) {
    case kMusicLauncher: return kProbeMusicFile;
    case kMusicTitle: return "title.mid";
    case kMusicStage:
      if (Stage == kPracticeStage) return "bgm_r.mid";
      // Stage 3 gives "bgm03.mid"; a stage outside the table gives "", which PlayMusic takes as
      // nothing to play.
      if (Stage >= 1 && Stage <= 5) return "bgm0" + std::to_string(Stage) + ".mid";
      return "";
    case kMusicGameOver: return "end.mid";
    case kMusicStageClear: return "clr.mid";
    case kMusicBoss: return "boss.mid";
    case kMusicNameEntry: return "name.mid";
    default: return "";
  }
}

void PlayMusic(int32_t Kind, int32_t Stage) {
  if (SoundRequest.BgmOff != 0) return;
  // The old piece ends before the new name is checked, so a missing file leaves silence rather
  // than the previous tune.
  StopAndCloseMusic();
  const std::string name = MusicFileName(Kind, Stage);
  if (name.empty() || !platform::FileExists(name)) return;
  MediaPlayer1.FileName = platform::FullPath(name);
  // The result can go unchecked here, because Play on a player that failed to open only returns an
  // error.
  MediaPlayer1.Open();
  if (Kind == kMusicStage && Stage == 1) MediaPlayer1.SetStartPos(kStage1StartMs);
  if (Kind == kMusicStage && Stage == kPracticeStage) MediaPlayer1.SetStartPos(kPracticeStartMs);
  MediaPlayer1.Play();
}

void StopAndCloseMusic() {
  if (MediaPlayer1.Mode() == TMPModes::mpPlaying) MediaPlayer1.Stop();
  MediaPlayer1.Wait = true;
  MediaPlayer1.Close();
  MediaPlayer1.Wait = false;
}

bool ProbeMidiPlayback() {
  if (SoundRequest.BgmOff != 0) return false;
  MediaPlayer1.Close();
  MediaPlayer1.FileName = platform::FullPath(kProbeMusicFile);
  // Play is tried only after a successful Open; the outcome is kept in works because Close resets
  // Error.
  const bool works = MediaPlayer1.Open() == 0 && MediaPlayer1.Play() == 0;
  if (!works) SoundRequest.BgmOff = 1;
  MediaPlayer1.Close();
  return works;
}

}  // namespace media
