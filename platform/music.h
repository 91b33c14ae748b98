// The MIDI sequencer device: one piece at a time, opened from a file,
// played, stopped and closed; positions in milliseconds.
//
// The real back end plays through the General MIDI synthesizer into the
// mixer's stream, its time following the rendered sound. Headless it is a
// virtual sequencer: no sound, its time following the virtual clock, the
// piece's length taken from the file.
#pragma once
#include <cstdint>
#include <string>

namespace platform::seq {

// Error codes as the sequencer reports them; 0 is success.
constexpr int32_t MCI_OK = 0;
constexpr int32_t MCIERR_INVALID_DEVICE_ID = 257;   // the device is not open
constexpr int32_t MCIERR_CANNOT_LOAD_DRIVER = 266;  // no synthesizer or sound font
constexpr int32_t MCIERR_OUTOFRANGE = 282;
constexpr int32_t MCIERR_FILE_NOT_FOUND = 275;
constexpr int32_t MCIERR_INVALID_FILE = 296;
constexpr int32_t MCIERR_SEQ_NOMIDIPRESENT = 343;   // no sound output

enum class Mode { Closed, Stopped, Playing };

// Opens a piece (closing any open one); stands at its start, stopped.
int32_t Open(const std::string& path);
// Plays from the current position to the end, then stops there.
int32_t Play();
// Stops at the current position.
int32_t Stop();
// Moves to a position (clamped to the length); a playing piece goes on.
int32_t Seek(uint32_t ms);
// Closes the device; nothing happens when it is closed.
void Close();
Mode GetMode();
uint32_t PositionMs();
uint32_t LengthMs();

namespace headless {
// Open fails as without a synthesizer while set.
void SetSynthMissing(bool missing);
// Path of the open piece ("" when closed).
std::string OpenPath();
}  // namespace headless

}  // namespace platform::seq
