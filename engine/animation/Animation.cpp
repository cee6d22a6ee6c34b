/*
 * Plays animation clips on an object and the transforms below it. Enabled players register with
 * one system, which steps them in the animation phase. Starting a clip resolves its curve paths to
 * transforms; each step then advances the time, sends the events passed and writes the pose, in
 * that order. An event handler may start, rewind or stop playback, or destroy the player, in the
 * middle of a step, so those calls raise generation_ and the step gives up when it sees the number
 * change.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/internal/CurveBinding.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {

constexpr int kChannels = kAnimatedPropertyCount;
// Bits 0 to 2 are position, 3 to 5 rotation and 6 to 8 scale, in the order of AnimatedProperty.
// Reordering that enum breaks these masks and the channel offsets in ApplyPose.
constexpr unsigned kPositionChannels = 0x7u;
constexpr unsigned kRotationChannels = 0x7u << 3;
constexpr unsigned kScaleChannels = 0x7u << 6;
// A clip shorter than this plays as if it were this long, which keeps loops finite.
constexpr double kMinimumLength = 1e-3;

// Steps the enabled players in the animation phase. One enabled by an event handler during the
// phase waits for the next frame.
class ClipPlayerSystem : public RuntimeSystem {
public:
    // Adding a player twice leaves one entry, so it is not stepped twice in a frame.
    void Add(Animation& player) {
        if (std::find(players_.begin(), players_.end(), &player) == players_.end())
            players_.push_back(&player);
    }
    // Empties the slot instead of erasing it, because a handler may disable a player while
    // OnAnimate is walking the list, and erasing would shift the entries still to come. Outside
    // the phase the list is closed up at once.
    void Remove(Animation& player) {
        const auto it = std::find(players_.begin(), players_.end(), &player);
        if (it == players_.end()) return;
        *it = nullptr;
        holes_ = true;
        if (!animating_) Compact();
    }
    void OnAnimate(float deltaTime) override {
        animating_ = true;
        // The count is fixed before the loop, so players appended during it are not reached.
        // Indexing is needed too, since an append can reallocate the vector.
        const std::size_t count = players_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (Animation* p = players_[i]) p->Animate(deltaTime);
        }
        animating_ = false;
        if (holes_) Compact();
    }

private:
    void Compact() {
        std::erase(players_, nullptr);
        holes_ = false;
    }

    std::vector<Animation*> players_;
    bool holes_ = false;
    bool animating_ = false;
};

}  // namespace

// A clip with a name already in the list takes the old one's place. If the old clip is playing,
// playing_ still holds it and it carries on until the next start.
void Animation::AddClip(std::shared_ptr<const AnimationClip> added) {
    if (!added) return;
    for (auto& existing : clips_) {
        if (existing->name() == added->name()) {
            existing = std::move(added);
            return;
        }
    }
    clips_.push_back(std::move(added));
}

// The added clips are searched before the default one, so they win when names match. The pointer
// is not owning: it lasts as long as something holds the clip.
const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name() == name) return c.get();
    }
    if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

bool Animation::Play() {
    return Start(clip);
}

bool Animation::Play(std::string_view name) {
    for (const auto& c : clips_) {
        if (c->name() == name) return Start(c);
    }
    if (clip && clip->name() == name) return Start(clip);
    Debug::LogWarning(
        "Animation on '" + gameObject().name() + "' has no clip named '" + std::string(name) + "'",
        this);
    return false;
}

// Starts from time zero. A null clip returns false and leaves the current playback alone.
// Restarting the clip already playing keeps its bindings; after Stop or a finished clip, playing_
// is empty, so any start binds afresh.
bool Animation::Start(std::shared_ptr<const AnimationClip> next) {
    if (!next) return false;
    const bool rebind = next != playing_;
    playing_ = std::move(next);
    ++generation_;
    time_ = 0.0;
    // Lets the first step include events at exactly time zero, which the usual test of later than
    // the last time would miss.
    firstStep_ = true;
    if (rebind) Bind();
    return true;
}

void Animation::Rewind() {
    if (!playing_) return;
    ++generation_;
    time_ = 0.0;
    firstStep_ = true;
}

// The transforms stay in the last pose written; nothing is put back.
void Animation::Stop() {
    ++generation_;
    playing_.reset();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && playing_->name() == name;
}

void Animation::OnEnable() {
    Runtime::Current().GetOrAddSystem<ClipPlayerSystem>().Add(*this);
    // Each enable restarts the default clip. With playAutomatically off, a clip interrupted by
    // disabling goes on from where it was, since OnDisable clears neither playing_ nor time_.
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    // Looks the runtime and system up without creating them, as either may be absent when the
    // object is disabled.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (auto* system = rt->GetSystem<ClipPlayerSystem>()) system->Remove(*this);
    }
}

// Fills curveTargets_ with one entry per curve, in the clip's order, so ApplyPose can use one
// index for both. An entry is binding * 9 + channel: 22 means binding 2, channel 4, the Y Euler
// angle. A curve whose path is not found gets -1 to keep the lists aligned.
void Animation::Bind() {
    bindings_.clear();
    curveTargets_.clear();
    Transform& root = transform();
    for (const AnimationClip::Curve& c : playing_->curves()) {
        Transform* t = c.path.empty() ? &root : root.Find(c.path);
        if (!t) {
            Debug::LogWarning("Animation on '" + gameObject().name() + "': clip '" +
                                  playing_->name() + "' animates '" + c.path +
                                  "', which is not below the object; the curve is ignored",
                              this);
            curveTargets_.push_back(-1);
            continue;
        }
        curveTargets_.push_back(animation_detail::BindCurve(bindings_, *t, c.property));
    }
}

void Animation::Animate(float deltaTime) {
    if (!playing_) return;
    // Holds the clip through the step, since a handler may drop the player's own reference to it.
    const std::shared_ptr<const AnimationClip> keep = playing_;
    const double length = std::max(static_cast<double>(keep->length()), kMinimumLength);
    const double from = time_;
    const double to = from + std::max(0.0f, deltaTime);
    // Stored before the events go out, so that a handler's restart, which sets time_ to zero, is
    // not overwritten.
    time_ = to;
    // On false the player may already be destroyed, so no member may be touched after this.
    if (!SendEvents(from, to)) return;
    firstStep_ = false;
    const bool loops = keep->isLooping();
    // A looping clip wraps: time 2.5 with length 1 samples at 0.5. Any other clip holds at its
    // end.
    const double local = loops ? std::fmod(to, length) : std::min(to, length);
    // The second clamp matters for clips below the minimum length, whose curves must not be
    // sampled past their real end.
    ApplyPose(std::min(static_cast<float>(local), keep->length()));
    // Cleared after the pose is written, so the final frame is applied before playback ends.
    if (!loops && to >= length) playing_.reset();
}

// Sends the events later than from and up to to, also those at from on the first step. Returns
// false if a handler changed the playback or destroyed the player, which tells the caller to drop
// the step.
bool Animation::SendEvents(double from, double to) {
    const auto& events = playing_->events();
    if (events.empty()) return true;
    const std::shared_ptr<const AnimationClip> keep = playing_;
    const Ref<Animation> alive(this);
    const std::uint32_t generation = generation_;
    const bool includeStart = firstStep_;
    const double length = std::max(static_cast<double>(keep->length()), kMinimumLength);
    const bool loops = keep->isLooping();
    const auto due = [&](double at) { return (includeStart ? at >= from : at > from) && at <= to; };
    const double firstPass = loops ? std::floor(from / length) : 0.0;
    const double lastPass = loops ? std::floor(to / length) : 0.0;
    GameObject& target = gameObject();
    // One long step can cross several loops. With length 1, from 0.9 and to 2.1, an event at 0.5
    // is tried at 0.5, 1.5 and 2.5, and is sent once, for 1.5.
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& e : events) {
            if (!due(pass * length + e.time)) continue;
            SendMessage(target, e.functionName, e);
            // alive is tested first because generation_ cannot be read once the player is gone.
            if (!alive || generation_ != generation) return false;
        }
    }
    return true;
}

void Animation::ApplyPose(float clipTime) {
    // Starts each binding from its rest values. Rotation needs this, as its three angles are
    // written together: a curve on Y alone takes X and Z from rest.
    for (Binding& b : bindings_)
        std::copy(b.rest, b.rest + kChannels, b.values);
    const auto& curves = playing_->curves();
    for (std::size_t k = 0; k < curves.size() && k < curveTargets_.size(); ++k) {
        const int target = curveTargets_[k];
        if (target < 0) continue;
        Binding& b = bindings_[static_cast<std::size_t>(target / kChannels)];
        b.values[target % kChannels] = curves[k].curve.Evaluate(clipTime);
    }
    for (const Binding& b : bindings_) {
        Transform* t = b.transform.get();
        // A transform that no longer exists is skipped while the others still get their pose.
        if (!t) continue;
        const float* v = b.values;
        // Axes no curve drives keep what others wrote to them since the clip started.
        const auto write = [&](Vector3 current, int first) {
            for (int axis = 0; axis < 3; ++axis) {
                // Channel 7, the Y scale, is reached with first = 6 and axis = 1, and is written
                // if bit 7 of the mask is set.
                if (b.mask & (1u << (first + axis))) current[axis] = v[first + axis];
            }
            return current;
        };
        if (b.mask & kPositionChannels) t->SetLocalPosition(write(t->localPosition(), 0));
        if (b.mask & kRotationChannels) t->SetLocalRotation(Quaternion::Euler(v[3], v[4], v[5]));
        if (b.mask & kScaleChannels) t->SetLocalScale(write(t->localScale(), 6));
    }
}

}  // namespace engine
