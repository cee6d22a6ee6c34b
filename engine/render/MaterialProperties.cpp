/*
 * Keeps property values in three unsorted vectors, for floats, vectors and textures, each searched
 * front to back by id. Writing replaces the entry with that id or appends one, so an id occurs at
 * most once per vector, though the same id may sit in more than one of them. The finders return
 * pointers into the vectors, null when the id is absent; a later append can reallocate and
 * invalidate them.
 */
#include "engine/render/MaterialProperties.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

template <typename Entries, typename T>
void Put(Entries& entries, int id, const T& value) {
    for (auto& e : entries) {
        if (e.id == id) {
            e.value = value;
            return;
        }
    }
    entries.push_back({id, value});
}

template <typename Entries>
auto Find(const Entries& entries, int id) -> decltype(&entries.front().value) {
    for (const auto& e : entries) {
        if (e.id == id) return &e.value;
    }
    return nullptr;
}

}  // namespace

void MaterialProperties::SetFloat(int id, float value) {
    Put(floats_, id, value);
}

void MaterialProperties::SetVector(int id, const Vector4& value) {
    Put(vectors_, id, value);
}

// Finds the slot or appends one with scale 1, offset 0 and no texture, so SetTexture and
// SetTextureST can come in either order. The reference holds only until the next append.
MaterialProperties::TextureSlot& MaterialProperties::TextureEntry(int id) {
    for (TextureSlot& slot : textures_) {
        if (slot.id == id) return slot;
    }
    TextureSlot& slot = textures_.emplace_back();
    slot.id = id;
    return slot;
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
    TextureSlot& slot = TextureEntry(id);
    slot.texture = std::move(texture);
    slot.hasTexture = true;
}

void MaterialProperties::SetTextureST(int id, const Vector4& st) {
    TextureEntry(id).st = st;
}

const float* MaterialProperties::FindFloat(int id) const {
    return Find(floats_, id);
}

const Vector4* MaterialProperties::FindVector(int id) const {
    return Find(vectors_, id);
}

const MaterialProperties::TextureSlot* MaterialProperties::FindTexture(int id) const {
    for (const TextureSlot& slot : textures_) {
        if (slot.id == id) return &slot;
    }
    return nullptr;
}

bool MaterialProperties::Has(int id) const {
    return FindFloat(id) || FindVector(id) || FindTexture(id);
}

// A texture slot is taken whole or skipped whole: if only a scale was written here for an id, the
// other side's texture for that id is not taken.
void MaterialProperties::AddMissing(const MaterialProperties& other) {
    for (const auto& e : other.floats_) {
        if (!FindFloat(e.id)) floats_.push_back(e);
    }
    for (const auto& e : other.vectors_) {
        if (!FindVector(e.id)) vectors_.push_back(e);
    }
    for (const TextureSlot& slot : other.textures_) {
        if (!FindTexture(slot.id)) textures_.push_back(slot);
    }
}

void MaterialProperties::Clear() {
    floats_.clear();
    vectors_.clear();
    textures_.clear();
}

}  // namespace engine
