// Millisecond clock. The headless clock is virtual: it moves only when the
// program waits (IdleWait) or a test advances it, so tests never sleep.
#pragma once
#include <cstdint>

namespace platform {

// 32-bit milliseconds since start; wraps like the original tick count, so
// callers compare absolute differences.
uint32_t GetTickCount();

// The distance between two tick counts as the original compared them: the
// absolute value of their signed difference, so a wrap does no harm.
uint32_t TickDistance(uint32_t a, uint32_t b);

// Gives up the processor for up to ms milliseconds (0: just yields).
void IdleWait(uint32_t ms);

// Gives up the processor until input arrives or ms milliseconds pass, for
// loops that pump messages until some time; the headless clock steps a
// millisecond.
void WaitForInput(uint32_t ms);

}  // namespace platform
