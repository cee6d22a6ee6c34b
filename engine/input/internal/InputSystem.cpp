/*
 * Turns queued platform events into input state that holds still for a frame. OnFrameStart first
 * clears the previous frame's transitions, then applies the queue in order, and last derives mouse
 * buttons and smoothed axes, which depend on the state just applied. ApplyTouch, ApplyMouse and
 * ApplyKey return false when their source has already changed, and such events pass through kept_
 * into the next frame's queue. The first finger can also act as the left mouse button, so the
 * mouse's own buttons and the finger's press are stored apart and merged at the end.
 */
#include "engine/input/internal/InputSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Phases that must stay visible for the whole frame, so later events of that finger wait. Moved is
// not among them, which lets moves merge and an end follow a move in the same frame.
bool Sticky(TouchPhase phase) {
    return phase == TouchPhase::Began || phase == TouchPhase::Ended ||
           phase == TouchPhase::Canceled;
}

bool Live(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// Rescales what lies beyond the dead zone so that the value rises from 0 at its edge without a
// jump and still reaches 1: 0.595 gives (0.595 - 0.19) / 0.81 = 0.5.
float StickValue(float v) {
    const float magnitude = Mathf::Abs(v);
    if (magnitude < InputSystem::kStickDeadZone) return 0.0f;
    return Mathf::Sign(v) * (magnitude - InputSystem::kStickDeadZone) /
           (1.0f - InputSystem::kStickDeadZone);
}

float Larger(float a, float b) {
    return Mathf::Abs(b) > Mathf::Abs(a) ? b : a;
}

}  // namespace

InputSystem::InputSystem() {
    queue_.reserve(64);
    kept_.reserve(64);
    touches_.reserve(16);
    // Losing focus only queues the release, so it takes effect behind the events reported before
    // it. The listener captures this, which is why the destructor has to remove it.
    focusListener_ = Application::focusChanged().AddListener([this](bool focused) {
        if (!focused) Enqueue({InputEvent::Kind::ReleaseAll, 0, Vector2::zero, TouchType::Direct});
    });
}

InputSystem::~InputSystem() {
    Application::focusChanged().RemoveListener(focusListener_);
}

void InputSystem::OnFrameStart() {
    const TimeState& time = Runtime::Current().time();
    BeginFrame();
    inputString_.swap(pendingText_);
    pendingText_.clear();
    kept_.clear();
    // ReleaseAll may append to kept_ during this loop, so deferred events need a vector other than
    // the one being walked.
    for (const InputEvent& e : queue_) {
        if (!Apply(e, time.unscaledTime)) kept_.push_back(e);
    }
    // Deferred events now lead the queue, ahead of whatever is enqueued before the next frame
    // start. Swapping also keeps both buffers' capacity.
    queue_.swap(kept_);
    kept_.clear();
    FinishMouseFrame();
    UpdateAxes(static_cast<float>(time.unscaledDeltaTime));
}

void InputSystem::BeginFrame() {
    // Finished touches go here and not in EndTouch, so that readers see their last phase for a
    // frame. It also frees the finger id before a waiting begin is retried.
    std::erase_if(touches_, [](const TouchRecord& r) { return !Live(r.touch.phase); });
    for (TouchRecord& r : touches_) {
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = Vector2::zero;
        r.touch.deltaTime = 0.0f;
        r.changedThisFrame = false;
    }
    // Switching the simulation off in mid-touch lets go of the simulated button, and
    // FinishMouseFrame then reports it as up unless the mouse itself holds it.
    if (!simulateMouseWithTouches) primaryPressed_ = false;
    scroll_ = Vector2::zero;
    mouseChanged_ = false;
    for (KeyState& k : key_) {
        k.down = k.up = k.changed = false;
    }
}

bool InputSystem::Apply(const InputEvent& e, double now) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            return ApplyTouch(e, now);
        case Kind::MouseMove:
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseReleaseAll:
            return ApplyMouse(e);
        case Kind::Scroll:
            scroll_ += e.value;
            return true;
        case Kind::KeyDown:
        case Kind::KeyUp:
            return ApplyKey(e);
        case Kind::Axis:
            stick_[Index(e.id)] = Mathf::Clamp(e.value.x, -1.0f, 1.0f);
            return true;
        case Kind::ReleaseAll:
            ReleaseAll(now);
            return true;
    }
    return true;
}

