#pragma once
// What an object made on demand by a LazyInstance offers: a way to learn that its life has ended,
// so that the object can be removed and the asset it was made from let go of.

#include <functional>

namespace Quillmere {

class ILazyInstance {
public:
    virtual ~ILazyInstance() = default;

    // `action` runs when the instance closes. An instance that can also end by being destroyed
    // (a scene load) runs it from OnDestroy too; running it again after a close does nothing.
    virtual void AddEndOfObjectListener(std::function<void()> action) = 0;
};

}  // namespace Quillmere
