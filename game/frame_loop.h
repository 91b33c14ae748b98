// One frame of play, repeated until the game ends: grids, clearing, clock,
// input, ship, stage, balls, characters, effects, display, pacing.
#pragma once
#include <cstdint>
#include <string>

namespace game {

// The common clock of every stage event and animation.
struct FrameClockTable {
  int32_t StageFrame = 0;
  int32_t CaptionFrameBias = 0;
  int32_t Cycle2 = 0, Cycle3 = 0, Cycle4 = 0, Cycle8 = 0, Cycle15 = 0;
  int32_t FramePeriodMs = 32;
  int32_t FramesDrawn = 0;
  uint32_t LastPresentTick = 0;
  uint32_t LastFrameTick = 0;
  int32_t CursorParkCounter = 0;
};
extern FrameClockTable FrameClock;

constexpr int kMessageSlots = 11;
constexpr int kMessageTextBytes = 64;

// Typewriter messages: typed a letter every second frame while their timer
// runs, flickering between two font styles. Slot 0 carries the boss warning.
struct MessageSlotsTable {
  int32_t MsgTimer[kMessageSlots] = {};
  int32_t MsgX[kMessageSlots] = {};
  int32_t MsgY[kMessageSlots] = {};
  int32_t MsgLength[kMessageSlots] = {};
  int32_t MsgShown[kMessageSlots] = {};
  char MsgText[kMessageSlots][kMessageTextBytes] = {};
};
extern MessageSlotsTable MessageSlots;

// Writes a message slot the way every writer must: text, length, place,
// nothing shown yet, and the timer last.
void SetMessage(int slot, const std::string& text, int32_t x, int32_t y, int32_t timer);

// Frames the whole screen is filled with colour 252 or 255; at most 5 show.
struct ScreenFlashTable {
  int32_t FlashTimer252 = 0;
  int32_t FlashTimer255 = 0;
};
extern ScreenFlashTable ScreenFlash;

// The clock's step of a frame: StageFrame and every cycle move on by one.
void AdvanceFrameClock();

// The frame period of a game-speed list entry; -1 for an unknown entry.
int32_t FramePeriodForSpeed(int entry);

// Runs frames until the game has ended with no name entry pending, or the
// player quits.
void RunFrameLoop();
// One frame of play, drawn and shown; RunFrameLoop repeats it.
void RunOneFrame();
// The 8-digit form of a score: zero-padded, the last 8 digits of a longer one.
std::string EightDigits(int32_t value);

}  // namespace game
