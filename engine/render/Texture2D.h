#pragma once
// An RGBA8 image kept in memory: fonts, sprites and generated textures write their pixels here and
// the GPU backend uploads them when `version()` moves on. Rows go bottom to top, so texel (0, 0)
// is the bottom-left corner and uv (0, 0) reads it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, Color32 fill = {255, 255, 255, 255});
    // A copy is a new texture with its own id, so that a backend's upload cache never takes it
    // for the original; assigning keeps the target's id and moves its version on.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; Touch(); }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; Touch(); }

    Color32 GetPixel(int x, int y) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 c);
    std::span<Color32> pixels() { return pixels_; }
    std::span<const Color32> pixels() const { return pixels_; }
    // Changes the size; the content is refilled with `fill`.
    void Reinitialize(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Marks the pixels changed after writing through pixels(): the backend uploads them again.
    void Apply() { Touch(); }

    // Starts at 1 and grows with every change; a backend compares it with what it uploaded.
    std::uint64_t version() const { return version_; }
    // Unique for the process, never reused: the backend's cache key.
    std::uint64_t id() const { return id_; }

    // A 1x1 opaque white texture shared by everything drawn without a texture.
    static const std::shared_ptr<Texture2D>& whiteTexture();

private:
    void Touch() { ++version_; }

    std::string name_;
    int width_;
    int height_;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
