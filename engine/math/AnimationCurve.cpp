/*
 * Evaluates and edits a curve stored as time-sorted keys. Evaluate brings a time outside the keys
 * into their range, finds the pair of keys around it and blends the two with Hermite. Both the
 * binary search and the division by a segment's duration rely on strictly ascending key times,
 * which SetKeys, AddKey and MoveKey maintain. The factories build through the constructor, so
 * their keys pass through SetKeys too.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Maps a time outside [first, last] into it.
float Wrap(WrapMode mode, float time, float first, float last) {
    // With keys from 1 to 3 and time 3.5, the offset is 2.5 and the length 2: Loop leaves 0.5 and
    // gives 1.5, while PingPong runs back from the end and gives 2.5.
    switch (mode) {
        case WrapMode::Loop:
            return first + Mathf::Repeat(time - first, last - first);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(time - first, last - first);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(time, first, last);
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float duration = to.time - from.time;
    const float s = (time - from.time) / duration;
    // An infinite tangent would turn the sum below into infinity or NaN, so the segment becomes a
    // step: it holds from.value and switches to to.value only at s = 1. Either tangent facing the
    // segment is enough to cause this.
    if (!std::isfinite(from.outTangent) || !std::isfinite(to.inTangent)) {
        return s >= 1.0f ? to.value : from.value;
    }
    // Tangents are per second; the basis wants them per segment.
    const float m0 = from.outTangent * duration;
    const float m1 = to.inTangent * duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // With flat tangents, values 0 and 10 and s = 0.25, the weight of to.value is 0.1875 - 0.03125
    // = 0.15625, giving 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * from.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * to.value + (s3 - s2) * m1;
}

float Slope(const Keyframe& from, const Keyframe& to) {
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero below, so one key remains and valueEnd is dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope),
                          Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;

    const float first = keys_.front().time;
    const float last = keys_.back().time;
    if (time < first) {
        if (preWrapMode == WrapMode::Clamp) return keys_.front().value;
        time = Wrap(preWrapMode, time, first, last);
    } else if (time > last) {
        if (postWrapMode == WrapMode::Clamp) return keys_.back().value;
        time = Wrap(postWrapMode, time, first, last);
    }

    const Keyframe probe(time, 0.0f);
    auto next = std::upper_bound(keys_.begin(), keys_.end(), probe, EarlierThan);
    // upper_bound finds the first key strictly later than time, so at the last key's time it
    // returns end. Stepping back selects the final segment with s = 1; both adjustments keep next
    // - 1 and next on real keys.
    if (next == keys_.begin()) ++next;
    if (next == keys_.end()) --next;
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    // lower_bound stops at the first key not earlier than the new one, so a key at the same time
    // can only be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    assert(ValidIndex(index) && "AnimationCurve::MoveKey: no key at that index");
    if (!ValidIndex(index)) return -1;
    Keyframe moved = key;
    // The clash check must come before the erase, while the old time can still be read. That time
    // is then free, so AddKey finds a place: with keys at 0, 1 and 2, moving key 0 to time 2
    // leaves it at 0 but takes the new value and tangents.
    for (int i = 0; i < length(); ++i) {
        if (i != index && keys_[i].time == key.time) {
            moved.time = keys_[index].time;
            break;
        }
    }
    keys_.erase(keys_.begin() + index);
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    assert(ValidIndex(index) && "AnimationCurve::RemoveKey: no key at that index");
    if (!ValidIndex(index)) return;
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // unique compares neighbours only, hence the sort first; stability is what makes the first
    // given key the survivor.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    // Two keys at one time would make a segment of zero length.
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    assert(ValidIndex(index) && "AnimationCurve: no key at that index");
    return keys_[static_cast<std::size_t>(index)];
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    assert(ValidIndex(index) && "AnimationCurve::SmoothTangents: no key at that index");
    if (!ValidIndex(index) || keys_.size() < 2) return;
    float slope;
    if (index == 0) {
        slope = Slope(keys_[0], keys_[1]);
    } else if (index == length() - 1) {
        slope = Slope(keys_[index - 1], keys_[index]);
    } else {
        const float incoming = Slope(keys_[index - 1], keys_[index]);
        const float outgoing = Slope(keys_[index], keys_[index + 1]);
        // The two factors add up to 1. With weight 0.5, incoming slope 2 and outgoing slope 4,
        // this is 0.75 * 2 + 0.25 * 4 = 2.5.
        slope = (1.0f + weight) * 0.5f * incoming + (1.0f - weight) * 0.5f * outgoing;
    }
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
}

}  // namespace engine