bool InputSystem::ApplyTouch(const InputEvent& e, double now) {
    using Kind = InputEvent::Kind;
    TouchRecord* r = FindTouch(e.id);
    if (r && Sticky(r->touch.phase)) return false;

    if (e.kind == Kind::TouchBegin) {
        if (r) {
            // The begin is retried next frame, when BeginFrame has erased the canceled record.
            EndTouch(*r, TouchPhase::Canceled, now);
            return false;
        }
        // Returning true discards the begin. Deferring it would make the finger appear later, once
        // the other one lifts.
        if (!multiTouchEnabled && ActiveTouchCount() > 0) return true;
        TouchRecord& added = touches_.emplace_back();
        added.touch.fingerId = e.id;
        added.touch.position = e.value;
        added.touch.phase = TouchPhase::Began;
        added.touch.type = e.touchType;
        const bool continuesTaps =
            lastTap_.valid && now - lastTap_.endTime <= kMultiTapTime &&
            Vector2::Distance(e.value, lastTap_.position) <= kMultiTapDistance;
        added.touch.tapCount = continuesTaps ? lastTap_.count + 1 : 1;
        added.beganTime = added.lastChangeTime = now;
        added.beganPosition = e.value;
        added.changedThisFrame = true;
        // Only a finger that lands while there is no primary one takes the role; a second finger
        // still down when the primary lifts is not promoted.
        if (primaryFinger_ < 0) {
            primaryFinger_ = e.id;
            if (simulateMouseWithTouches) {
                primaryPressed_ = true;
                mousePosition_ = e.value;
            }
        }
        return true;
    }

    // Fingers that never began here (refused, or lost to a cancel) are ignored until they do.
    if (!r) return true;
    switch (e.kind) {
        case Kind::TouchMove:
            if (!e.value.Equals(r->touch.position)) {
                Change(*r, e.value, now);
                r->touch.phase = TouchPhase::Moved;
            }
            break;
        case Kind::TouchEnd:
            // Runs before EndTouch because the tap test needs the final position, and the mouse
            // follows the finger only while it is still primary.
            Change(*r, e.value, now);
            EndTouch(*r, TouchPhase::Ended, now);
            break;
        default:
            EndTouch(*r, TouchPhase::Canceled, now);
            break;
    }
    return true;
}

void InputSystem::Change(TouchRecord& r, Vector2 position, double now) {
    // All events of a frame share the same now, so a second measurement would overwrite deltaTime
    // with 0. Later changes only add to the delta.
    if (!r.changedThisFrame) {
        r.touch.deltaTime = static_cast<float>(now - r.lastChangeTime);
        r.lastChangeTime = now;
        r.changedThisFrame = true;
    }
    r.touch.deltaPosition += position - r.touch.position;
    r.touch.position = position;
    if (r.touch.fingerId == primaryFinger_ && simulateMouseWithTouches) mousePosition_ = position;
}

void InputSystem::EndTouch(TouchRecord& r, TouchPhase phase, double now) {
    r.touch.phase = phase;
    // A long press, a drag or a cancel breaks the tap chain, so the next touch counts from 1.
    if (phase == TouchPhase::Ended && now - r.beganTime <= kMultiTapTime &&
        Vector2::Distance(r.touch.position, r.beganPosition) <= kMultiTapDistance) {
        lastTap_ = {true, now, r.touch.position, r.touch.tapCount};
    } else {
        lastTap_.valid = false;
    }
    if (r.touch.fingerId == primaryFinger_) {
        primaryFinger_ = -1;
        primaryPressed_ = false;
    }
}

bool InputSystem::ApplyMouse(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    if (mouseChanged_) return false;
    switch (e.kind) {
        case Kind::MouseMove:
            mousePosition_ = e.value;
            break;
        case Kind::MouseDown:
        case Kind::MouseUp: {
            bool& held = mouseHeld_[Index(e.id)];
            const bool press = e.kind == Kind::MouseDown;
            // A repeated press or release changes nothing and does not make later mouse events
            // wait.
            if (held == press) break;
            held = press;
            mouseChanged_ = true;
            break;
        }
        default:
            // All buttons are let go as one change, so their releases show in the same frame.
            for (bool& held : mouseHeld_) {
                if (held) mouseChanged_ = true;
                held = false;
            }
            break;
    }
    return true;
}

bool InputSystem::ApplyKey(const InputEvent& e) {
    KeyState& k = key_[Index(e.id)];
    if (k.changed) return false;
    const bool press = e.kind == InputEvent::Kind::KeyDown;
    if (k.held == press) return true;  // a held key repeating, or a release we never saw pressed
    k.held = press;
    (press ? k.down : k.up) = true;
    k.changed = true;
    return true;
}

