#pragma once
// A portrait screen for the kit's controls: an event system with the game's input module, and an
// overlay canvas whose raycaster finds the controls' images. Controls are placed by the centre of
// their rectangle on the screen and pressed with injected touches, the way a player presses them.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSource.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/input/QuillputModule.h"

namespace quill::test {

struct KitScene : ::testing::Test {
    engine::Runtime rt;
    engine::GameObject& eventObject = engine::GameObject::Create("EventSystem");
    engine::EventSystem& events = eventObject.AddComponent<engine::EventSystem>();
    Quillmere::QuillputModule& module = eventObject.AddComponent<Quillmere::QuillputModule>();
    engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();

    KitScene() {
        canvasObject.AddComponent<engine::GraphicRaycaster>();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        rt.Step();
    }
    ~KitScene() override { engine::Application::ResetForTests(); }

    // A control of type T on an image centred at `centre` (screen pixels) on the canvas.
    template <typename T>
    T& Control(const char* name, engine::Vector2 centre, engine::Vector2 size = {200, 100}) {
        engine::GameObject& go = engine::GameObject::Create(name, &canvas.transform());
        engine::Image& image = go.AddComponent<engine::Image>();
        image.rectTransform().SetSizeDelta(size);
        image.rectTransform().SetAnchoredPosition(
            centre -
            engine::Vector2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f));
        return go.AddComponent<T>();
    }

    // A finger down in one frame and up in the next, at the same point.
    void Tap(engine::Vector2 at, int finger = 0) {
        engine::InputSource::BeginTouch(finger, at);
        rt.Step();
        engine::InputSource::EndTouch(finger, at);
        rt.Step();
    }
    // Frames until `seconds` of game time have passed since `since`.
    void StepTo(float since, float seconds) {
        while (engine::Time::time() < since + seconds - 1e-4f)
            rt.Step();
    }
};

}  // namespace quill::test
