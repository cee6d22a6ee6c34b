/*
 * Turns a single platform flag into its name.
 */
#include "src/analytics/Platform.h"

namespace Quillmere {

const char* FormatEnumName(Platform platform) {
    switch (platform) {
        case Platform::None:
            return "None";
        case Platform::Firebase:
            return "Firebase";
        case Platform::AppsFlyer:
            return "AppsFlyer";
        case Platform::DeltaDNA:
            return "DeltaDNA";
    }
    // Reached by combined sets: Firebase | DeltaDNA is 5, which matches no case.
    return "";
}

}  // namespace Quillmere
