/*
 * Checks that an animator parameter keeps its stored id in step with its name, and that the
 * animator helpers go by that id alone. The first test changes the name in each supported way and
 * compares the id with the engine's hash. The second gives a value one parameter's name and
 * another's id, applies a helper, and reads both parameters back to see which one moved.
 */
#include "src/game/AnimatorParameter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/game/AnimatorExtension.h"

namespace Quillmere {
namespace {

using engine::Animator;

TEST(AnimatorParameter, TheIdFollowsTheNameAndSetupFillsOnlyAnUnsetValue) {
    AnimatorParameter unset;
    EXPECT_EQ(unset.Parameter(), "");
    EXPECT_EQ(unset.parameterHash, 0);
    unset.Setup("Idle");
    EXPECT_EQ(unset.Parameter(), "Idle");
    EXPECT_EQ(unset.parameterHash, Animator::StringToHash("Idle"));

    AnimatorParameter walk("Walk");
    EXPECT_EQ(walk.parameterHash, Animator::StringToHash("Walk"));
    // The value already has a name, so Setup must leave both name and id alone; SetParameter below
    // is the call that replaces them.
    walk.Setup("Run");
    EXPECT_EQ(walk.Parameter(), "Walk");
    EXPECT_EQ(walk.parameterHash, Animator::StringToHash("Walk"));

    walk.SetParameter("Run");
    EXPECT_EQ(walk.parameterHash, Animator::StringToHash("Run"));
    // Puts the id out of step on purpose, so the next call has to recompute it from the name.
    walk.parameterHash = 12345;
    walk.OnValidate();
    EXPECT_EQ(walk.parameterHash, Animator::StringToHash("Run"));
    walk.parameterHash = 12345;
    walk.SetHash();
    EXPECT_EQ(walk.parameterHash, Animator::StringToHash("Run"));
}

TEST(AnimatorExtension, AddressesTheParameterByItsStoredIdNotItsName) {
    engine::Runtime rt;
    auto controller = std::make_shared<engine::AnimatorController>("Warrior");
    // Each kind has at least two parameters, so a helper that went by name would change a valid
    // parameter of the right type and be caught by the readback.
    for (const char* name : {"Speed", "Turn"})
        controller->AddFloat(name);
    for (const char* name : {"Combo", "Level"})
        controller->AddInteger(name);
    for (const char* name : {"Grounded", "Blocking"})
        controller->AddBool(name);
    for (const char* name : {"Attack", "Dodge", "Hit", "Stun"})
        controller->AddTrigger(name);
    controller->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    Animator& animator = engine::GameObject::Create("Warrior").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(controller);

    using Read = float (*)(const Animator&, const char*);
    // The readers turn each kind of value into a float so that one table can hold all the cases; a
    // set bool or trigger reads as 1 and a clear one as 0.
    const Read readFloat = [](const Animator& a, const char* n) { return a.GetFloat(n); };
    const Read readInt = [](const Animator& a, const char* n) {
        return static_cast<float>(a.GetInteger(n));
    };
    const Read readBool = [](const Animator& a, const char* n) {
        return a.GetBool(n) ? 1.0f : 0.0f;
    };
    // One row: the helper to apply, how to read the result, and the values expected afterwards in
    // the addressed and the named parameter.
    struct Case {
        const char* named;
        const char* addressed;  // the parameter whose id the value holds
        void (*apply)(Animator&, const AnimatorParameter&);
        Read read;
        float expected;
        float untouched;  // what the named parameter keeps
    };
    const std::vector<Case> cases = {
        {"Speed", "Turn",
         [](Animator& a, const AnimatorParameter& p) { AnimatorExtension::SetFloat(a, p, 2.5f); },
         readFloat, 2.5f, 0},
        {"Combo", "Level",
         [](Animator& a, const AnimatorParameter& p) { AnimatorExtension::SetInteger(a, p, 3); },
         readInt, 3, 0},
        {"Grounded", "Blocking",
         [](Animator& a, const AnimatorParameter& p) { AnimatorExtension::SetBool(a, p, true); },
         readBool, 1, 0},
        {"Attack", "Dodge",
         [](Animator& a, const AnimatorParameter& p) { AnimatorExtension::SetTrigger(a, p); },
         readBool, 1, 0},
        {"Hit", "Stun",
         [](Animator& a, const AnimatorParameter& p) {
             // Both triggers are set first, so the reset has something to clear. The id is that of
             // Stun, so Stun must drop to 0 while Hit, the name, stays at 1.
             a.SetTrigger("Hit");
             a.SetTrigger("Stun");
             AnimatorExtension::ResetTrigger(a, p);
         },
         readBool, 0, 1},
    };
    // The animator is shared by all rows, which works because no two rows use the same parameter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        AnimatorParameter param(c.named);
        // Overwrites the id that the constructor derived, so name and id now point at different
        // parameters.
        param.parameterHash = Animator::StringToHash(c.addressed);
        c.apply(animator, param);
        EXPECT_EQ(c.read(animator, c.addressed), c.expected);
        EXPECT_EQ(c.read(animator, c.named), c.untouched);
    }
}

}  // namespace
}  // namespace Quillmere
