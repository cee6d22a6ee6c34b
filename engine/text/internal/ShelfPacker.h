#pragma once
// Places rectangles in a growing texture row by row ("shelves"): each shelf is as tall as the
// first item put on it, and later items go on the lowest shelf that is tall enough without
// wasting much of its height. Growing the area keeps every placed rectangle where it is, so
// only the texture coordinates derived from the size change.

#include <vector>

namespace engine {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int gap);

    // Finds room for a width x height rectangle; false when the area is full.
    bool Pack(int width, int height, int& x, int& y);
    // Enlarges the area; shelves keep their places and gain the new width.
    void Grow(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y;
        int height;
        int x;  // where the next item on it goes
    };

    int width_;
    int height_;
    int gap_;  // empty texels kept between items so filtering never mixes neighbours
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace engine
