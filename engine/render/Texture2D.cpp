/*
 * Stores the pixels in one row-by-row array and keeps the id and version by which a change can be
 * noticed. Constructing or copying takes a new id, while edits, assignment and resizing keep the
 * id and raise the version through Touch(). Code that writes through pixels() bypasses this and
 * must call Apply() itself.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since the ids only need to differ and order no other memory.
    return next.fetch_add(1, std::memory_order_relaxed);
}

// A texture of no pixels would make every read an out-of-range one; the smallest real image
// stands in, and the caller hears about it.
int CheckedExtent(int extent, const char* what) {
    if (extent >= 1) return extent;
    Debug::LogError(std::string("Texture2D ") + what + " must be at least 1, got " +
                    std::to_string(extent) + "; using 1");
    return 1;
}

}  // namespace

// `pixels_` is sized from the checked members, not the raw arguments, which relies on `width_` and
// `height_` being declared before it.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(CheckedExtent(width, "width")),
      height_(CheckedExtent(height, "height")),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      id_(NextTextureId()) {}

// The version is not copied: under its new id the copy starts again at 1.
Texture2D::Texture2D(const Texture2D& other)
    : name_(other.name_),
      width_(other.width_),
      height_(other.height_),
      filterMode_(other.filterMode_),
      wrapMode_(other.wrapMode_),
      pixels_(other.pixels_),
      id_(NextTextureId()) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    name_ = other.name_;
    width_ = other.width_;
    height_ = other.height_;
    filterMode_ = other.filterMode_;
    wrapMode_ = other.wrapMode_;
    pixels_ = other.pixels_;
    Touch();
    return *this;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image follow the wrap mode, as sampling would.
    if (wrapMode_ == TextureWrapMode::Repeat) {
        // In C++ the remainder takes the sign of the left operand, so at width 4 an x of -1 stays
        // -1 and the test below turns it into 3. Clamping would give 0.
        x %= width_;
        y %= height_;
        if (x < 0) x += width_;
        if (y < 0) y += height_;
    } else {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // Returns before Touch(), so an ignored write causes no new upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = c;
    Touch();
}

void Texture2D::Reinitialize(int width, int height, Color32 fill) {
    width_ = CheckedExtent(width, "width");
    height_ = CheckedExtent(height, "height");
    // May reallocate, so spans taken earlier from pixels() must not be used afterwards.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
    Touch();
}

// One object serves all callers, so changing its pixels would show wherever it is used.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1, Color32{255, 255, 255, 255});
        t->SetName("White");
        return t;
    }();
    return white;
}

}  // namespace engine
