#pragma once
// GPU copies of Texture2D pixels, keyed by the texture's id() (never reused), uploaded again when
// its version() has moved on. The frame hands textures over as plain pointers, so the cache
// cannot see a texture die: an entry not used for `evictAfterFrames` frames is dropped instead,
// and comes back with one upload if its texture is drawn again.

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/internal/GlFunctions.h"

namespace engine {

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Makes the 1x1 white texture that stands in for "no texture".
    void Init();
    // The GL texture for `texture` (white for null), uploaded first if needed.
    GLuint Get(const Texture2D* texture, std::uint64_t frame);
    void Evict(std::uint64_t frame, std::uint64_t evictAfterFrames);
    void Clear();

    int size() const { return static_cast<int>(entries_.size()); }
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };

    void Upload(const Texture2D& texture, GLuint name);

    std::unordered_map<std::uint64_t, Entry> entries_;
    GLuint white_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
