/*
 * Drains SDL's event queue at frame start and routes each event by its type: input goes to
 * InputSource, lifecycle signals to Application, sizes to Screen and controller events to the
 * GameControllers member. Positions pass through a small conversion that turns window points
 * counted from the top into drawable pixels counted from the bottom. State kept between events is
 * the finger table, whose indices are the ids the engine sees, and two flags for minimising and
 * touch support. Pause and focus notices go out only when they change what Application currently
 * reports.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/input/InputSource.h"

namespace engine {
namespace {

// SDL numbers buttons from 1: left, middle, right, back, forward.
int EngineMouseButton(std::uint8_t sdlButton) {
    // The engine's order swaps SDL's middle and right: SDL's 2 (middle) becomes 2 and its 3
    // (right) becomes 1. The caller drops the event on -1.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// What is needed to turn a window's points into its pixels. A window of 800x600 points with a
// 1600x1200 drawable has scales of 2, a pointHeight of 600 and a pixel size of 1600x1200.
struct PixelSpace {
    float scaleX = 1;
    float scaleY = 1;
    int pointHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Looks the window up anew for each event, so a resize or a move to a display with another density
// is picked up at once.
PixelSpace SpaceOf(std::uint32_t windowId) {
    PixelSpace s;
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    // Events can carry window id 0 or name a window that is gone. Points then count as pixels,
    // with a scale of 1 and the size Screen last had.
    if (!window) {
        s.pointHeight = s.pixelHeight = Screen::height();
        s.pixelWidth = Screen::width();
        return s;
    }
    int pointWidth = 0;
    SDL_GetWindowSize(window, &pointWidth, &s.pointHeight);
    SDL_GL_GetDrawableSize(window, &s.pixelWidth, &s.pixelHeight);
    // A size of zero would divide by zero here; the scales stay at 1 instead.
    if (pointWidth > 0 && s.pointHeight > 0) {
        s.scaleX = static_cast<float>(s.pixelWidth) / static_cast<float>(pointWidth);
        s.scaleY = static_cast<float>(s.pixelHeight) / static_cast<float>(s.pointHeight);
    }
    return s;
}

}  // namespace

void Platform::OnFrameStart() {
    Pump();
}

void Platform::Pump() {
    SDL_Event event;
    // Events queued while others are being handled are taken in the same pass, since the loop ends
    // only once SDL reports an empty queue.
    while (SDL_PollEvent(&event) == 1)
        Handle(event);
}

// With 600 points of height and a scale of 2, y = 0 gives (600 - 1 - 0) * 2 = 1198 and y = 599
// gives 0.
Vector2 Platform::MousePixels(std::uint32_t windowId, int x, int y) const {
    const PixelSpace s = SpaceOf(windowId);
    // SDL counts rows from the top; row 0 is the top pixel row, pixelHeight - 1 from the bottom.
    return {static_cast<float>(x) * s.scaleX, static_cast<float>(s.pointHeight - 1 - y) * s.scaleY};
}

void Platform::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Going to the background and being minimised can both report the same pause, so
            // whichever comes second is swallowed here.
            if (!Application::isPaused()) Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (Application::isPaused()) Application::NotifyPause(false);
            break;
        case SDL_APP_LOWMEMORY:
            Application::NotifyLowMemory();
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            InputSource::MoveMouse(
                MousePixels(event.motion.windowID, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = EngineMouseButton(event.button.button);
            // Dropped before the move below, so a button the engine has no number for does not
            // shift the pointer either.
            if (button < 0) break;
            // The pointer moves before the button changes, so the click counts where it happened
            // even if no motion event came first.
            InputSource::MoveMouse(
                MousePixels(event.button.windowID, event.button.x, event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                InputSource::PressMouseButton(button);
            } else {
                InputSource::ReleaseMouseButton(button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL negates the wheel values when the system scrolls in the flipped direction; the
            // sign turns them back, so the same wheel turn reads the same under both settings.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputSource::Scroll({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = event.key.keysym.sym;
            // Editing keys reach text input too; a held Backspace keeps deleting.
            if (event.type == SDL_KEYDOWN && sym == SDLK_BACKSPACE) InputSource::TypeText("\b");
            // The place of this check matters: Backspace is typed above it and so repeats while
            // held, whereas Enter below it types one newline per press and key presses are not
            // sent again.
            if (event.key.repeat != 0) break;
            if (event.type == SDL_KEYDOWN && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))
                InputSource::TypeText("\n");
            // Keys the table does not know stop here, but the characters they produce still arrive
            // through SDL_TEXTINPUT.
            const KeyCode key = TranslateKey(sym);
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYDOWN) {
                InputSource::PressKey(key);
            } else {
                InputSource::ReleaseKey(key);
            }
            break;
        }
        case SDL_TEXTINPUT:
            InputSource::TypeText(event.text.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllers_.Handle(event);
            break;
        default:
            break;
    }
}

void Platform::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!Application::isFocused()) Application::NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Application::isFocused()) Application::NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Remembers that the window was minimised, because SDL also reports "restored" when a
            // maximised window returns to normal size. Without the flag that would end a pause
            // which minimising did not start.
            minimized_ = true;
            if (!Application::isPaused()) Application::NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!minimized_) break;
            minimized_ = false;
            if (Application::isPaused()) Application::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit(0);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event's own numbers are in window points, so they serve only as a fallback.
            ReportDrawableSize(event.window.windowID, event.window.data1, event.window.data2);
            break;
        default:
            break;
    }
}

void Platform::ReportDrawableSize(std::uint32_t windowId, int fallbackWidth, int fallbackHeight) {
    int width = fallbackWidth;
    int height = fallbackHeight;
    // Pixels are preferred, as a high-DPI window of 800x600 points may have a 1600x1200 drawable.
    // The event's size is used when the window can no longer be found.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }
    // An empty size is not passed on, so Screen keeps its last usable one.
    if (width > 0 && height > 0) Screen::SetResolution(width, height);
}

void Platform::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Touch support is announced by the first finger event, before any touch is begun, and just
    // once.
    if (!touchReported_) {
        touchReported_ = true;
        InputSource::SetTouchSupported(true);
    }
    // On a 1080x1920 drawable, x = 1 gives 1079, and y = 0, the top, gives 1919.
    const PixelSpace s = SpaceOf(f.windowID);
    // SDL normalises against the last pixel, so 0..1 spans the first to the last row or column.
    const Vector2 position{f.x * static_cast<float>(s.pixelWidth - 1),
                           (1.0f - f.y) * static_cast<float>(s.pixelHeight - 1)};
    if (event.type == SDL_FINGERDOWN) {
        InputSource::BeginTouch(AssignFinger(f.touchId, f.fingerId), position);
        return;
    }
    const int id = FindFinger(f.touchId, f.fingerId);
    // A motion or an up for a finger that is not down has no id to report under, so it is ignored.
    if (id < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        InputSource::MoveTouch(id, position);
    } else {
        InputSource::EndTouch(id, position);
        // Marking the slot free lets the next new finger take this id. The touch ends first, while
        // the id still belongs to it.
        fingers_[static_cast<std::size_t>(id)].down = false;
    }
}

// Lifted fingers leave their old SDL ids in their slots, so the down flag has to match as well.
// SDL's finger ids are told apart per touch device, hence the pair.
int Platform::FindFinger(std::int64_t touchId, std::int64_t fingerId) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        const Finger& f = fingers_[i];
        if (f.down && f.touchId == touchId && f.fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

int Platform::AssignFinger(std::int64_t touchId, std::int64_t fingerId) {
    // A second down for a finger already down means its up was lost: it keeps its id, and the
    // input system cancels the old touch.
    if (const int known = FindFinger(touchId, fingerId); known >= 0) return known;
    // With fingers 0, 1 and 2 down and 1 lifted, the next new finger becomes 1. Slots are reused
    // but not removed, since erasing one would shift the ids of the fingers after it.
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].down) {
            fingers_[i] = {touchId, fingerId, true};
            return static_cast<int>(i);
        }
    }
    fingers_.push_back({touchId, fingerId, true});
    return static_cast<int>(fingers_.size() - 1);
}

// Counts the slots in use; the table's size is the highest number of fingers that were down
// together.
int Platform::activeFingerCount() const {
    int n = 0;
    for (const Finger& f : fingers_)
        n += f.down ? 1 : 0;
    return n;
}

// The three ranges are mapped by offset, so SDLK_c, two past SDLK_a, becomes KeyCode::A + 2. This
// needs KeyCode to keep its letters, digits and F1 to F12 consecutive and in SDL's order; the
// remaining keys are matched one by one.
KeyCode Platform::TranslateKey(std::int32_t sdl) {
    if (sdl >= SDLK_a && sdl <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdl - SDLK_a));
    if (sdl >= SDLK_0 && sdl <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdl - SDLK_0));
    if (sdl >= SDLK_F1 && sdl <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdl - SDLK_F1));
    switch (sdl) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace engine