void InputSystem::ReleaseAll(double now) {
    // A source that already changed in this frame gets its release behind its waiting events.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        const KeyState& k = key_[Index(i)];
        // A key that is up but changed this frame may have a press waiting in kept_. Its release
        // must be queued behind that press, or the key would stay held after the focus loss.
        if (!k.held && !k.changed) continue;
        const InputEvent up{InputEvent::Kind::KeyUp, i, Vector2::zero, TouchType::Direct};
        if (!ApplyKey(up)) kept_.push_back(up);
    }
    const InputEvent mouseUp{InputEvent::Kind::MouseReleaseAll, 0, Vector2::zero,
                             TouchType::Direct};
    if (!ApplyMouse(mouseUp)) kept_.push_back(mouseUp);
    // Canceling only marks records and neither adds nor removes any, so the indices stay valid. A
    // cancel kept for a touch that had already ended finds no record next frame and is ignored.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const InputEvent cancel{InputEvent::Kind::TouchCancel, touches_[i].touch.fingerId,
                                Vector2::zero, TouchType::Direct};
        if (!ApplyTouch(cancel, now)) kept_.push_back(cancel);
    }
    stick_.fill(0.0f);
}

InputSystem::TouchRecord* InputSystem::FindTouch(int fingerId) {
    for (TouchRecord& r : touches_) {
        if (r.touch.fingerId == fingerId) return &r;
    }
    return nullptr;
}

int InputSystem::ActiveTouchCount() const {
    return static_cast<int>(
        std::count_if(touches_.begin(), touches_.end(),
                      [](const TouchRecord& r) { return Live(r.touch.phase); }));
}

void InputSystem::FinishMouseFrame() {
    // Edges come from comparing the merged state with the last frame's, so this must run once per
    // frame, after the queue. If mouse and finger both hold the left button, up is reported only
    // when both have let go.
    for (std::size_t b = 0; b < buttonHeld_.size(); ++b) {
        const bool was = buttonHeld_[b];
        const bool is = mouseHeld_[b] || (b == 0 && primaryPressed_);
        buttonDown_[b] = is && !was;
        buttonUp_[b] = was && !is;
        buttonHeld_[b] = is;
    }
}

bool InputSystem::AnyKey(const VirtualInput::Keys& keys, bool KeyState::*flag) const {
    return std::any_of(keys.begin(), keys.end(),
                       [&](KeyCode k) { return k != KeyCode::None && key_[Index(k)].*flag; });
}

bool InputSystem::AnyKey(int input, bool KeyState::*flag) const {
    const VirtualInput& v = VirtualInput::At(input);
    return AnyKey(v.negative, flag) || AnyKey(v.positive, flag);
}

float InputSystem::DigitalRaw(int input) const {
    const VirtualInput& v = VirtualInput::At(input);
    return (AnyKey(v.positive, &KeyState::held) ? 1.0f : 0.0f) -
           (AnyKey(v.negative, &KeyState::held) ? 1.0f : 0.0f);
}

void InputSystem::UpdateAxes(float dt) {
    for (int i = 0; i < VirtualInput::kCount; ++i) {
        float& value = smoothed_[Index(i)];
        const float target = DigitalRaw(i);
        // With value 0.8 and target -1, the axis drops to 0 and, at dt 0.02, moves on to -0.06 in
        // the same frame.
        if (target != 0.0f && value != 0.0f && Mathf::Sign(target) != Mathf::Sign(value)) {
            value = 0.0f;
        }
        value = Mathf::MoveTowards(value, target,
                                   (target != 0.0f ? kAxisSensitivity : kAxisGravity) * dt);
    }
}

float InputSystem::axis(int input) const {
    // The stronger source wins instead of being added, so a key and a stick together stay within
    // -1 to 1. The stick is not smoothed here.
    return Larger(smoothed_[Index(input)], StickValue(stick_[Index(input)]));
}

float InputSystem::axisRaw(int input) const {
    return Larger(DigitalRaw(input), StickValue(stick_[Index(input)]));
}

float InputSystem::stickAxis(int input) const {
    return StickValue(stick_[Index(input)]);
}

bool InputSystem::button(int input) const {
    return AnyKey(input, &KeyState::held);
}

// Keys are judged one by one: a second key of the same button going down reports down again even
// while the first is held.
bool InputSystem::buttonDown(int input) const {
    return AnyKey(input, &KeyState::down);
}

bool InputSystem::buttonUp(int input) const {
    return AnyKey(input, &KeyState::up);
}

}  // namespace engine
