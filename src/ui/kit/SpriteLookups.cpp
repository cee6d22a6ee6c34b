#include "src/ui/kit/SpriteLookups.h"

namespace Quillmere::UI_Kit::Sprites::Lookups {

// The walk of the keys in ascending order, without sorting: the greatest key not above the
// value wins, and among equal keys the later entry, as a stable sort would leave them.
const std::shared_ptr<engine::Sprite>& SpriteLookups::Get(int value) const {
    const SpriteLookup* best = nullptr;
    for (const SpriteLookup& entry : lookups) {
        if (entry.Key > value) continue;
        if (!best || entry.Key >= best->Key) best = &entry;
    }
    return best ? best->Value : defaultTexture;
}

}  // namespace Quillmere::UI_Kit::Sprites::Lookups
