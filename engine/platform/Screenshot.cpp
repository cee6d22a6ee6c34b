/*
 * Copies the window's framebuffer into memory and saves it as a PNG, either at once or when a
 * chosen frame comes round. A request waits in one process-wide slot until CaptureIfDue finds its
 * frame has come; that calls WritePng, which gets its pixels from ReadPixels, turns the rows over
 * and makes them opaque. The slot has no lock, so requests and captures belong on one thread, the
 * one where the GL context is current.
 */
#include "engine/platform/Screenshot.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {
namespace {

// Larger than any framebuffer GL gives us; also keeps width * height * 4 in range.
constexpr int kMaxSide = 16384;

struct Request {
    ScreenshotStatus status = ScreenshotStatus::None;
    // The lowest frame count that may be captured; a later frame satisfies it too.
    std::int64_t frame = 0;
    // Stays after a capture or a cancel, so requestedPath() still names the last target.
    std::string path;
};

Request& State() {
    static Request request;
    return request;
}

}  // namespace

bool Screenshot::ReadPixels(int width, int height, std::vector<Color32>& out) {
    // At the limit an image takes 16384 * 16384 * 4 = 1073741824 bytes, which still fits a signed
    // 32-bit int.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Debug::LogError("Screenshot: cannot read " + std::to_string(width) + "x" +
                        std::to_string(height) + " pixels");
        return false;
    }
    if (!SDL_GL_GetCurrentContext() || !(GlFunctions::loaded() || GlFunctions::Load())) {
        Debug::LogError("Screenshot: no GL context to read from");
        return false;
    }
    const GlFunctions& gl = GlFunctions::Get();
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Drains errors left by earlier drawing, so that the check after the read reports only what
    // happened in here.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    // A multisampled framebuffer cannot be read directly: it is resolved into a single-sampled
    // copy first, the way the window resolves it to show it.
    GLint sampleBuffers = 0;
    // GL_SAMPLE_BUFFERS and GL_ALPHA_BITS describe the framebuffer that is bound, so the window's
    // own has to be bound before they are asked for.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLuint resolved = 0, color = 0;
    if (sampleBuffers > 0) {
        // A resolving blit needs the copy in the window's own format, with or without alpha.
        GLint alphaBits = 0;
        gl.GetIntegerv(GL_ALPHA_BITS, &alphaBits);
        gl.GenRenderbuffers(1, &color);
        gl.BindRenderbuffer(GL_RENDERBUFFER, color);
        gl.RenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
        gl.GenFramebuffers(1, &resolved);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                   color);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // A blit is clipped to the scissor rectangle; one left on by the renderer would leave part
        // of the copy unwritten.
        gl.Disable(GL_SCISSOR_TEST);
        gl.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    } else {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Taken before the clean-up, so that an error raised there is not mistaken for a failed read.
    const GLenum readError = gl.GetError();
    if (resolved) {
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &resolved);
        gl.DeleteRenderbuffers(1, &color);
    }
    if (const GLenum error = readError; error != GL_NO_ERROR) {
        Debug::LogError("Screenshot: reading the framebuffer failed with GL error " +
                        std::to_string(error));
        return false;
    }
    return true;
}

bool Screenshot::WritePng(const std::string& path, int width, int height) {
    std::vector<Color32> pixels;
    if (!ReadPixels(width, height, pixels)) return false;
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<Color32> rows(pixels.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        // With a height of 3, output rows 0, 1 and 2 come from GL rows 2, 1 and 0.
        const std::size_t from = (static_cast<std::size_t>(height) - 1 - y) * w;
        std::memcpy(&rows[y * w], &pixels[from], w * sizeof(Color32));
    }
    // A camera may clear to a transparent background; the window still shows it opaque.
    for (Color32& c : rows)
        c.a = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, rows.data(),
                       static_cast<int>(w * sizeof(Color32))) == 0) {
        Debug::LogError("Screenshot: could not write " + path);
        return false;
    }
    return true;
}

// Overwrites whatever the slot holds, a finished result included, so status() then speaks of the
// new request alone.
void Screenshot::RequestAfterFrame(std::int64_t frame, std::string path) {
    Request& r = State();
    r.status = ScreenshotStatus::Pending;
    r.frame = frame;
    r.path = std::move(path);
}

void Screenshot::CancelRequest() {
    Request& r = State();
    // A finished request keeps Written or Failed, so its outcome can still be read after a late
    // cancel.
    if (r.status == ScreenshotStatus::Pending) r.status = ScreenshotStatus::None;
}

ScreenshotStatus Screenshot::status() {
    return State().status;
}

const std::string& Screenshot::requestedPath() {
    return State().path;
}

bool Screenshot::CaptureIfDue(int width, int height) {
    Request& r = State();
    if (r.status != ScreenshotStatus::Pending) return false;
    const Runtime* runtime = Runtime::TryCurrent();
    // For frame 10, a count of 9 leaves the request pending, while 10 or 12 takes it. Without a
    // current Runtime there is no count to compare, so the request waits.
    if (!runtime || runtime->time().frameCount < r.frame) return false;
    const bool written = WritePng(r.path, width, height);
    // Either result ends the request: a failed write is not tried again on the next frame.
    r.status = written ? ScreenshotStatus::Written : ScreenshotStatus::Failed;
    return written;
}

}  // namespace engine
