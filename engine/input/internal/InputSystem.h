#pragma once
// The runtime system behind Input and InputSource: it queues what the platform (or a test, or the
// bot) reports and latches it at frame start, so that every reader sees the same state for the
// whole frame.
//
// Applying the queue keeps the order of events, with one rule so that no change goes unseen:
// every begin or end of a touch, press or release of a key, and press or release of a mouse
// button is visible for a whole frame. A source that already changed in this frame keeps its
// further events, in order, for the next frame: a finger that began and ended between two frames
// reports Began in the first and Ended in the next (later moves of a finger that just began wait
// the same way, so that its deltas add up to its path); a key tapped between frames is down in one
// frame and up in the next. The mouse is one source: after a button changed, its later moves and
// button changes wait too, so a press is reported where it happened. Several moves of one frame
// merge into one Moved with the summed delta. Scrolling adds up, and a stick axis takes its latest
// value.
//
// A begin for a finger that is still down means its end was lost: the old touch is Canceled in that
// frame and the new one begins in the next. When the application loses focus everything held is
// let go at the next frame start (touches Canceled, keys and buttons released, sticks centred),
// since the platform stops reporting releases to an unfocused window.
//
// Typed text collects between frames and is the next frame's input string, whole and in order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSystem final : public RuntimeSystem {
public:
    // 0 left, 1 right, 2 middle, 3 back, 4 forward.
    static constexpr int kMouseButtonCount = 5;
    // A touch that lands within this time and distance of the previous tap continues its count.
    // A tap itself is a touch lifted within this time and distance of where it landed.
    static constexpr double kMultiTapTime = 0.3;
    static constexpr float kMultiTapDistance = 10.0f;
    // Keyboard axes move towards their target at these rates per second and jump to zero when
    // the direction reverses; stick values below the dead zone read zero.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    static constexpr float kStickDeadZone = 0.19f;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void Enqueue(const InputEvent& event) { queue_.push_back(event); }
    // Typed text waits for the next frame start like every other event.
    void AddText(std::string_view utf8) { pendingText_.append(utf8); }
    const std::string& inputString() const { return inputString_; }
    void OnFrameStart() override;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)].touch; }

    Vector2 mousePosition() const { return mousePosition_; }
    Vector2 mouseScrollDelta() const { return scroll_; }
    bool mouseButton(int b) const { return ValidButton(b) && buttonHeld_[Index(b)]; }
    bool mouseButtonDown(int b) const { return ValidButton(b) && buttonDown_[Index(b)]; }
    bool mouseButtonUp(int b) const { return ValidButton(b) && buttonUp_[Index(b)]; }

    bool key(KeyCode k) const { return ValidKey(k) && key_[Index(k)].held; }
    bool keyDown(KeyCode k) const { return ValidKey(k) && key_[Index(k)].down; }
    bool keyUp(KeyCode k) const { return ValidKey(k) && key_[Index(k)].up; }

    // By VirtualInput index.
    float axis(int input) const;
    float axisRaw(int input) const;
    float stickAxis(int input) const;
    bool button(int input) const;
    bool buttonDown(int input) const;
    bool buttonUp(int input) const;

    bool simulateMouseWithTouches = true;
    bool multiTouchEnabled = true;
    // Set by the backend; unset means what the platform usually has.
    std::optional<bool> mousePresent;
    std::optional<bool> touchSupported;

private:
    struct TouchRecord {
        Touch touch;
        double beganTime = 0;
        double lastChangeTime = 0;
        Vector2 beganPosition;
        bool changedThisFrame = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;  // this frame; later events of the key wait
    };
    struct Tap {
        bool valid = false;
        double endTime = 0;
        Vector2 position;
        int count = 0;
    };

    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtonCount; }
    static bool ValidKey(KeyCode k) {
        return static_cast<int>(k) >= 0 && static_cast<int>(k) < kKeyCodeCount;
    }
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }

    void BeginFrame();
    // False when the event has to wait for the next frame.
    bool Apply(const InputEvent& e, double now);
    bool ApplyTouch(const InputEvent& e, double now);
    bool ApplyMouse(const InputEvent& e);
    bool ApplyKey(const InputEvent& e);
    void ReleaseAll(double now);
    void Change(TouchRecord& r, Vector2 position, double now);
    void EndTouch(TouchRecord& r, TouchPhase phase, double now);
    TouchRecord* FindTouch(int fingerId);
    int ActiveTouchCount() const;
    void FinishMouseFrame();
    void UpdateAxes(float dt);
    bool AnyKey(const VirtualInput::Keys& keys, bool KeyState::*flag) const;
    bool AnyKey(int input, bool KeyState::*flag) const;
    float DigitalRaw(int input) const;

    std::vector<InputEvent> queue_;
    std::vector<InputEvent> kept_;

    std::vector<TouchRecord> touches_;
    int primaryFinger_ = -1;
    bool primaryPressed_ = false;  // the first touch, acting as the left mouse button
    Tap lastTap_;

    Vector2 mousePosition_;
    Vector2 scroll_;
    bool mouseChanged_ = false;
    std::array<bool, kMouseButtonCount> mouseHeld_{};  // reported by the mouse itself
    std::array<bool, kMouseButtonCount> buttonHeld_{};
    std::array<bool, kMouseButtonCount> buttonDown_{};
    std::array<bool, kMouseButtonCount> buttonUp_{};

    std::array<KeyState, kKeyCodeCount> key_{};

    std::array<float, VirtualInput::kCount> stick_{};
    std::array<float, VirtualInput::kCount> smoothed_{};

    std::string pendingText_;
    std::string inputString_;

    std::uint64_t focusListener_ = 0;
};

}  // namespace engine
