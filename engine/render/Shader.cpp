/*
 * Turns property names into small integer ids and uses those ids to read material values into the
 * SurfaceParams of a draw. The name table, the set of ids used here and the built-in shaders are
 * function-local statics, each built on first use; building the shaders pulls in the ids, and
 * those pull in the table. For a draw, Resolve() wraps the material and the optional block in a
 * Reader, fills the values shared by the kinds, then switches on the kind for lighting, blending
 * and depth. RenderQueueFor() uses the same Reader and the same blending test, but without a
 * block.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// With `is_transparent` here and in std::equal_to<>, the map can be searched by string_view
// without building a std::string for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Function-local, so ids can be taken from static initialisers anywhere in the program.
struct PropertyTable {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::deque<std::string> names;  // names[id - 1]; a deque keeps references stable
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

// Looked up once and kept, so that resolving a surface costs no string hashing.
struct Ids {
    int color = Shader::PropertyToID("_Color");
    int tintColor = Shader::PropertyToID("_TintColor");
    int mainTex = Shader::PropertyToID("_MainTex");
    int mainTexST = Shader::PropertyToID("_MainTex_ST");
    int emissionColor = Shader::PropertyToID("_EmissionColor");
    int mode = Shader::PropertyToID("_Mode");
    int chargeColor = Shader::PropertyToID("_AttackChargeColor");
    int chargeAlpha = Shader::PropertyToID("_AttackChargeAlpha");
};

const Ids& ids() {
    static const Ids i;
    return i;
}

// Looks in the block first, then in the material.
class Reader {
public:
    // Holds only a reference and a pointer into the material and the block, so a Reader must not
    // outlive either of them.
    Reader(const Material& m, const MaterialPropertyBlock* b)
        : material_(m.properties()), block_(b ? &b->properties() : nullptr) {}

    Vector4 GetVector(int id, const Vector4& fallback) const {
        if (block_) {
            if (const Vector4* v = block_->FindVector(id)) return *v;
        }
        const Vector4* v = material_.FindVector(id);
        return v ? *v : fallback;
    }
    float GetFloat(int id, float fallback) const {
        if (block_) {
            if (const float* f = block_->FindFloat(id)) return *f;
        }
        const float* f = material_.FindFloat(id);
        return f ? *f : fallback;
    }
    const Texture2D* GetTexture(int id) const {
        if (block_) {
            const auto* slot = block_->FindTexture(id);
            // A block's slot counts only when `hasTexture` is set; otherwise the material's
            // texture is used. A slot that is set but holds a null texture still wins, and the
            // result is then null.
            if (slot && slot->hasTexture) return slot->texture.get();
        }
        const auto* slot = material_.FindTexture(id);
        return slot ? slot->texture.get() : nullptr;
    }
    Vector4 GetTextureST(int id, int stId) const {
        if (block_) {
            // From the block only the separate "_ST" vector is read, so a block can move a texture
            // without replacing it. The material keeps scale and offset in the texture's slot;
            // with no slot the result is scale 1 and offset 0.
            if (const Vector4* v = block_->FindVector(stId)) return *v;
        }
        const auto* slot = material_.FindTexture(id);
        return slot ? slot->st : Vector4(1, 1, 0, 0);
    }

private:
    const MaterialProperties& material_;
    const MaterialProperties* block_;
};

// Scales the colour by both its own alpha and the charge alpha. The default colour (1, 0.25, 0.1,
// 1) with a charge alpha of 0.5 gives (0.5, 0.125, 0.05, 0). A negative charge alpha counts as 0,
// but there is no upper limit, so values above 1 brighten the glow further.
Color ChargeGlow(const Reader& r) {
    const Ids& i = ids();
    const Color glow = r.GetVector(i.chargeColor, Color::clear);
    const float alpha = Mathf::Max(r.GetFloat(i.chargeAlpha, 0.0f), 0.0f);
    return {glow.r * glow.a * alpha, glow.g * glow.a * alpha, glow.b * glow.a * alpha, 0.0f};
}

// Mode 1 still counts as opaque. Both the queue and the blend state depend on this test, so a
// change to the threshold reaches both.
bool BlendedStandard(const Reader& r) {
    return r.GetFloat(ids().mode, 0.0f) >= 2.0f;
}

}  // namespace

struct BuiltinShaders {
    Shader standard{"Standard", Shader::Kind::Standard};
    Shader unlitColor{"Unlit/Color", Shader::Kind::UnlitColor};
    Shader unlitTexture{"Unlit/Texture", Shader::Kind::UnlitTexture};
    Shader sprite{"Sprites/Default", Shader::Kind::Sprite};
    Shader particlesAlpha{"Particles/Alpha Blended", Shader::Kind::ParticlesAlphaBlended};
    Shader particlesAdditive{"Particles/Additive", Shader::Kind::ParticlesAdditive};
    Shader ui{"UI/Default", Shader::Kind::UI};

    // Find() searches this list, so a shader added above is found by name only once it is listed
    // here too and the array size raised.
    const Shader* all[7] = {
        &standard, &unlitColor, &unlitTexture, &sprite, &particlesAlpha, &particlesAdditive, &ui};

    static BuiltinShaders& Get() {
        static BuiltinShaders shaders;
        return shaders;
    }
};

// Fills in the starting values by kind. The charge alpha starts at 0, so a new material shows no
// glow until something raises it, although its glow colour is already set.
Shader::Shader(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {
    const Ids& i = ids();
    defaults_.SetVector(i.color, Color::white);
    const bool glows =
        kind == Kind::Standard || kind == Kind::UnlitColor || kind == Kind::UnlitTexture;
    if (kind != Kind::UnlitColor) defaults_.SetTextureST(i.mainTex, {1, 1, 0, 0});
    if (kind == Kind::Standard) {
        defaults_.SetVector(i.emissionColor, Color::black);
        defaults_.SetFloat(i.mode, 0.0f);
    }
    if (glows) {
        defaults_.SetVector(i.chargeColor, Color(1.0f, 0.25f, 0.1f, 1.0f));
        defaults_.SetFloat(i.chargeAlpha, 0.0f);
    }
    if (kind == Kind::ParticlesAlphaBlended || kind == Kind::ParticlesAdditive)
        defaults_.SetVector(i.tintColor, Color::white);
}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& table = Table();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    table.names.emplace_back(name);
    // Taken after the append, so the first name gets 1 and the id minus one is its index in
    // `names`. Names are never removed, which keeps earlier ids valid.
    const int id = static_cast<int>(table.names.size());
    table.ids.emplace(table.names.back(), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const PropertyTable& table = Table();
    // The lower bound is tested first, so a negative id never reaches the cast to an unsigned
    // size.
    if (id < 1 || static_cast<std::size_t>(id) > table.names.size()) return none;
    return table.names[static_cast<std::size_t>(id - 1)];
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader* s : BuiltinShaders::Get().all) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

const Shader& Shader::standard() {
    return BuiltinShaders::Get().standard;
}

int Shader::RenderQueueFor(const Material& material) const {
    switch (kind_) {
        case Kind::Standard:
            // The null block means that the queue follows from the material alone.
            return BlendedStandard(Reader(material, nullptr)) ? 3000 : 2000;
        case Kind::UnlitColor:
        case Kind::UnlitTexture:
            return 2000;
        default:
            return 3000;
    }
}

void Shader::Resolve(const Material& material, const MaterialPropertyBlock* block,
                     SurfaceParams& out) const {
    const Ids& i = ids();
    const Reader r(material, block);
    // Callers may reuse one SurfaceParams for several slots, so values left from the previous slot
    // are cleared first.
    out = SurfaceParams{};
    out.color = r.GetVector(i.color, Color::white);
    if (kind_ != Kind::UnlitColor) {
        out.texture = r.GetTexture(i.mainTex);
        out.textureST = r.GetTextureST(i.mainTex, i.mainTexST);
    }
    switch (kind_) {
        case Kind::Standard:
            out.emission =
                static_cast<Color>(r.GetVector(i.emissionColor, Color::black)) + ChargeGlow(r);
            // Emission is added light, so the alpha of the emission colour is dropped.
            out.emission.a = 0.0f;
            // Blended surfaces leave depth unwritten so that they don't hide what is drawn behind
            // them later. Lighting and culling keep their SurfaceParams defaults.
            if (BlendedStandard(r)) {
                out.blend = BlendMode::AlphaBlend;
                out.depthWrite = false;
            }
            return;
        case Kind::UnlitColor:
        case Kind::UnlitTexture:
            out.lit = false;
            out.emission = ChargeGlow(r);
            return;
        case Kind::ParticlesAlphaBlended:
        case Kind::ParticlesAdditive:
            out.color *= static_cast<Color>(r.GetVector(i.tintColor, Color::white));
            out.blend =
                kind_ == Kind::ParticlesAdditive ? BlendMode::Additive : BlendMode::AlphaBlend;
            break;
        case Kind::Sprite:
        case Kind::UI:
            out.blend = BlendMode::AlphaBlend;
            break;
    }
    // Only the kinds that `break` above get here: particles, sprites and UI. Standard and the
    // unlit kinds return early and so keep the default culling; a new kind must choose one of the
    // two ways out.
    out.lit = false;
    out.depthWrite = false;
    out.cullBack = false;
}

}  // namespace engine
