#pragma once
// Plays an AnimatorController on a game object: keeps the controller's parameter values, steps
// the current state (and the one it cross-fades into) once a frame in the runtime's animation
// phase, after Update and before LateUpdate, takes transitions, writes the clips' curves to the
// transforms below the object and sends the clips' events to the object's components as named
// messages (engine/core/Messages.h).
//
// Parameters are addressed by ids from StringToHash; the name forms hash on every call and are
// meant for tests and tools. Setting or reading a parameter the controller does not declare, or
// one of another type, is logged and changes nothing (reads give 0 or false); without a
// controller every call is quietly ignored.
//
// A cross-fade runs to its end: transitions are tried again once it is over, so a trigger set
// during one waits for it. While it runs only the state faded into sends its events; the state
// fading out stays silent, so that a swing cut short never lands its blow.
//
// Transforms are found by path the first frame the animator plays a controller (or on Rebind),
// and their values then are the rest pose: a channel some clip of the controller animates and
// the current state's clip does not is held at its rest value, and Euler angles no clip touches
// keep theirs when a rotation is written. Stepping allocates nothing.
//
// A step advances the current state, sends the events it passed (on a state's first step also
// those at its start time), then tries the transitions from any state and then the state's own,
// in the order added; the first that holds is taken, and its destination starts with the next
// step. A looping clip sends its events once a loop, however many loops a step covers; a clip
// that does not loop sends them once.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

class Animator : public Behaviour {
public:
    // 32-bit FNV-1a of the name's bytes, read as a signed int: the same in every run and on
    // every platform, so ids can be computed once (even at compile time) and stored.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Starts the controller's default state with its parameters at their defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Multiplies the animator's playback, cross-fades included; negative holds it.
    float speed = 1.0f;
    // Off, an animator that is enabled again (a pooled object coming back) starts over in the
    // default state with default parameters.
    bool keepAnimatorStateOnDisable = false;

    void SetFloat(int id, float value);
    void SetInteger(int id, int value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    float GetFloat(int id) const;
    int GetInteger(int id) const;
    // Also reads whether a trigger is set.
    bool GetBool(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // During a cross-fade the current state is the one fading out, the next the one fading in.
    int GetCurrentStateNameHash() const;
    bool IsInState(int stateNameHash) const;
    bool IsInState(std::string_view stateName) const;
    bool IsInTransition() const { return blending_; }
    // 0 outside a cross-fade.
    int GetNextStateNameHash() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;

    // Jumps to a state at a normalised time, ending any cross-fade; an unknown state is logged.
    void Play(int stateNameHash, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Finds the animated transforms again and takes their current values as the rest pose.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;

    // One step of `deltaTime` seconds of game time; the animation phase calls it every frame.
    void Animate(float deltaTime);

private:
    friend class AnimatorSystem;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct Playback {
        int state = -1;
        double time = 0.0;    // seconds in the state, counting on across loops
        bool entered = true;  // the next step is the first: events at its start time fire too
    };
    struct Binding {
        Ref<Transform> transform;
        float rest[kAnimatedPropertyCount] = {};
        unsigned mask = 0;  // channels some clip animates
    };

    const AnimatorState& StateAt(int index) const;
    double LengthOf(const AnimatorState& state) const;
    bool Loops(const AnimatorState& state) const;
    float SpeedOf(const AnimatorState& state) const;
    AnimatorStateInfo InfoOf(const Playback& p) const;

    void ResetPlayback();
    void CatchUp();
    void Bind();
    // Both answer false when an event handler took playback over (or destroyed the animator):
    // the step then ends at once, without touching the animator.
    bool Advance(Playback& p, double step, bool sendEvents, double& fromNormalized,
                 double& toNormalized);
    bool SendEvents(const AnimationClip& clip, double length, double from, double to,
                    bool includeStart);
    void TryTransitions(double fromNormalized, double toNormalized);
    bool Holds(const AnimatorStateTransition& t, bool loops, double fromNormalized,
               double toNormalized) const;
    bool Holds(const AnimatorCondition& c) const;
    void Take(const AnimatorStateTransition& t);
    void FillPose(const Playback& p, std::vector<float>& pose) const;
    void ApplyPose();

    Value* Slot(int id, std::string_view name, AnimatorControllerParameterType type);
    const Value* Slot(int id, std::string_view name, AnimatorControllerParameterType type,
                      bool orTrigger) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Playback current_;
    Playback next_;
    bool blending_ = false;
    double blendElapsed_ = 0.0;
    double blendDuration_ = 0.0;
    // Moves on whenever playback jumps from outside the step (Play, a new controller), so that
    // a step can tell an event handler did it.
    std::uint32_t playGeneration_ = 0;
    bool bound_ = false;
    bool wasDisabled_ = false;
    std::vector<Binding> bindings_;
    // For each curve of each state's clip, in order: binding * channels + channel, or -1 for a
    // curve whose path leads nowhere.
    std::vector<int> curveTargets_;
    std::vector<int> stateCurveStart_;  // per state, plus an end
    std::vector<float> pose_;
    std::vector<float> nextPose_;
    int systemSlot_ = -1;
};

}  // namespace engine
