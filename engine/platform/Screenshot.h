#pragma once
// Reads back what was drawn into the window and writes it as a PNG. Reads happen before the
// frame is shown (Window::SwapBuffers takes a requested screenshot itself), since the back buffer
// is undefined after a swap. GL rows run bottom to top; the PNG's run top to bottom, as seen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

enum class ScreenshotStatus { None, Pending, Written, Failed };

class Screenshot {
public:
    // The bottom-left width x height pixels of the current GL context's framebuffer, rows bottom
    // to top. False, logged, without a context or for a size GL refuses.
    static bool ReadPixels(int width, int height, std::vector<Color32>& out);
    // Reads and writes in one go; the image is opaque, as the window shows it.
    static bool WritePng(const std::string& path, int width, int height);

    // Asks for a screenshot once the frame with this Time frame count has been drawn (or the
    // first frame after it); a new request replaces one still pending.
    static void RequestAfterFrame(std::int64_t frame, std::string path);
    static void CancelRequest();
    static ScreenshotStatus status();
    static const std::string& requestedPath();
    // Takes the pending screenshot if its frame has come; true when one was written now.
    static bool CaptureIfDue(int width, int height);
};

}  // namespace engine
