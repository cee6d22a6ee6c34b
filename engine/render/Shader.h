#pragma once
// The built-in shaders, and the table of property ids. A shader declares the properties a new
// material starts with and turns a material's values (with a renderer's property block over
// them) into the SurfaceParams the backend draws with:
//
//   "Standard"                 lit; _Color, _MainTex, _EmissionColor, _Mode (0 opaque,
//                              2 or more blended), and the charge glow: _AttackChargeColor
//                              times _AttackChargeAlpha added as emission
//   "Unlit/Color"              _Color, the charge glow
//   "Unlit/Texture"            _MainTex tinted by _Color, the charge glow
//   "Sprites/Default"          _MainTex tinted by _Color, blended, both sides
//   "Particles/Alpha Blended"  _MainTex tinted by _Color and _TintColor, blended, both sides
//   "Particles/Additive"       the same, added onto what is behind
//   "UI/Default"               _MainTex tinted by _Color, blended, both sides
//
// A texture's scale and offset can be overridden from a block with the vector "<name>_ST".

#include <string>
#include <string_view>

#include "engine/render/MaterialProperties.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Material;
class MaterialPropertyBlock;

class Shader {
public:
    // The same name always gives the same id, for the life of the process; ids are never 0.
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id PropertyToID never gave.
    static const std::string& PropertyName(int id);

    // A built-in shader by name; null when there is none of that name.
    static const Shader* Find(std::string_view name);
    static const Shader& standard();

    const std::string& name() const { return name_; }
    // The properties, with their starting values, that a material of this shader holds.
    const MaterialProperties& defaults() const { return defaults_; }
    // Opaque geometry draws at 2000, blended at 3000 and later.
    int RenderQueueFor(const Material& material) const;
    // `block` may be null; a property it holds wins over the material's.
    void Resolve(const Material& material, const MaterialPropertyBlock* block,
                 SurfaceParams& out) const;

    enum class Kind {
        Standard,
        UnlitColor,
        UnlitTexture,
        Sprite,
        ParticlesAlphaBlended,
        ParticlesAdditive,
        UI
    };
    Kind kind() const { return kind_; }

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    friend struct BuiltinShaders;
    Shader(std::string name, Kind kind);

    std::string name_;
    Kind kind_;
    MaterialProperties defaults_;
};

}  // namespace engine
