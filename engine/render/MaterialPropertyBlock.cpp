/*
 * Forwards each by-name call to its by-id overload through Shader::PropertyToID, so both forms
 * reach the same entry. The by-id getters look the value up in properties_ and turn a missing
 * entry into zero or null.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// Colours are stored as vectors, so this also reads what SetVector wrote under the id.
Color MaterialPropertyBlock::GetColor(int id) const {
    return GetVector(id);
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const Vector4* v = properties_.FindVector(id);
    return v ? *v : Vector4::zero;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
// A stored 0 and a missing entry read alike; HasProperty tells them apart.
float MaterialPropertyBlock::GetFloat(int id) const {
    const float* f = properties_.FindFloat(id);
    return f ? *f : 0.0f;
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
// Null comes back both for a missing slot and for one that was set to a null texture.
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(int id) const {
    const MaterialProperties::TextureSlot* slot = properties_.FindTexture(id);
    return slot ? slot->texture : nullptr;
}
std::shared_ptr<Texture2D> MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

}  // namespace engine
