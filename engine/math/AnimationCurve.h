#pragma once
// A curve of cubic Hermite segments through keys kept sorted by time, at most one key per time.
// Evaluate costs a binary search and allocates nothing; editing keys may allocate.

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-shaped: flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                    float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // 0 without keys; the key's value everywhere with one key; otherwise the curve, with times
    // outside the keys mapped by the wrap modes.
    float Evaluate(float time) const;

    // The index of the new key, or -1 (and no change) when a key exists at that time already.
    // AddKey(time, value) adds a key with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    int AddKey(const Keyframe& key);
    // Replaces the key at index by key and returns its new index. When another key sits at
    // key.time, the moved key keeps its old time (what dragging a key in an editor wants).
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    // Sorted by time; of keys sharing a time the first given is kept.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const;

    // Gives the key equal in and out tangents from the slopes of its two segments: weight 0
    // averages them, 1 takes the incoming, -1 the outgoing one. End keys take their segment's.
    void SmoothTangents(int index, float weight);

private:
    bool ValidIndex(int index) const { return index >= 0 && index < length(); }

    std::vector<Keyframe> keys_;
};

}  // namespace engine
