#pragma once
// A spawner of level chunks dealt from a shuffled deck of templates. Chunks placed in the scene by
// hand come first; the deck then deals new ones, reshuffling whenever it is used up, and never
// deals the same template twice in a row across a reshuffle. Concrete spawners say where a chunk
// goes after its predecessor (PostSpawn) and fill `prefabs`.
//
// In this file, in order: the fields, the counts and look-ups, initialisation (the first deck puts
// the templates already in the scene last), dealing, reshuffling and replacing the deck.
//
// Decks hold template names; a template is its chunk's scene-object name.

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "src/game/GameBehaviour.h"
#include "src/util/DevLog.h"
#include "src/util/RandomExtensions.h"

template <typename T>
class GenericChunkSpawner : public Quillmere::GameBehaviour {
    static_assert(std::is_base_of_v<Quillmere::GameBehaviour, T>,
                  "a chunk is a game behaviour the spawner initialises");

public:
    std::vector<engine::Ref<T>> chunksFromScene;
    // Where the first dealt chunk goes when no chunk precedes it.
    engine::Vector3 startSpawnPoint = engine::Vector3::zero;
    // Chunks dealt at initialisation.
    int startLevels = 2;
    engine::Ref<engine::Transform> spawnUnder;

    virtual int ChunkCount() const {
        return chunksRuntime ? static_cast<int>(chunksRuntime->size()) : 0;
    }
    virtual int SpawnCount() const { return spawned ? static_cast<int>(spawned->size()) : 0; }
    // The chunk at `index` of the scene's followed by the dealt ones; null outside them.
    virtual T* operator[](int index) const {
        if (!chunksRuntime || index < 0 || index >= ChunkCount()) return nullptr;
        return (*chunksRuntime)[static_cast<std::size_t>(index)].get();
    }
    virtual T* GetSpawned(int index) const {
        if (!spawned || index < 0 || index >= SpawnCount()) return nullptr;
        return (*spawned)[static_cast<std::size_t>(index)].get();
    }
    bool WasSpawned(const T* item) const { return spawned && IndexOf(*spawned, item) >= 0; }
    int RuntimeIndexOf(const T* item) const {
        return chunksRuntime ? IndexOf(*chunksRuntime, item) : -1;
    }
    // The deck as it stands, and the card dealt next.
    const std::vector<engine::Prefab>& Deck() const { return shuffled; }
    int ShuffleIndex() const { return shuffleIndex; }

    // The creation step: the names of the chunks placed by hand, so that the first deck can deal
    // their templates last.
    void Awake() override {
        predefinedNames.reset();
        if (!chunksFromScene.empty()) {
            predefinedNames.emplace();
            for (const auto& chunk : chunksFromScene) {
                if (chunk) predefinedNames->insert(chunk->gameObject().name());
            }
        }
        if (!spawned) spawned.emplace();
    }

    void OnInitialize() override {
        if (!spawned) spawned.emplace();
        for (const auto& chunk : *spawned) {
            if (chunk) engine::Object::Destroy(chunk->gameObject());
        }
        spawned->clear();
        chunksRuntime.emplace();
        chunksRuntime->reserve(chunksFromScene.size() + 100);
        SpecialCases();
        for (const auto& chunk : chunksFromScene) {
            if (!chunk) continue;
            chunksRuntime->push_back(chunk);
            chunk->Initialize(this);
        }
        InitialShuffle();
        // A deal that fails (no deck, a template that cannot be made) ends the start: it would
        // fail the same way again.
        while (SpawnCount() < startLevels) {
            if (!SpawnChunk()) break;
        }
    }

    // Puts `item` in place after `previous`: the first dealt chunk goes to startSpawnPoint when
    // nothing precedes it; concrete spawners attach the others.
    virtual void PostSpawn(T& item, T* previous) {
        if (!previous) item.transform().SetPosition(startSpawnPoint);
    }

    // Every chunk among the spawner's descendants becomes a chunk of the scene.
    virtual void FindChunks() {
        chunksFromScene.clear();
        for (T* chunk : this->template GetComponentsInChildren<T>(true))
            chunksFromScene.emplace_back(chunk);
    }

    // Takes `newDeck` in place of the deck; dealing goes on at the same position. The first card
    // differs from the old deck's last whenever the new deck can manage it.
    virtual void ReplaceDeck(const std::vector<engine::Prefab>& newDeck) {
        if (newDeck.empty()) {
            Quillmere::DevLog::LogError(this, "", "Replacement deck needs at least 1 prefab");
            return;
        }
        if (newDeck.size() == 1) {
            Quillmere::DevLog::LogWarning(
                this, "",
                "Replacement deck is too empty, it needs at least two non-identical prefabs");
        }
        const std::optional<engine::Prefab> last =
            shuffled.empty() ? std::nullopt : std::optional<engine::Prefab>(shuffled.back());
        shuffled = newDeck;
        if (shuffled.size() < 2) return;
        // A deck of nothing but the remembered card can never start otherwise: it is taken as it
        // is rather than shuffled for ever.
        const bool canDiffer =
            !last || std::any_of(shuffled.begin(), shuffled.end(),
                                 [&](const engine::Prefab& card) { return card != *last; });
        do {
            Quillmere::RandomExtensions::Shuffle(shuffled);
        } while (canDiffer && last && shuffled.front() == *last);
    }

protected:
    // The templates that make up the deck.
    std::vector<engine::Prefab> prefabs;

