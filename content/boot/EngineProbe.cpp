/*
 * Runs an endless coroutine that waits one second before each count, the first included.
 */
#include "content/boot/EngineProbe.h"

namespace content {

void EngineProbe::Start() {
    StartCoroutine(Tick());
}

engine::Routine EngineProbe::Tick() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        ++routineTicks;
    }
}

}  // namespace content
