/*
 * Holds a shader together with one set of property values and gives typed access to them by id or
 * by name. The name overloads turn the name into an id and forward to the id versions, which do
 * the work on properties_; the main colour and main texture shortcuts take the same route with
 * cached ids. Reading a property that is not there gives a neutral value instead of failing. The
 * constructor and SetShader both go through CheckedShader, so neither leaves the shader null.
 */
#include "engine/render/Material.h"

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

const Shader* CheckedShader(const Shader* shader) {
    if (shader) return shader;
    Debug::LogError("A material needs a shader; using \"Standard\"");
    return &Shader::standard();
}

int MainColor() {
    // Looked up on the first call only, so the shortcuts skip the name lookup afterwards.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int MainTex() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

Vector4 StOf(const MaterialProperties& p, int id) {
    const MaterialProperties::TextureSlot* slot = p.FindTexture(id);
    // Scale sits in x and y, offset in z and w, so a missing slot reads as scale 1 and offset 0,
    // which leaves texture coordinates unchanged.
    return slot ? slot->st : Vector4(1, 1, 0, 0);
}

}  // namespace

// The name and the properties are read through shader_, so shader_ must stay declared before them
// in the class: members are initialised in declaration order, not in the order written here.
Material::Material(const Shader* shader)
    : shader_(CheckedShader(shader)), name_(shader_->name()), properties_(shader_->defaults()) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    const Shader* shader = Shader::Find(shaderName);
    if (!shader) {
        // Replacing the shader here, before the constructor sees a null, lets the error carry the
        // requested name and avoids a second, vaguer one from CheckedShader.
        Debug::LogError("No shader named \"" + std::string(shaderName) + "\"; using \"Standard\"");
        shader = &Shader::standard();
    }
    return std::make_shared<Material>(shader);
}

const std::shared_ptr<Material>& Material::defaultMaterial() {
    // Every caller gets this same instance, so editing it changes everything drawn with it.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(&Shader::standard());
        m->SetName("Default-Material");
        return m;
    }();
    return material;
}

void Material::SetShader(const Shader* shader) {
    shader_ = CheckedShader(shader);
    // Only fills gaps: values already set are kept across the change of shader, and properties the
    // new shader lacks are not removed. The material's name stays as it was too.
    properties_.AddMissing(shader_->defaults());
}

Color Material::color() const {
    return GetColor(MainColor());
}
void Material::SetColor(const Color& color) {
    SetColor(MainColor(), color);
}
std::shared_ptr<Texture2D> Material::mainTexture() const {
    return GetTexture(MainTex());
}
void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    SetTexture(MainTex(), std::move(texture));
}
Vector2 Material::mainTextureOffset() const {
    return GetTextureOffset(MainTex());
}
void Material::SetMainTextureOffset(const Vector2& offset) {
    SetTextureOffset(MainTex(), offset);
}
Vector2 Material::mainTextureScale() const {
    return GetTextureScale(MainTex());
}
void Material::SetMainTextureScale(const Vector2& scale) {
    SetTextureScale(MainTex(), scale);
}

void Material::SetColor(int id, const Color& color) {
    // Colours are stored as vectors, so SetColor and GetVector with the same id work on the same
    // value.
    properties_.SetVector(id, color);
}
void Material::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}
Color Material::GetColor(int id) const {
    return GetVector(id);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
void Material::SetVector(int id, const Vector4& value) {
    properties_.SetVector(id, value);
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
Vector4 Material::GetVector(int id) const {
    const Vector4* v = properties_.FindVector(id);
    // Zero for a missing vector also means that GetColor returns black with alpha 0.
    return v ? *v : Vector4::zero;
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}
void Material::SetFloat(int id, float value) {
    properties_.SetFloat(id, value);
}
void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
float Material::GetFloat(int id) const {
    const float* f = properties_.FindFloat(id);
    // A stored 0 looks the same as a missing property; HasProperty tells them apart.
    return f ? *f : 0.0f;
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
void Material::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    properties_.SetTexture(id, std::move(texture));
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::shared_ptr<Texture2D> Material::GetTexture(int id) const {
    const MaterialProperties::TextureSlot* slot = properties_.FindTexture(id);
    // Null can mean that there is no such slot or that the slot has no texture assigned.
    return slot ? slot->texture : nullptr;
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
void Material::SetTextureOffset(int id, const Vector2& offset) {
    // Scale and offset share one vector, so the present one is read first and its scale written
    // back. With (2, 2, 0, 0) stored, an offset of (0.5, 0) gives (2, 2, 0.5, 0).
    const Vector4 st = StOf(properties_, id);
    properties_.SetTextureST(id, {st.x, st.y, offset.x, offset.y});
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    SetTextureOffset(Shader::PropertyToID(name), offset);
}
Vector2 Material::GetTextureOffset(int id) const {
    const Vector4 st = StOf(properties_, id);
    return {st.z, st.w};
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    return GetTextureOffset(Shader::PropertyToID(name));
}
void Material::SetTextureScale(int id, const Vector2& scale) {
    // The counterpart of SetTextureOffset: here the offset in z and w is carried over.
    const Vector4 st = StOf(properties_, id);
    properties_.SetTextureST(id, {scale.x, scale.y, st.z, st.w});
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    SetTextureScale(Shader::PropertyToID(name), scale);
}
Vector2 Material::GetTextureScale(int id) const {
    const Vector4 st = StOf(properties_, id);
    return {st.x, st.y};
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    return GetTextureScale(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    return properties_.Has(id);
}
bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

int Material::renderQueue() const {
    // A negative value means no queue was set on the material, while 0 counts as set. The shader
    // is given the whole material, so its answer may depend on the current property values and is
    // asked for anew on each call.
    return renderQueue_ >= 0 ? renderQueue_ : shader_->RenderQueueFor(*this);
}

}  // namespace engine
