#pragma once

namespace engine {

// Where sound goes. Automatic opens a device when the runtime runs on the wall clock (a device
// plays in real time, which a simulated clock does not follow) and otherwise advances playback
// on the frame clock, as FrameClock always does. Device opens one whatever the clock, SDL's
// dummy driver included.
enum class AudioOutput { Automatic, Device, FrameClock };

}  // namespace engine
