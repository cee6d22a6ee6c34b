#pragma once
// The consent screen: the consent text with its links, an agreement toggle and an accept button
// that shows only while the toggle is on. Accepting raises OnConsented; the scene wires the
// accept button as the start-up check's consent button, which records the consent.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "src/consent/UI_HyperlinkText.h"
#include "src/game/UIBehaviour.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Toggle;
}  // namespace engine

namespace Quillmere {

struct UserConsentSettings;

class UI_GDPRScreen : public UIBehaviour {
public:
    static constexpr const char* PREFAB_NAME = "UI_GDPRScreen";

    engine::Ref<engine::Camera> camera;
    engine::Event<> onStart;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Button> accept;
    engine::Ref<UI_HyperlinkText> hyperlink;
    engine::Event<> OnConsented;

    void Awake() override;
    void OnDestroy() override;
    void OnInitialize() override {}

    void OnToggleClicked(bool isOn);
    void Close();

    // Lays the screen out on `root`, which goes under a canvas (it fills its parent): a dimmed
    // backdrop that takes the pointer, and on it a panel sized to its content (ConsentPanelLayout)
    // with a title, the GDPR text with `links` styled as links, a notice that shows the address
    // when no browser opens one, a check box with a check mark whose whole row (the
    // age-restriction text beside it too) toggles it, and the accept button, in whose place a
    // hint says to tick the box while it is hidden. A prefab builder: run it through
    // Instantiate (or inside a Runtime::Batch) so that the screen wakes with its fields set.
    static UI_GDPRScreen& Build(engine::GameObject& root, const UserConsentSettings& settings,
                                std::vector<UI_HyperlinkText::Link> links);
};

}  // namespace Quillmere
