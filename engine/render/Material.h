#pragma once
// A shader and the values of its properties. Materials are held by shared_ptr and shared between
// renderers: a change shows on everything that uses the material. Copying one (what
// Renderer::material() does for its own instance) gives an independent material with the same
// shader, values and render queue.
//
// Properties are addressed by id (Shader::PropertyToID) or by name. Reading one the material does
// not hold gives the type's zero (null for a texture); writing one the shader does not declare
// still stores it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/MaterialProperties.h"

namespace engine {

class Shader;
class Texture2D;

class Material {
public:
    // A null shader is logged and replaced by "Standard".
    explicit Material(const Shader* shader);
    explicit Material(const Shader& shader) : Material(&shader) {}
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(const Shader* shader) {
        return std::make_shared<Material>(shader);
    }
    // A Find by name; an unknown shader is logged and "Standard" is used.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    // What new primitives are given: a white "Standard" material shared by all of them.
    static const std::shared_ptr<Material>& defaultMaterial();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const Shader& shader() const { return *shader_; }
    // Keeps the values already held; properties the new shader declares and the material lacks
    // start at the shader's values.
    void SetShader(const Shader* shader);

    // "_Color" and "_MainTex".
    Color color() const;
    void SetColor(const Color& color);
    std::shared_ptr<Texture2D> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(const Vector2& offset);
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(const Vector2& scale);

    void SetColor(int id, const Color& color);
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    void SetVector(int id, const Vector4& value);
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetTexture(int id, std::shared_ptr<Texture2D> texture);
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTextureOffset(int id, const Vector2& offset);
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(int id, const Vector2& scale);
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(int id) const;
    Vector2 GetTextureScale(std::string_view name) const;
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    // The shader's queue for the current values unless one was set; -1 goes back to the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue < 0 ? -1 : queue; }

    const MaterialProperties& properties() const { return properties_; }

private:
    const Shader* shader_;
    std::string name_;
    MaterialProperties properties_;
    int renderQueue_ = -1;
};

}  // namespace engine
