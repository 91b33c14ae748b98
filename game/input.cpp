// Key handlers of the launcher window, active during play, and the frame's
// input step.
#include "game/input.h"

#include "game/dev_commands.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "game/trace.h"
#include "media/joystick.h"
#include "media/play_window.h"

namespace game {

InputStateTable InputState;

namespace {

// Where the end sequences steer the ship: a box around the bottom centre.
constexpr int32_t kSteerLeft = 300, kSteerRight = 340, kSteerTop = 420, kSteerBottom = 460;

// Reads joystick 1 into the stick values, leaving them as they are while the
// stick is marked absent.
void ReadStick1() {
  auto& in = InputState;
  media::ReadJoystick(1, in.JoyX, in.JoyY, in.JoyButtons, in.KeyState);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool NameEntryRuns() { return PlayState.NameEntryActive > 0; }

// The stick's thresholds of this frame.
void StickThresholds(int32_t& low, int32_t& high) {
  if (InputState.AnalogFlag == 0) {
    low = kDigitalLow;
    high = kDigitalHigh;
    return;
  }
  const int32_t zone = NameEntryRuns() ? kAnalogNameEntryDeadZone : kAnalogDeadZone;
  low = kJoyCentre - zone;
  high = kJoyCentre + zone;
}

// The end sequences move the ship toward the bottom centre. In analog mode
// the signed stick step would decide the way, and a stick held to one side
// drove the ship away from the target; the step keeps its size from the
// stick but now points at the target.
void SteerToBottomCentre() {
  auto& in = InputState;
  const auto& ship = ShipState;
  if (ship.ShipX > kSteerRight) in.DirH = kDirLeft;
  if (ship.ShipX < kSteerLeft) in.DirH = kDirRight;
  if (ship.ShipY > kSteerBottom) in.DirV = kDirUp;
  if (ship.ShipY < kSteerTop) in.DirV = kDirDown;
  if (in.AnalogFlag != 0 && in.KeyHeld == 0) {
    if (in.DirH != kDirNone) in.ShipStepX = in.DirH == kDirLeft ? -AbsInt(in.ShipStepX) : AbsInt(in.ShipStepX);
    if (in.DirV != kDirNone) in.ShipStepY = in.DirV == kDirUp ? -AbsInt(in.ShipStepY) : AbsInt(in.ShipStepY);
  }
}

}  // namespace

void HandlePlayerKeyDown(uint16_t key, vcl::TShiftState shift) {
  auto& in = InputState;
  auto& k = in.KeyState;
  if (key == vcl::VK_ESCAPE) media::QuitRequested = 1;
  if (key == 'E' && shift == vcl::ssCtrl) media::QuitRequested = 1;
  if (key == 'J') {
    // The joysticks are looked for again on the next read.
    k[kKeyJoy1Absent] = 0;
    k[kKeyJoy2Absent] = 0;
    in.JoystickEnabled = 1;
  }
  if (key == vcl::VK_LEFT || key == vcl::VK_NUMPAD4) k[kKeyLeft] = 1;
  if (key == vcl::VK_RIGHT || key == vcl::VK_NUMPAD6) k[kKeyRight] = 1;
  if (key == vcl::VK_UP || key == vcl::VK_NUMPAD8) k[kKeyUp] = 1;
  if (key == vcl::VK_DOWN || key == vcl::VK_NUMPAD2) k[kKeyDown] = 1;
  if (key == vcl::VK_SPACE && in.DisableSpaceKey == 0) k[kKeySpace] = 1;
  if (key == vcl::VK_RETURN && in.DisableEnterKey == 0) k[kKeyEnter] = 1;
  if (key == 'C' && in.DisableCKey == 0) k[kKeyC] = 1;
  if (key == 'Z') k[kKeyZ] = 1;
}

void HandlePlayerKeyUp(uint16_t key) {
  auto& k = InputState.KeyState;
  if (key == vcl::VK_LEFT || key == vcl::VK_NUMPAD4) k[kKeyLeft] = 0;
  if (key == vcl::VK_RIGHT || key == vcl::VK_NUMPAD6) k[kKeyRight] = 0;
  if (key == vcl::VK_UP || key == vcl::VK_NUMPAD8) k[kKeyUp] = 0;
  if (key == vcl::VK_DOWN || key == vcl::VK_NUMPAD2) k[kKeyDown] = 0;
  if (key == vcl::VK_SPACE) k[kKeySpace] = 0;
  if (key == vcl::VK_RETURN) k[kKeyEnter] = 0;
  if (key == 'Z') k[kKeyZ] = 0;
  if (key == 'C') k[kKeyC] = 0;
}

void HandlePlayKeyDown(uint16_t key, vcl::TShiftState shift) {
  HandleDeveloperKey(key, shift);
  HandlePlayerKeyDown(key, shift);
}

void ReadFrameInput() {
  auto& in = InputState;
  auto& k = in.KeyState;
  auto& ship = ShipState;
  const auto& pc = PlayCounters;

  // The per-frame values start afresh; JoyX keeps its last reading.
  in.KeyHeld = 0;
  in.ButtonA = 0;
  in.ButtonB = 0;
  in.JoyY = kJoyNeutral;
  in.JoyButtons = 0;
  in.DirH = kDirNone;
  in.DirV = kDirNone;

  // A held direction key takes the stick, buttons included, out of the frame.
  if (k[kKeyRight] || k[kKeyLeft] || k[kKeyDown] || k[kKeyUp]) {
    in.JoyX = kJoyNeutral;
    in.JoyY = kJoyNeutral;
    in.JoyButtons = 0;
    in.ShipStepX = kKeyStepX;
    in.ShipStepY = kKeyStepY;
    in.KeyHeld = 1;
  }

  if (in.JoystickEnabled == 1 && in.KeyHeld == 0) {
    // The stick; in analog mode its offset from the centre is the step.
    ReadStick1();
    if (in.AnalogFlag != 0) {
      in.ShipStepX = Clamp((in.JoyX - kJoyCentre) / kAnalogUnitsX, -kKeyStepX, kKeyStepX);
      in.ShipStepY = Clamp((in.JoyY - kJoyCentre) / kAnalogUnitsY, -kKeyStepY, kKeyStepY);
    }
    // Directions by thresholds; the values between give none.
    int32_t low = 0, high = 0;
    StickThresholds(low, high);
    if (in.JoyX < low) in.DirH = kDirLeft;
    if (in.JoyX > high) in.DirH = kDirRight;
    if (in.JoyY < low) in.DirV = kDirUp;
    if (in.JoyY > high) in.DirV = kDirDown;
  }

  // The launch climb.
  if (ship.LaunchCounter >= kLaunchJumpCounter && ship.LaunchCounter <= kLaunchClimbLastCounter)
    ship.ShipY -= kLaunchClimbStep;

  // Keys override the stick; right over left, down over up.
  if (k[kKeyLeft]) in.DirH = kDirLeft;
  if (k[kKeyRight]) in.DirH = kDirRight;
  if (k[kKeyUp]) in.DirV = kDirUp;
  if (k[kKeyDown]) in.DirV = kDirDown;

  // Stick buttons; masks other than 1, 2 and 3 give neither.
  if (in.JoystickEnabled == 1) {
    if (in.JoyButtons == 1 || in.JoyButtons == 3) in.ButtonA = 1;
    if (in.JoyButtons == 2 || in.JoyButtons == 3) in.ButtonB = 1;
  }
  // Key buttons.
  if (k[kKeyZ]) in.ButtonB = 1;
  if (k[kKeySpace] || k[kKeyEnter] || k[kKeyC]) in.ButtonA = 1;

  // The trace stores or replaces the reduced input.
  RecordOrReplayTraceFrame();

  // Copies for the end sequences and the name entry.
  in.ButtonANow = in.ButtonA;
  if (NameEntryRuns()) {
    in.NameDirH = in.DirH;
    in.NameDirV = in.DirV;
    in.NameButton = in.ButtonA;
  }

  // No control while the ship is destroyed or a name is entered; the
  // end sequences steer the ship themselves.
  if (pc.ShipDestroyedCounter > 0 || NameEntryRuns()) {
    in.DirH = kDirNone;
    in.DirV = kDirNone;
    in.ButtonA = 0;
    in.ButtonB = 0;
    if ((pc.OutOfBallsCounter > 0 && pc.ShipDestroyedCounter == 0) || ScrollState.StageClearCounter > 0)
      SteerToBottomCentre();
  }
}

}  // namespace game
