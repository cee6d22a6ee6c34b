/*
 * Turns the stored fraction into a whole percent (0.125 gives 12) or a random yes-or-no.
 */
#include "src/util/Percentage.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Quillmere {

int Percentage::Percent() const {
    return engine::Mathf::RoundToInt(chance * 100.0f);
}

bool Percentage::Roll() const {
    return engine::Random::value() <= chance;
}

}  // namespace Quillmere
