#pragma once
// The save key, checked before anything opens the encrypted save store, so that a start-up that
// cannot read or protect the player's saves stops with a message that says what to do instead of
// an exception from deep inside the boot.
//
// A first run needs no manual step: with no key material in the settings and no save in the data
// folder there is nothing to lose, so new key material is made and written into the settings file.
// Once saves exist they need the key they were made with; a missing or unusable key then stops the
// start. The data folder must be the app's data folder already (DataFolder::Open).

#include "src/core/Settings.h"

namespace arena {

enum class IfNoKey { MakeOne, Refuse };

// True when the app can go on; `settings` then holds the key (read again from the file when one was
// made). False after the reason went to stderr, each line starting with `who`: exit status 1.
// Warns when the settings file that holds a key can be read by other users.
bool CheckSaveKey(Quillmere::Settings& settings, IfNoKey ifNoKey, const char* who);

// Whether the data folder holds anything encrypted with the save key: a slot of the save store (or
// its pointer) in the preferences, or a save-slot file.
bool SaveDataExists(const Quillmere::Settings& settings);

}  // namespace arena
