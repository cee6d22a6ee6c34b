/*
 * Creates the one shared generator on first use and hands out that same object afterwards.
 */
#include "engine/math/Random.h"

namespace engine {

RandomGenerator& Random::generator() {
    static RandomGenerator instance;
    return instance;
}

}  // namespace engine