    // A hook for concrete spawners, run before the scene's chunks are taken in.
    virtual void SpecialCases() {}

    virtual void InitialShuffle() {
        std::vector<engine::Prefab> pre;
        if (predefinedNames) {
            for (const engine::Prefab& card : prefabs) {
                if (predefinedNames->count(card.name())) pre.push_back(card);
            }
        }
        const int n = static_cast<int>(prefabs.size());
        std::vector<engine::Prefab> deck = prefabs;
        if (!pre.empty()) {
            std::erase_if(deck, [&](const engine::Prefab& card) {
                return std::find(pre.begin(), pre.end(), card) != pre.end();
            });
            Quillmere::RandomExtensions::Shuffle(pre);
            deck.insert(deck.end(), pre.begin(), pre.end());
        }
        Quillmere::RandomExtensions::Shuffle(deck, 0, n - static_cast<int>(pre.size()));
        shuffled = std::move(deck);
    }

    // Deals the next card: the new chunk, or null (logged) when there is no deck or the card
    // could not be made into a chunk.
    virtual T* SpawnChunk() {
        if (!chunksRuntime) chunksRuntime.emplace();
        if (!spawned) spawned.emplace();
        T* previous = chunksRuntime->empty() ? nullptr : chunksRuntime->back().get();
        if (shuffled.empty()) {
            Quillmere::DevLog::LogError(this, "", "The chunk deck is empty: nothing to deal");
            return nullptr;
        }
        HandleReshuffle();
        const engine::Prefab card = shuffled[static_cast<std::size_t>(shuffleIndex)];
        ++shuffleIndex;
        engine::GameObject* object = SpawnObject(card);
        T* item = object ? object->GetComponent<T>() : nullptr;
        if (!item) {
            Quillmere::DevLog::LogError(
                this, "", "Chunk template '" + card.name() + "' does not make a chunk");
            if (object) engine::Object::DestroyImmediate(*object);
            return nullptr;
        }
        PostSpawn(*item, previous);
        item->Initialize(this);
        chunksRuntime->emplace_back(item);
        spawned->emplace_back(item);
        return item;
    }

    // A copy of the card under spawnUnder, on its layer, out of sight until it is placed.
    virtual engine::GameObject* SpawnObject(const engine::Prefab& card) {
        engine::GameObject* object = engine::Object::Instantiate(card, spawnUnder.get());
        if (!object) return nullptr;
        if (spawnUnder) object->SetLayer(spawnUnder->gameObject().layer());
        engine::Transform& t = object->transform();
        t.SetLocalRotation(engine::Quaternion::identity);
        t.SetLocalScale(engine::Vector3::one);
        t.SetLocalPosition({1000, 0, 0});
        return object;
    }

    virtual void HandleReshuffle() {
        const int size = static_cast<int>(shuffled.size());
        if (size > 1 && shuffleIndex < size) return;
        if (size > 1) {
            const engine::Prefab last = shuffled.back();
            Quillmere::RandomExtensions::Shuffle(shuffled);
            if (shuffled.front() == last) SwapFrontWithOtherThan(last);
        }
        shuffleIndex = 0;
    }

private:
    template <typename List>
    static int IndexOf(const List& list, const T* item) {
        for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k].get() == item) return static_cast<int>(k);
        }
        return -1;
    }

    // Swaps the first card with one drawn at random from the later cards that are not `last`
    // (with distinct templates, any later card), so that a deck holding the same template twice
    // still does not repeat it across the reshuffle.
    void SwapFrontWithOtherThan(const engine::Prefab& last) {
        int others = 0;
        for (std::size_t k = 1; k < shuffled.size(); ++k)
            others += shuffled[k] != last;
        if (others == 0) return;
        int pick = engine::Random::Range(0, others);
        for (std::size_t k = 1; k < shuffled.size(); ++k) {
            if (shuffled[k] == last) continue;
            if (pick-- == 0) {
                std::swap(shuffled.front(), shuffled[k]);
                return;
            }
        }
    }

    std::optional<std::set<std::string>> predefinedNames;
    std::optional<std::vector<engine::Ref<T>>> chunksRuntime;
    std::optional<std::vector<engine::Ref<T>>> spawned;
    std::vector<engine::Prefab> shuffled;
    int shuffleIndex = 0;
};
