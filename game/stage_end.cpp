// The end of a game: running out of balls, the destroyed and out-of-balls
// sequences with their end codes, the game-over music and caption, and the
// name entry with the top ten after it.
#include <algorithm>
#include <string>
#include <string_view>

#include "game/frame_loop.h"
#include "game/host.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/name_entry.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/stage.h"
#include "game/trace.h"
#include "media/font.h"
#include "media/music.h"
#include "media/sound.h"

namespace game {

namespace {

constexpr int kGameOverVoiceClip = 6;  // "vo6.wav"
constexpr int32_t kTraceRunning = 2;
// The top ten: one line per place, rank, score and name columns.
constexpr int32_t kTopTenLineStep = 30, kTopTenLineBase = 50;
constexpr int32_t kRankX = 95, kScoreX = 150, kNameX = 300;
constexpr int32_t kNewEntryBlinkOff = 4;  // Cycle8 1..4: the new entry shows plainly
// Where a record keeps its name: from character 16 (counted from 1), 16 long.
constexpr size_t kRecordNameFirst = 15;
constexpr size_t kRecordNameLength = 16;
constexpr std::string_view kNameFiller = "................";

bool NameEntryRuns() { return PlayState.NameEntryActive > 0; }

// One end sequence: 280 frames, cut to its end by button A after the first
// 100. A completed run keeps its code, so the ending picture still follows
// when the balls run out during its name entry.
void AdvanceEndSequence(int32_t& counter, int32_t end_code) {
  if (counter <= 0) return;
  ++counter;
  if (counter >= kEndSequenceSkipFrom && counter <= kEndSequenceFrames && InputState.ButtonANow != 0)
    counter = kEndSequenceFrames;
  if (counter > kEndSequenceFrames && PlayCounters.GameEndCode != kEndRunComplete)
    PlayCounters.GameEndCode = end_code;
}

std::string Trimmed(const std::string& s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

void StartOutOfBalls() {
  auto& pc = PlayCounters;
  if (pc.BallStock != -1 || pc.OutOfBallsCounter != 0) return;
  // A destroyed ship has stopped the music already.
  if (pc.ShipDestroyedCounter == 0) media::MediaPlayer1.Close();
  pc.OutOfBallsCounter = 1;
}

void UpdateEndCounters() {
  AdvanceEndSequence(PlayCounters.ShipDestroyedCounter, kEndShipDestroyed);
  AdvanceEndSequence(PlayCounters.OutOfBallsCounter, kEndOutOfBalls);
}

void UpdateGameOver() {
  auto& pc = PlayCounters;
  if ((pc.ShipDestroyedCounter == kGameOverShipFrame || pc.OutOfBallsCounter > kGameOverBallsFrame) &&
      pc.GameOverMusicLatch == 0) {
    pc.GameOverMusicLatch = 1;
    media::PlayMusic(media::kMusicGameOver);
    media::PlayVoiceClip(kGameOverVoiceClip);
  }
  if (pc.ShipDestroyedCounter <= kGameOverShipFrame && pc.OutOfBallsCounter <= kGameOverBallsFrame) return;
  auto& c = CaptionLines;
  const int line = kGameOverCaptionLine;
  if (FrameClock.Cycle4 == 1 && c.Shown[line] < c.Len[line]) ++c.Shown[line];
  const int32_t shown = std::min(c.Shown[line], c.Len[line]);
  if (shown >= 1 && !NameEntryRuns())
    media::DrawFontText(FrameClock.Cycle4 == 1 ? 2 : 3, kGameOverCaptionX, kGameOverCaptionY,
                        std::string_view(c.Text[line], static_cast<size_t>(shown)), -1);
}

void UpdateNameEntry() {
  auto& st = PlayState;
  auto& pc = PlayCounters;
  const auto& in = InputState;
  // Tested every frame: a game qualifies as soon as it passes the tenth place.
  if (TraceState.TraceReplay != kTraceRunning && pc.Score > st.TenthPlaceScore && ScrollState.Stage > 0 &&
      PlaySettings.ScoreNotKept == 0)
    st.NameEntryPending = 1;
  if (NameEntryRuns()) {
    ReleaseNameEntryLatches(in.NameDirH, in.NameDirV, in.NameButton);
    if (st.NameEntryDone == 0) NameEntryStep(in.NameDirH, in.NameDirV, in.NameButton, 0);
    if (st.NameEntryDone > 0) {
      ++st.NameEntryDone;
      if (st.NameEntryDone < kTopTenFrames) DrawTopTen();
      if (st.NameEntryDone >= kTopTenFrames) st.NameEntryPending = 0;  // the loop ends with this frame
    }
  }
  if (pc.GameEndCode > 0 && st.NameEntryPending == 1) {
    if (!NameEntryRuns()) media::PlayMusic(media::kMusicNameEntry);
    st.NameEntryActive = 1;
    if (st.NameEntryDone == 0) DrawNameEntryScreen();
  }
}

void DrawTopTen() {
  for (int k = 1; k <= kTopPlaces; ++k) {
    const int32_t y = kTopTenLineStep * k + kTopTenLineBase;
    const std::string record = PlayHost.ScoreRecordText(k);
    const std::string rank = (k < 10 ? " " : "") + std::to_string(k) + ".";
    const std::string score = record.substr(0, kScoreDigits);
    std::string name = record.size() > kRecordNameFirst ? record.substr(kRecordNameFirst, kRecordNameLength) : "";
    name = (Trimmed(name) + std::string(kNameFiller)).substr(0, kRecordNameLength);
    media::DrawFontText(1, kRankX, y, rank, -1);
    media::DrawFontText(3, kScoreX, y, score, -1);
    media::DrawFontText(2, kNameX, y, name, -1);
    if (k == PlayCounters.NewEntryRank && FrameClock.Cycle8 > kNewEntryBlinkOff) {
      media::DrawFontText(3, kRankX, y, rank, -1);
      media::DrawFontText(3, kScoreX, y, score, -1);
      media::DrawFontText(3, kNameX, y, name, -1);
    }
  }
}

}  // namespace game
