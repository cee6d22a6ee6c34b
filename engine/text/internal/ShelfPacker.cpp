/*
 * Pack tries the shelves already opened and starts a new one at top_ only when none suits; space
 * left on a shelf stays usable for later items.
 */
#include "engine/text/internal/ShelfPacker.h"

namespace engine {

ShelfPacker::ShelfPacker(int width, int height, int gap)
    : width_(width), height_(height), gap_(gap), top_(gap) {}

bool ShelfPacker::Pack(int width, int height, int& x, int& y) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height < height || shelf.x + width + gap_ > width_) continue;
        // A much taller shelf would waste most of its row on a small item.
        if (shelf.height > height + height / 3 + 2) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        // Failing here changes nothing, so the same item can be tried again after Grow.
        if (top_ + height + gap_ > height_ || gap_ + width + gap_ > width_) return false;
        shelves_.push_back({top_, height, gap_});
        top_ += height + gap_;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    // With a gap of 1, a 10-wide item at 1 moves this to 12.
    best->x += width + gap_;
    return true;
}

void ShelfPacker::Grow(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace engine
