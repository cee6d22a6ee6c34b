/*
 * Bumps a counter through the store's own GetInt and SetInt, leaving Save to the caller.
 */
#include "src/persistence/BaseSaveController.h"

namespace Quillmere {

int BaseSaveController::IncrementCounter(std::string_view counter, int defaultValue) {
    const int value = GetInt(counter, defaultValue) + 1;
    SetInt(counter, value);
    return value;
}

}  // namespace Quillmere
