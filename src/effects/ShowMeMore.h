#pragma once
// Shows objects by a count: each entry's object is shown exactly while the count reaches its
// value (stars for a score, pips for a level).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Quillmere {

class ShowMeMore : public engine::Component {
public:
    struct ShowMeAt {
        engine::Ref<engine::Transform> show;
        int value = 0;

        void Handle(int test) const {
            if (engine::Transform* t = show.get()) t->gameObject().SetActive(test >= value);
        }
    };

    std::vector<ShowMeAt> handle;

    void SetVisible(int count) const {
        for (const ShowMeAt& entry : handle)
            entry.Handle(count);
    }
};

}  // namespace Quillmere
