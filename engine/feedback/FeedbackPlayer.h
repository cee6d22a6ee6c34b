#pragma once
// A named bundle of feedback effects (the object's name names it) played together: a hit's
// flash, sound, shake and punch. The player owns its effects, steps them in its Update, and stops
// them when it is disabled, so that nothing it changed (a scale, the time scale) stays changed.
// A player that is not active and enabled plays nothing.

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/feedback/FeedbackEffect.h"

namespace engine {

class FeedbackPlayer : public Behaviour {
public:
    template <typename T, typename... Args>
    T& AddFeedback(Args&&... args) {
        static_assert(std::is_base_of_v<FeedbackEffect, T>, "AddFeedback needs a FeedbackEffect");
        auto effect = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *effect;
        static_cast<FeedbackEffect&>(ref).owner_ = this;
        feedbacks_.push_back(std::move(effect));
        return ref;
    }

    int feedbackCount() const { return static_cast<int>(feedbacks_.size()); }
    FeedbackEffect& GetFeedback(int index) const {
        return *feedbacks_[static_cast<std::size_t>(index)];
    }
    // The first effect of type T, or null.
    template <typename T>
    T* GetFeedback() const {
        for (const auto& f : feedbacks_) {
            if (auto* t = dynamic_cast<T*>(f.get())) return t;
        }
        return nullptr;
    }
    // The first effect with this label, or null.
    FeedbackEffect* FindFeedback(std::string_view label) const;

    // Plays every active effect, each with its own delay; intensity scales them all.
    void PlayFeedbacks(float intensity = 1.0f);
    void StopFeedbacks();
    // Any effect waiting or running.
    bool IsPlaying() const;

    void Update() override;
    void OnDisable() override;

private:
    friend class FeedbackEffect;

    std::vector<std::unique_ptr<FeedbackEffect>> feedbacks_;
    // Effects waiting or running: most players sit idle most frames and need not visit theirs.
    int busyEffects_ = 0;
};

}  // namespace engine
