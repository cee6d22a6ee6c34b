#pragma once
// The game's tuning records and the assets that carry them. Nothing in the game reads a value
// from them yet; they are where tuning that belongs to the whole game goes.

#include <memory>

#include "src/time/TimeFormatter.h"

namespace Quillmere {

struct BaseGameSettings {};
struct GameSettings : BaseGameSettings {};

struct BaseArtSettings {
    TimeFormatter timeFormat;
};
struct ArtSettings : BaseArtSettings {};

struct AssetGameSettings {
    GameSettings data;
    const GameSettings& Data() const { return data; }
};

struct AssetArtSettings {
    ArtSettings data;
    const ArtSettings& Data() const { return data; }
};

}  // namespace Quillmere
