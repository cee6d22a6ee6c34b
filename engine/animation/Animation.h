#pragma once
// The simple clip player: plays one clip at a time on its object, without a state machine or
// parameters. Clips are kept under their names; `clip` is the default one, played from its start
// whenever the component is enabled with `playAutomatically`. It steps in the frame's animation
// phase on scaled time, writes the clip's curves to the transforms below its object (the values
// they had when the clip started are the rest pose of the channels it does not drive) and sends
// the clip's events as named messages, as the Animator does.
//
// A clip that does not loop holds its last pose when it ends and the player stops; a looping one
// plays until Stop or another Play. Stepping allocates nothing; Play may, the first time it binds
// a clip's transforms.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedProperty.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class Animation : public Behaviour {
public:
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;

    // Keeps `added` under its name, in place of a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> added);
    // The clip of that name (the default clip included), or null.
    const AnimationClip* GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Starts the default clip, or the named one, from its start; false (and, for a name, logged)
    // when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Back to the start of the clip that plays (its events at 0 are sent again); nothing when
    // none plays.
    void Rewind();
    // Stops where it is: the pose stays.
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip, counting on across loops.
    double time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

    // One step of `deltaTime` seconds; the animation phase calls it every frame.
    void Animate(float deltaTime);

private:
    struct Binding {
        Ref<Transform> transform;
        float values[kAnimatedPropertyCount] = {};
        float rest[kAnimatedPropertyCount] = {};
        unsigned mask = 0;
    };

    bool Start(std::shared_ptr<const AnimationClip> next);
    void Bind();
    // False when a handler stopped this player, played another clip or destroyed it.
    bool SendEvents(double from, double to);
    void ApplyPose(float clipTime);

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> playing_;
    double time_ = 0.0;
    bool firstStep_ = true;
    std::uint32_t generation_ = 0;
    std::vector<Binding> bindings_;
    std::vector<int> curveTargets_;  // per curve: binding * channels + channel, or -1
};

}  // namespace engine
