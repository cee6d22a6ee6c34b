#pragma once
// One effect of a feedback player: something that starts, may run for a while, and ends. The
// player owns its effects and steps them every frame; game code derives its own effects from this
// class and overrides the hooks.
//
// Timing: Play waits `delay` seconds, then starts the effect (OnPlay) and runs it for `duration`
// seconds, calling OnUpdate once per frame after the one it started in, with the progress t in
// [0, 1]; the last call has t = 1 and is followed by OnComplete. A duration of 0 completes at
// once (OnPlay, then OnComplete); kUntilFinished runs until the effect calls Finish (t stays 0,
// elapsed() tells the time). Stop ends a running effect with OnStop instead, and cancels a
// waiting one without any hook. Playing a running effect again restarts its time (after the delay,
// if it has one, while the current run goes on) and calls OnPlay again without ending the first
// run: an effect that saves state on play keeps its own flag, so that a restart does not save
// the changed state over the original.
//
// Time is the game's scaled clock, or real time with FeedbackTimeMode::Unscaled (an effect that
// changes the time scale itself must not be slowed by it).

#include <cstdint>
#include <limits>
#include <string>

namespace engine {

class FeedbackPlayer;

enum class FeedbackTimeMode { Scaled, Unscaled };

class FeedbackEffect {
public:
    static constexpr float kUntilFinished = std::numeric_limits<float>::infinity();

    virtual ~FeedbackEffect() = default;
    FeedbackEffect(const FeedbackEffect&) = delete;
    FeedbackEffect& operator=(const FeedbackEffect&) = delete;

    std::string label;
    // An inactive effect ignores Play.
    bool active = true;
    float delay = 0.0f;
    float duration = 0.0f;
    // How strongly the effect plays; Play's scale multiplies it.
    float intensity = 1.0f;
    FeedbackTimeMode timeMode = FeedbackTimeMode::Scaled;

    void Play(float intensityScale = 1.0f);
    void Stop();
    // Waiting out its delay or running.
    bool IsPlaying() const { return state_ != State::Idle; }
    // Past its delay and not yet ended.
    bool isRunning() const { return state_ == State::Running; }

    // Seconds since OnPlay, on the effect's clock.
    float elapsed() const { return elapsed_; }
    // intensity times the scale of the Play that started the current run.
    float currentIntensity() const { return currentIntensity_; }
    FeedbackPlayer* owner() const { return owner_; }

protected:
    FeedbackEffect() = default;

    virtual void OnPlay() {}
    virtual void OnUpdate(float /*t*/) {}
    virtual void OnStop() {}
    virtual void OnComplete() {}

    // Ends the current run as completed (OnComplete); nothing when not running.
    void Finish();

private:
    friend class FeedbackPlayer;

    enum class State { Idle, Waiting, Running };

    // Every change of state goes through here, keeping the player's count of busy effects.
    void SetState(State next);
    void Begin(float alreadyElapsed);
    void Tick(float scaledDelta, float unscaledDelta, std::int64_t frame);

    State state_ = State::Idle;
    float wait_ = 0.0f;
    float elapsed_ = 0.0f;
    float currentIntensity_ = 1.0f;
    std::int64_t startFrame_ = -1;
    bool pendingRestart_ = false;
    FeedbackPlayer* owner_ = nullptr;
};

}  // namespace engine
