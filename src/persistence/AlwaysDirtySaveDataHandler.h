#pragma once
// A save-data handler whose data goes into every save: it is always dirty, and clearing the flag
// changes nothing. For data that must move with each save (a last-seen time), that must never
// miss one (consent), or a handler that stores its own keys when asked for its data (the game's).

#include "src/persistence/ISaveDataHandler.h"

namespace Quillmere {

class AlwaysDirtySaveDataHandler : public ISaveDataHandler {
public:
    bool IsDirtySaveData() const final { return true; }
    void SetIsDirtySaveData(bool) final {}
};

}  // namespace Quillmere
