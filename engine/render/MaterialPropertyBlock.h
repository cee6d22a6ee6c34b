#pragma once
// Per-renderer values laid over its materials without copying them: a renderer draws with the
// block's value for each property the block holds and the material's for every other one. The
// renderer keeps a copy of the block it is given, so one block object can be reused for many
// renderers (read with GetPropertyBlock, change, write back with SetPropertyBlock).

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

class Texture2D;

class MaterialPropertyBlock {
public:
    void SetColor(int id, const Color& color) { properties_.SetVector(id, color); }
    void SetColor(std::string_view name, const Color& color);
    void SetVector(int id, const Vector4& value) { properties_.SetVector(id, value); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetTexture(int id, std::shared_ptr<Texture2D> texture) {
        properties_.SetTexture(id, std::move(texture));
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);

    // What the block does not hold reads as zero (null for a texture).
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(int id) const { return properties_.Has(id); }

    void Clear() { properties_.Clear(); }
    bool isEmpty() const { return properties_.empty(); }

    const MaterialProperties& properties() const { return properties_; }

private:
    MaterialProperties properties_;
};

}  // namespace engine
