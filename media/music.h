// Background music: one MIDI piece at a time through the launcher's hidden
// media player MediaPlayer1 (the sequencer device). A piece plays once; the
// frame loop restarts a stopped piece with MediaPlayer1.Play(), and the
// automatic rewind makes a piece that has ended begin again at its start.
#pragma once
#include <cstdint>
#include <string>

namespace media {

// The player's modes. A closed player is not ready; it never reports
// stopped.
enum class TMPModes { mpNotReady, mpStopped, mpPlaying };

class TMediaPlayer {
 public:
  std::string FileName;   // full path of the piece Open loads
  bool Wait = false;      // every call completes before it returns anyway
  bool AutoRewind = true;
  int32_t Error = 0;      // result of the last Open, Play, Stop or Close

  // Open and Play return the sequencer's error code (0 success): no
  // synthesizer, no sound font, no file, not a MIDI file.
  int32_t Open();
  int32_t Play();
  void Stop();
  // Closing a closed player does nothing.
  void Close();
  TMPModes Mode() const;
  bool IsOpen() const { return open_; }

  // Where the next Play starts, in milliseconds (the sequencer's default
  // time format); used by that Play only.
  void SetStartPos(int32_t ms);
  int32_t Position() const;
  int32_t Length() const;

 private:
  bool open_ = false;
  bool start_pos_set_ = false;
  int32_t start_pos_ = 0;
};
extern TMediaPlayer MediaPlayer1;

// MusicFile by Kind: 0 "init.mid" (launcher), 1 title, 2 the stage's tune,
// 3 game over, 4 stage clear, 5 boss, 6 name entry.
constexpr int32_t kMusicLauncher = 0, kMusicTitle = 1, kMusicStage = 2, kMusicGameOver = 3,
                  kMusicStageClear = 4, kMusicBoss = 5, kMusicNameEntry = 6;
// Kind 2 starts this far into the piece on stage 1 and the practice stage.
constexpr int32_t kStage1StartMs = 40;
constexpr int32_t kPracticeStartMs = 20;
constexpr int32_t kPracticeStage = -1;
extern const char* const kProbeMusicFile;  // "init.mid"

// The file of a Kind (Stage is read for Kind 2 only: -1 practice, 1..5);
// "" when the table has none.
std::string MusicFileName(int32_t Kind, int32_t Stage);

// Stops and closes whatever the player holds and starts the piece of Kind,
// unless music is off (then nothing at all happens) or the file is missing
// (then the player stays closed).
void PlayMusic(int32_t Kind, int32_t Stage = 0);

// When playing, Stop; then Close (the developer button "TEST" and the play).
void StopAndCloseMusic();

// Start-up's probe: opens and plays "init.mid" and closes the player; sets
// BgmOff when opening fails or the play reports an error. True when it works.
bool ProbeMidiPlayback();

}  // namespace media
