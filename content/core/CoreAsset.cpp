#include "content/core/CoreAsset.h"

#include "src/core/Core.h"

namespace content {

Quillmere::Core& CoreAsset() {
    // The services (consent, analytics, social network) join the creator list as they are built.
    static Quillmere::Core core;
    return core;
}

}  // namespace content
