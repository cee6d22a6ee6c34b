/*
 * Hands out GL texture names for Texture2D objects, uploading pixels when an entry is new or its
 * version differs. Get stamps each entry it serves with the caller's frame number, and Evict
 * deletes entries whose stamp has fallen too far behind. Init has to run before Get can answer
 * with the white texture, and calls that reach GL need the context owning these names to be
 * current.
 */
#include "engine/render/gl/internal/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    Clear();
}

void GlTextureCache::Init() {
    const GlFunctions& gl = GlFunctions::Get();
    if (white_ != 0) return;
    const unsigned char white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white_);
    gl.BindTexture(GL_TEXTURE_2D, white_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter reads mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint GlTextureCache::Get(const Texture2D* texture, std::uint64_t frame) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    auto [it, added] = entries_.try_emplace(texture->id());
    Entry& entry = it->second;
    entry.lastUsed = frame;
    if (added) GlFunctions::Get().GenTextures(1, &entry.name);
    // A fresh entry starts at version 0, which the texture's own version might equal, so `added`
    // is tested as well.
    if (added || entry.version != texture->version()) {
        Upload(*texture, entry.name);
        entry.version = texture->version();
    }
    return entry.name;
}

void GlTextureCache::Upload(const Texture2D& texture, GLuint name) {
    const GlFunctions& gl = GlFunctions::Get();
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Texture2D rows run bottom to top, as GL expects: no flip.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture.pixels().data());
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    ++uploads_;
}

void GlTextureCache::Evict(std::uint64_t frame, std::uint64_t evictAfterFrames) {
    const GlFunctions& gl = GlFunctions::Get();
    std::erase_if(entries_, [&](const auto& pair) {
        // The subtraction is unsigned, so `frame` must not run behind lastUsed. With a limit of
        // 60, an entry last used in frame 100 survives frame 160 and goes in 161.
        if (frame - pair.second.lastUsed <= evictAfterFrames) return false;
        gl.DeleteTextures(1, &pair.second.name);
        return true;
    });
}

void GlTextureCache::Clear() {
    if (GlFunctions::loaded()) {
        const GlFunctions& gl = GlFunctions::Get();
        for (auto& [id, entry] : entries_)
            gl.DeleteTextures(1, &entry.name);
        if (white_ != 0) gl.DeleteTextures(1, &white_);
    }
    entries_.clear();
    // Zero lets a later Init make the white texture again.
    white_ = 0;
}

}  // namespace engine
