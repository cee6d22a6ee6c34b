#pragma once
// The property values a material or a property block holds, by property id: floats, vectors
// (colours are vectors too) and textures with their scale and offset. A handful of entries each,
// so they are kept in small vectors and searched in order; once a property exists, writing it
// again allocates nothing.

#include <memory>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

class MaterialProperties {
public:
    struct TextureSlot {
        int id = 0;
        std::shared_ptr<Texture2D> texture;
        Vector4 st{1, 1, 0, 0};   // scale xy, offset zw
        bool hasTexture = false;  // false: only the scale or offset was written
    };

    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);
    void SetTextureST(int id, const Vector4& st);

    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    const TextureSlot* FindTexture(int id) const;
    bool Has(int id) const;

    // Takes over the entries of `other` whose ids this one does not hold yet.
    void AddMissing(const MaterialProperties& other);
    void Clear();
    bool empty() const { return floats_.empty() && vectors_.empty() && textures_.empty(); }

private:
    template <typename T>
    struct Entry {
        int id;
        T value;
    };

    TextureSlot& TextureEntry(int id);

    std::vector<Entry<float>> floats_;
    std::vector<Entry<Vector4>> vectors_;
    std::vector<TextureSlot> textures_;
};

}  // namespace engine
