/*
 * Steps a state machine over animation clips and writes the resulting pose to the transforms below
 * one object. Each step starts in Animate, which completes missing parameter values and bindings,
 * advances the current state, sends passed events, tries transitions and writes the pose.
 * Parameter setters only store values, which the next transition check reads. The current and next
 * playback records carry the state index and seconds played, and a generation counter tells a
 * running step that an event handler has replaced them. Curve targets are resolved once into flat
 * indices, so that sampling a pose needs no lookup by path.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/internal/AnimatorSystem.h"
#include "engine/animation/internal/CurveBinding.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

using Type = AnimatorControllerParameterType;

// Poses are flat arrays with this stride: channel c of binding b sits at b * kChannels + c.
constexpr int kChannels = kAnimatedPropertyCount;
// Bit n of a binding's mask stands for channel n: 0 to 2 are position, 3 to 5 Euler angles, 6 to 8
// scale. ApplyPose uses the same numbers as offsets into the pose, so the masks and those offsets
// must change together.
constexpr unsigned kPositionChannels = 0x7u;
constexpr unsigned kRotationChannels = 0x7u << 3;
constexpr unsigned kScaleChannels = 0x7u << 6;
// A state without a clip waits this long per pass; a clip shorter than the minimum plays as if
// it were that long, which keeps normalised time finite.
constexpr double kEmptyStateLength = 1.0;
constexpr double kMinimumLength = 1e-3;

const char* TypeName(Type type) {
    switch (type) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// The exit time of a looping state below 1 comes round once a loop: it is reached when the
// step (from, to] passes n + exitTime for some whole n.
bool ExitReached(float exitTime, bool loops, double from, double to) {
    // With an exit time of 0.75, a step from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95)
    // = 0, so it is reached; a step from 1.8 to 1.9 gives 1 on both sides and is not.
    if (loops && exitTime < 1.0f) return std::floor(to - exitTime) > std::floor(from - exitTime);
    // Otherwise the total time counts: an exit time of 2.5 on a looping state needs two and a half
    // loops. From then on this stays true, so a condition that comes to hold later can still take
    // the transition.
    return to >= exitTime;
}

}  // namespace

// The bindings and curve offsets are indexed by the old controller's states and curves, so they go
// with it; the next Animate binds again. A null controller is accepted and leaves the animator
// idle.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    curveTargets_.clear();
    stateCurveStart_.clear();
    bound_ = false;
    ResetPlayback();
}

// Clears everything first, because CatchUp only fills what is absent: with no values left it
// restores each default, and with the state at -1 it picks the default state. The generation moves
// so that a step in progress, whose handler led here, ends without using the old playback.
void Animator::ResetPlayback() {
    ++playGeneration_;
    blending_ = false;
    blendElapsed_ = blendDuration_ = 0.0;
    next_ = Playback{};
    current_ = Playback{};
    values_.clear();
    if (controller_) CatchUp();
}

// A controller is meant to be complete before animators play it. One that grew since gets its
// new parameters at their defaults and its new states bound, instead of reads past the end.
void Animator::CatchUp() {
    // Starts behind the values already held, so those keep what was set. This relies on the
    // controller adding parameters at the end.
    const auto& parameters = controller_->parameters();
    for (std::size_t i = values_.size(); i < parameters.size(); ++i) {
        Value v;
        v.f = parameters[i].defaultFloat;
        v.i = parameters[i].defaultInt;
        // A trigger starts unset, whatever its default says.
        v.b = parameters[i].type() == Type::Bool && parameters[i].defaultBool;
        values_.push_back(v);
    }
    if (current_.state < 0) {
        if (const AnimatorState* s = controller_->defaultState()) current_.state = s->index();
    }
    // Bind stores one offset per state plus an end, so three states give four entries. A different
    // size means that states were added since, or that nothing is bound yet.
    if (stateCurveStart_.size() != controller_->states().size() + 1) bound_ = false;
}

void Animator::OnEnable() {
    // The first enable skips the reset, so parameters set before it survive.
    if (wasDisabled_ && !keepAnimatorStateOnDisable) ResetPlayback();
    Runtime::Current().GetOrAddSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    // Enabling creates the system when needed, but disabling only looks it up: with no runtime or
    // system left there is nothing to leave.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (AnimatorSystem* system = rt->GetSystem<AnimatorSystem>()) system->Remove(*this);
    }
}

// Catches up first so that a parameter added since the last step has a value to write to, then
// shares the const lookup. The const_cast is sound because this overload runs on a non-const
// animator. Triggers are not accepted as bools here, so SetBool cannot set one.
Animator::Value* Animator::Slot(int id, std::string_view name, Type type) {
    if (controller_) CatchUp();
    return const_cast<Value*>(std::as_const(*this).Slot(id, name, type, false));
}

// Finds a parameter's value by id and checks its type; `name` serves only the warning text. Null
// tells the caller to write nothing or to return 0 or false. `orTrigger` lets GetBool read a
// trigger.
const Animator::Value* Animator::Slot(int id, std::string_view name, Type type,
                                      bool orTrigger) const {
    if (!controller_) return nullptr;
    const int index = controller_->FindParameter(id);
    const auto who = [this] { return "Animator on '" + gameObject().name() + "': "; };
    if (index < 0) {
        const std::string idText = std::to_string(id);
        const std::string nameText(name);
        Debug::LogWarning(who() + "the controller '" + controller_->name() + "' has no parameter " +
                              (name.empty() ? "with id " + idText : "'" + nameText + "'"),
                          this);
        return nullptr;
    }
    const AnimatorControllerParameter& p =
        controller_->parameters()[static_cast<std::size_t>(index)];
    if (p.type() != type && !(orTrigger && p.type() == Type::Trigger)) {
        Debug::LogWarning(who() + "parameter '" + p.name() + "' is a " + TypeName(p.type()) +
                              ", not a " + TypeName(type),
                          this);
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(index);
    // A const read cannot catch up, so a parameter added since the last step may have no value
    // yet; it then reads as 0 or false.
    return slot < values_.size() ? &values_[slot] : nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = Slot(id, {}, Type::Float)) v->f = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Slot(id, {}, Type::Int)) v->i = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Slot(id, {}, Type::Bool)) v->b = value;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Slot(id, {}, Type::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Slot(id, {}, Type::Trigger)) v->b = false;
}
float Animator::GetFloat(int id) const {
    const Value* v = Slot(id, {}, Type::Float, false);
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(int id) const {
    const Value* v = Slot(id, {}, Type::Int, false);
    return v ? v->i : 0;
}
bool Animator::GetBool(int id) const {
    const Value* v = Slot(id, {}, Type::Bool, true);
    return v && v->b;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Slot(StringToHash(name), name, Type::Float)) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Slot(StringToHash(name), name, Type::Int)) v->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Slot(StringToHash(name), name, Type::Bool)) v->b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Slot(StringToHash(name), name, Type::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Slot(StringToHash(name), name, Type::Trigger)) v->b = false;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, Type::Float, false);
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, Type::Int, false);
    return v ? v->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Slot(StringToHash(name), name, Type::Bool, true);
    return v && v->b;
}

// Needs a controller and an index of 0 or more; callers check both or rely on `blending_`, which
// is set together with a valid next state.
const AnimatorState& Animator::StateAt(int index) const {
    return controller_->states()[static_cast<std::size_t>(index)];
}

// The result is used as a divisor and so is never 0. It can exceed the clip's own length, which
// FillPose allows for.
double Animator::LengthOf(const AnimatorState& state) const {
    if (!state.motion) return kEmptyStateLength;
    return std::max<double>(state.motion->length(), kMinimumLength);
}

bool Animator::Loops(const AnimatorState& state) const {
    return state.motion && state.motion->isLooping();
}

// A state speed of 2 with a parameter at 0.5 gives 1. The result may be negative; Advance treats
// that as 0, while the state info reports it as it is.
float Animator::SpeedOf(const AnimatorState& state) const {
    float s = state.speed;
    if (const int i = state.speedParameterIndex(); i >= 0) {
        s *= values_[static_cast<std::size_t>(i)].f;
    }
    return s;
}

int Animator::GetCurrentStateNameHash() const {
    return controller_ && current_.state >= 0 ? StateAt(current_.state).nameHash() : 0;
}

bool Animator::IsInState(int stateNameHash) const {
    return controller_ && current_.state >= 0 &&
           StateAt(current_.state).nameHash() == stateNameHash;
}

bool Animator::IsInState(std::string_view stateName) const {
    return IsInState(StringToHash(stateName));
}

int Animator::GetNextStateNameHash() const {
    return blending_ ? StateAt(next_.state).nameHash() : 0;
}

// The normalised time keeps the loops in its whole part: 3 seconds into a clip of 2 seconds gives
// 1.5.
AnimatorStateInfo Animator::InfoOf(const Playback& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const AnimatorState& s = StateAt(p.state);
    const double length = LengthOf(s);
    info.shortNameHash = s.nameHash();
    info.normalizedTime = static_cast<float>(p.time / length);
    info.length = static_cast<float>(length);
    info.speed = SpeedOf(s);
    info.loop = Loops(s);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return blending_ ? InfoOf(next_) : AnimatorStateInfo{};
}

void Animator::Play(int stateNameHash, float normalizedTime) {
    if (!controller_) return;
    const AnimatorState* s = controller_->FindState(stateNameHash);
    if (!s) {
        Debug::LogWarning("Animator on '" + gameObject().name() + "': the controller '" +
                              controller_->name() + "' has no state with id " +
                              std::to_string(stateNameHash),
                          this);
        return;
    }
    // Called from an event handler, this makes SendEvents return false, so the interrupted step
    // neither tries transitions nor poses the state just set here.
    ++playGeneration_;
    blending_ = false;
    next_ = Playback{};
    // A normalised time of 0.5 in a clip of 2 seconds starts at 1 second; negative times start at
    // 0. The pose changes with the next step, not here.
    current_ = Playback{s->index(), std::max(0.0f, normalizedTime) * LengthOf(*s), true};
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    Play(StringToHash(stateName), normalizedTime);
}

void Animator::Rebind() {
    Bind();
}

// Resolves the curves of all states at once, so a transition later needs no search. The order of
// `curveTargets_` must match the walk in FillPose: states in controller order, each with its
// clip's curves in order.
void Animator::Bind() {
    bound_ = true;
    bindings_.clear();
    curveTargets_.clear();
    stateCurveStart_.clear();
    if (!controller_) return;
    // Holds views of paths owned by the controller's clips, so that a path missing from several
    // curves is logged once.
    std::vector<std::string_view> missing;
    Transform& root = transform();
    for (const AnimatorState& s : controller_->states()) {
        // Pushed before the motion check so that states without a clip get an entry too: states
        // with 2, 0 and 3 curves give the offsets 0, 2, 2 and a final 5.
        stateCurveStart_.push_back(static_cast<int>(curveTargets_.size()));
        if (!s.motion) continue;
        for (const AnimationClip::Curve& c : s.motion->curves()) {
            Transform* t = c.path.empty() ? &root : root.Find(c.path);
            if (!t) {
                if (std::find(missing.begin(), missing.end(), c.path) == missing.end()) {
                    missing.push_back(c.path);
                    Debug::LogWarning("Animator on '" + gameObject().name() + "': clip '" +
                                          s.motion->name() + "' animates '" + c.path +
                                          "', which is not below the object; the curve is "
                                          "ignored",
                                      this);
                }
                // Keeps the place of the ignored curve; without it every later curve would read
                // its neighbour's target.
                curveTargets_.push_back(-1);
                continue;
            }
            curveTargets_.push_back(animation_detail::BindCurve(bindings_, *t, c.property));
        }
    }
    stateCurveStart_.push_back(static_cast<int>(curveTargets_.size()));
    // Sized here because FillPose copies into these arrays without growing them.
    pose_.assign(bindings_.size() * kChannels, 0.0f);
    nextPose_.assign(bindings_.size() * kChannels, 0.0f);
}

void Animator::Animate(float deltaTime) {
    if (!controller_) return;
    CatchUp();
    if (current_.state < 0) return;
    if (!bound_) Bind();
    // Scales both the states and the cross-fade. At 0 the step still runs, sending a newly entered
    // state's start events and writing the pose.
    const double step = static_cast<double>(deltaTime) * std::max(0.0f, speed);
    double from = 0.0, to = 0.0;
    if (blending_) {
        // The state fading out moves on without events, and both states must advance before the
        // blend does.
        if (!Advance(current_, step, false, from, to)) return;
        if (!Advance(next_, step, true, from, to)) return;
        blendElapsed_ += step;
        // The next state takes over with the time it has already played, and its start events are
        // not sent again. With a duration of 0.25 and steps of 0.1 this happens on the third step.
        if (blendElapsed_ >= blendDuration_) {
            current_ = next_;
            next_ = Playback{};
            blending_ = false;
        }
    } else {
        if (!Advance(current_, step, true, from, to)) return;
        // Comes after the events, so a parameter set by a handler already counts in this step.
        TryTransitions(from, to);
    }
    ApplyPose();
}

bool Animator::Advance(Playback& p, double step, bool sendEvents, double& fromNormalized,
                       double& toNormalized) {
    const AnimatorState& s = StateAt(p.state);
    const double length = LengthOf(s);
    const double from = p.time;
    const double to = from + step * std::max(0.0f, SpeedOf(s));
    const bool first = p.entered;
    // Stored before the events go out: a handler sees the new time, and if it calls Play, nothing
    // here overwrites the playback it set.
    p.time = to;
    p.entered = false;
    fromNormalized = from / length;
    toNormalized = to / length;
    if (!sendEvents || !s.motion || s.motion->events().empty()) return true;
    // Must stay the last act, since the animator may be gone when this returns.
    return SendEvents(*s.motion, length, from, to, first);
}

bool Animator::SendEvents(const AnimationClip& clip, double length, double from, double to,
                          bool includeStart) {
    // A handler may drop the last reference to the clip (by changing the controller) or destroy
    // this animator; neither may pull the ground from under the walk.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const Ref<Animator> alive(this);
    const std::uint32_t generation = playGeneration_;
    GameObject& target = gameObject();
    // Leaving out the start and including the end keeps an event on the border of two steps from
    // firing twice: one at 0.5 fires in the step from 0.4 to 0.5, not in the step from 0.5 to 0.6.
    const auto due = [&](double at) { return (includeStart ? at >= from : at > from) && at <= to; };
    const auto& events = clip.events();
    const bool loops = clip.isLooping();
    // Each pass is one loop. For a looping clip of 1 second and a step from 0.9 to 2.1, passes 0
    // to 2 put an event at 0.5 on 0.5, 1.5 and 2.5, and only 1.5 is due. A clip that does not loop
    // has pass 0 alone.
    const double firstPass = loops ? std::floor(from / length) : 0.0;
    const double lastPass = loops ? std::floor(to / length) : 0.0;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (!due(pass * length + events[i].time)) continue;
            SendMessage(target, events[i].functionName, events[i]);
            // `alive` is tested first because the generation is a member, which cannot be read
            // once the animator is destroyed.
            if (!alive || playGeneration_ != generation) return false;
        }
    }
    return true;
}

void Animator::TryTransitions(double fromNormalized, double toNormalized) {
    const AnimatorState& s = StateAt(current_.state);
    const bool loops = Loops(s);
    for (const AnimatorStateTransition& t : controller_->anyStateTransitions()) {
        // Otherwise a transition from any state would restart its own destination on each step in
        // which its conditions hold.
        if (!t.canTransitionToSelf && t.destinationState().index() == current_.state) continue;
        if (Holds(t, loops, fromNormalized, toNormalized)) return Take(t);
    }
    for (const AnimatorStateTransition& t : s.transitions()) {
        if (Holds(t, loops, fromNormalized, toNormalized)) return Take(t);
    }
}

// The exit time and all conditions must hold together; a transition with neither holds at once.
bool Animator::Holds(const AnimatorStateTransition& t, bool loops, double fromNormalized,
                     double toNormalized) const {
    if (t.hasExitTime && !ExitReached(t.exitTime, loops, fromNormalized, toNormalized)) {
        return false;
    }
    for (const AnimatorCondition& c : t.conditions()) {
        if (!Holds(c)) return false;
    }
    return true;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    // A condition without a parameter never holds, and so blocks its whole transition.
    if (c.parameterIndex < 0) return false;
    const auto index = static_cast<std::size_t>(c.parameterIndex);
    const Value& v = values_[index];
    const bool isFloat = controller_->parameters()[index].type() == Type::Float;
    const float number = isFloat ? v.f : static_cast<float>(v.i);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            return number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

void Animator::Take(const AnimatorStateTransition& t) {
    const AnimatorState& destination = t.destinationState();
    for (const AnimatorCondition& c : t.conditions()) {
        if (c.parameterIndex < 0) continue;
        const auto index = static_cast<std::size_t>(c.parameterIndex);
        // Only the triggers tested by the transition taken are used up; others stay set for a
        // later one.
        if (controller_->parameters()[index].type() == Type::Trigger) values_[index].b = false;
    }
    // The offset is a fraction of the destination's length: 0.25 of a clip of 2 seconds starts at
    // 0.5 seconds.
    const Playback entered{destination.index(), std::max(0.0f, t.offset) * LengthOf(destination),
                           true};
    // A blend is started only for a positive duration, which ApplyPose relies on when it divides
    // by it.
    if (t.duration > 0.0f) {
        next_ = entered;
        blending_ = true;
        blendElapsed_ = 0.0;
        blendDuration_ = t.duration;
    } else {
        current_ = entered;
    }
}

void Animator::FillPose(const Playback& p, std::vector<float>& pose) const {
    // Every channel starts at rest, so those this state's clip does not drive hold no value from
    // the pose before.
    for (std::size_t b = 0; b < bindings_.size(); ++b)
        std::copy(bindings_[b].rest, bindings_[b].rest + kChannels, pose.begin() + b * kChannels);
    const AnimatorState& s = StateAt(p.state);
    if (!s.motion) return;
    const AnimationClip& clip = *s.motion;
    const double length = LengthOf(s);
    // At 2.5 seconds in a clip of 2, a looping state samples 0.5 and one that does not loop holds
    // 2.
    const double local = Loops(s) ? std::fmod(p.time, length) : std::min(p.time, length);
    // LengthOf may be longer than the clip: one of length 0 can reach a local time of 0.001, and
    // is still sampled at 0.
    const float time = std::min(static_cast<float>(local), clip.length());
    const auto& curves = clip.curves();
    const auto begin =
        static_cast<std::size_t>(stateCurveStart_[static_cast<std::size_t>(p.state)]);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const int target = curveTargets_[begin + k];
        if (target >= 0) pose[static_cast<std::size_t>(target)] = curves[k].curve.Evaluate(time);
    }
}

void Animator::ApplyPose() {
    if (bindings_.empty()) return;
    FillPose(current_, pose_);
    float weight = 0.0f;
    if (blending_) {
        FillPose(next_, nextPose_);
        weight = static_cast<float>(std::clamp(blendElapsed_ / blendDuration_, 0.0, 1.0));
    }
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        // The transform may have been destroyed since binding; the others are still written.
        Transform* t = bindings_[b].transform.get();
        if (!t) continue;
        const unsigned mask = bindings_[b].mask;
        const float* from = &pose_[b * kChannels];
        const float* to = &nextPose_[b * kChannels];
        // From 2 to 6 at weight 0.25 gives 3.
        const auto mix = [&](int channel) {
            return blending_ ? from[channel] + (to[channel] - from[channel]) * weight
                             : from[channel];
        };
        // Begins with the transform's present vector and replaces only the driven axes, so a clip
        // that moves y leaves x and z to other code.
        const auto write = [&](Vector3 v, int first) {
            for (int axis = 0; axis < 3; ++axis) {
                if (mask & (1u << (first + axis))) v[axis] = mix(first + axis);
            }
            return v;
        };
        if (mask & kPositionChannels) t->SetLocalPosition(write(t->localPosition(), 0));
        if (mask & kRotationChannels) {
            // A rotation is written whole, so all three angles come from the pose, the undriven
            // ones at their rest values. In a cross-fade each side becomes a quaternion first,
            // which blends orientations rather than separate angles.
            Quaternion q = Quaternion::Euler(from[3], from[4], from[5]);
            if (blending_) q = Quaternion::Slerp(q, Quaternion::Euler(to[3], to[4], to[5]), weight);
            t->SetLocalRotation(q);
        }
        if (mask & kScaleChannels) t->SetLocalScale(write(t->localScale(), 6));
    }
}

}  // namespace engine
