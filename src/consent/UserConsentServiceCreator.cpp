/*
 * Builds a new consent service at each call, sharing this creator's settings with it.
 */
#include "src/consent/UserConsentServiceCreator.h"

#include "src/consent/UserConsentService.h"

namespace Quillmere {

std::shared_ptr<IQuillService> UserConsentServiceCreator::CreateService() {
    return std::make_shared<UserConsentService>(settings);
}

}  // namespace Quillmere
