#pragma once
// On a desktop the game pauses while its window is in the background, as a phone app does when
// it leaves the screen: losing focus pauses (so the save on pause runs) and focus coming back
// resumes. A pause the platform already reported (a minimised window) is not reported twice.

#include <cstdint>

namespace arena {

class PauseInBackground {
public:
    PauseInBackground();
    ~PauseInBackground();
    PauseInBackground(const PauseInBackground&) = delete;
    PauseInBackground& operator=(const PauseInBackground&) = delete;

private:
    std::uint64_t listener_ = 0;
};

}  // namespace arena
