/*
 * Builds the fight's on-screen interface in two halves: a red screen frame and a stamina gauge
 * under the HUD, and enemy health bars with damage numbers in the world-space layer. The HUD half
 * is made whole at once. The world half sets up two spawners that hold prefabs, and the last two
 * functions lay out one bar and one number for them. The builders place rects, images and text,
 * then hand references to the UI components that drive them at run time. The drawn sprites and the
 * number animation are each made on first use and shared from then on.
 */
#include "content/game/FightHud.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/game/FightKit.h"
#include "content/ui/UiBuilders.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/UIController.h"
#include "src/ui/UI_Damage.h"
#include "src/ui/UI_DamageNumbers.h"
#include "src/ui/UI_HealthBars.h"
#include "src/ui/UI_RedScreenBorder.h"
#include "src/ui/UI_StaminaBar.h"
#include "src/ui/UI_WorldFillbar.h"
#include "src/ui/UI_WorldSpace.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The dark backing of both the stamina gauge and the enemy bars, so a change here shows on both.
constexpr Color kPanel{0.05f, 0.06f, 0.09f, 0.75f};
constexpr Color kStamina{1.0f, 0.84f, 0.3f, 1};
constexpr Color kStaminaLow{0.85f, 0.35f, 0.3f, 1};
// Alpha starts at 0, so the frame stays invisible until its component raises it.
constexpr Color kBorder{0.85f, 0.04f, 0.04f, 0};

// The gauge: a short bar under the warrior's feet, in reference pixels of the 720 × 1280 layout.
const Vector2 kGaugeSize{104, 14};
constexpr float kGaugeDrop = 14;
// Enemy bars: a fifth of a unit tall; widths follow the enemies' health (2.4 units for 20).
constexpr float kEnemyBarHeight = 0.2f;
// Used twice: as the width the bar prefab is built with and as the reference size given to the
// pool. Both must stay the same number for the widths to scale true.
constexpr float kEnemyBarReferenceSize = 2.4f;
// Damage numbers: glyphs about 0.65 units tall at their smallest size, so the smallest blow
// still reads on a phone at arm's length; they wander little, so they stay by the enemy hit.
constexpr int kNumberFontSize = 50;
// World units per font pixel: 50 × 0.013 = 0.65. NumberAnimator's curves are multiples of it too,
// so the resting size is changed here alone.
constexpr float kNumberGlyphScale = 0.013f;
constexpr float kNumberScatter = 0.35f;

// A padlock, white on clear, for the stamina gauge: shown while the recharge waits.
std::shared_ptr<engine::Sprite> LockSprite() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int n = 16;
        auto texture = std::make_shared<engine::Texture2D>(n, n, engine::Color32{0, 0, 0, 0});
        texture->SetName("Lock");
        const engine::Color32 white{255, 255, 255, 255};
        // The body, 12 pixels wide and 9 high, with a keyhole of 2 × 4 pixels left clear. Rows
        // count from the bottom, so the shackle drawn next stands on top.
        for (int y = 0; y < 9; ++y)
            for (int x = 2; x < 14; ++x)
                if (!(x >= 7 && x <= 8 && y >= 3 && y <= 6)) texture->SetPixel(x, y, white);
        // The shackle is a ring round (8, 9.5). Starting at row 9 keeps only its upper half, an
        // arch whose feet touch the body's top row.
        for (int y = 9; y < 15; ++y)
            for (int x = 4; x < 12; ++x) {
                const float dx = (x + 0.5f) - 8.0f, dy = (y + 0.5f) - 9.5f;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (r <= 4.2f && r >= 2.4f) texture->SetPixel(x, y, white);
            }
        return engine::Sprite::Create(texture, {0, 0, n, n});
    }();
    return sprite;
}

// Clear in the middle, red towards the edges: stretched over the screen it frames it.
std::shared_ptr<engine::Sprite> BorderSprite() {
    static const std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int n = 64;
        auto texture = std::make_shared<engine::Texture2D>(n, n, engine::Color32{255, 255, 255, 0});
        texture->SetName("Border");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Distance to the nearest side as a share of half the width: near 0 at the rim,
                // near 1 in the middle.
                const float edge =
                    std::min({x + 0.5f, y + 0.5f, n - x - 0.5f, n - y - 0.5f}) / (n * 0.5f);
                // Fades out over the outer 30% of the half width, 9.6 of 32 pixels, and is clear
                // inside that. Squaring softens the inner end: the outermost pixel gives a = 0.948
                // and an alpha of 229.
                const float a = std::clamp(1.0f - edge / 0.3f, 0.0f, 1.0f);
                texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * a * a)});
            }
        texture->SetWrapMode(engine::TextureWrapMode::Clamp);
        return engine::Sprite::Create(texture, {0, 0, n, n});
    }();
    return sprite;
}

void BuildStaminaBar(engine::Transform& hud) {
    auto& holder = CreateRect("StaminaBar", hud, {0, 0}, {1, 1});
    // Hung by its top centre, so the drop is the gap between the anchor point and the bar's upper
    // edge, whatever the bar's height.
    auto& gauge = CreateRect("Gauge", holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kGaugeDrop},
                             kGaugeSize, {0.5f, 1});
    AddImage(gauge, kPanel);
    // Stretched over the gauge and 4 pixels smaller each way, which leaves a 2 pixel rim of the
    // panel showing: 100 × 10 inside 104 × 14.
    engine::Image& fill =
        AddImage(CreateRect("Fill", gauge, {0, 0}, {1, 1}, {}, {-4, -4}), kStamina);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    auto& lockRect = CreateRect("Lock", gauge, {0, 0.5f}, {0, 0.5f}, {-16, 0}, {22, 22});
    engine::Image& lock = AddImage(lockRect, Color(1, 1, 1, 0.95f));
    lock.SetSprite(LockSprite());
    lockRect.gameObject().SetActive(false);

    const fight::Sounds& sounds = fight::Sounds::Get();
    // Played when an action is refused for want of stamina. It sits on the holder but punches the
    // gauge, and only in x and y since the bar is flat.
    auto& refused = holder.gameObject().AddComponent<engine::FeedbackPlayer>();
    auto& punch = refused.AddFeedback<engine::ScalePunchFeedback>();
    punch.target = gauge;
    punch.punch = Vector3(0.35f, 0.6f, 0);
    punch.duration = 0.35f;
    auto& buzz = refused.AddFeedback<engine::SoundFeedback>();
    buzz.clip = sounds.refuse;
    buzz.volume = 0.5f;

    auto& bar = holder.gameObject().AddComponent<UI_StaminaBar>();
    bar.anchor = gauge;
    bar.chargeBarFill = fill;
    bar.lockObject = lockRect.gameObject();
    bar.notEnough = refused;
    bar.enoughStaminaColor = kStamina;
    bar.notEnoughStaminaColor = kStaminaLow;
    // Out of the way while there is nothing to tell.
    bar.hideWhenFull = true;
}

void BuildRedBorder(engine::Transform& hud) {
    auto& rect = CreateRect("RedBorder", hud, {0, 0}, {1, 1});
    // First among its siblings, so it draws behind the rest of the HUD, including whatever was
    // there before it.
    rect.SetAsFirstSibling();
    engine::Image& image = AddImage(rect, kBorder);
    image.SetSprite(BorderSprite());
    rect.gameObject().AddComponent<UI_RedScreenBorder>().image = image;
}

// One controller serves every number. Its clips move the child called "Text", not the root, so the
// drift adds to wherever the root is placed. Renaming that child in BuildDamageNumber would leave
// the curves with nothing to move.
std::shared_ptr<const engine::AnimatorController> NumberAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using engine::AnimatedProperty;
        using engine::AnimationCurve;
        constexpr float s = kNumberGlyphScale;
        auto c = std::make_shared<engine::AnimatorController>("DamageNumber");
        c->AddTrigger("Hide");
        // Pops in larger than it stays, and drifts up while it is read.
        auto pop = std::make_shared<engine::AnimationClip>("Pop", 1.0f, false);
        // From 0.0052 up to 0.01755 at 0.08 s, then back to the resting 0.013 at 0.2 s. The clip
        // runs on to 1 s for the drift alone.
        const AnimationCurve popScale{{0, s * 0.4f}, {0.08f, s * 1.35f}, {0.2f, s}};
        pop->SetCurve("Text", AnimatedProperty::LocalScaleX, popScale);
        pop->SetCurve("Text", AnimatedProperty::LocalScaleY, popScale);
        pop->SetCurve("Text", AnimatedProperty::LocalPositionY,
                      AnimationCurve{{0, 0}, {1.0f, 0.35f}});
        auto hide = std::make_shared<engine::AnimationClip>("Hide", 0.25f, false);
        // Starts from the scale and the height (0.35) at which Pop ends, so a number that has
        // played Pop through leaves without a jump. Change the two clips together.
        const AnimationCurve shrink{{0, s}, {0.25f, 0}};
        hide->SetCurve("Text", AnimatedProperty::LocalScaleX, shrink);
        hide->SetCurve("Text", AnimatedProperty::LocalScaleY, shrink);
        hide->SetCurve("Text", AnimatedProperty::LocalPositionY,
                       AnimationCurve{{0, 0.35f}, {0.25f, 0.55f}});
        engine::AnimatorState& shown = c->AddState("Pop", pop);
        engine::AnimatorState& gone = c->AddState("Hide", hide);
        // The only way out of Pop is the "Hide" trigger: the number stays at its last pose until
        // that is set. The name must match the trigger added above.
        shown.AddTransition(gone).AddCondition(engine::AnimatorConditionMode::If, 0, "Hide");
        return c;
    }();
    return controller;
}

}  // namespace

void BuildFightHud(Quillmere::UIController& ui) {
    engine::Transform& hud = ui.transform();
    BuildRedBorder(hud);
    BuildStaminaBar(hud);
}

// Adds both spawners under the world layer and stores them in `world`, through which they are
// reached. A second call would add another pair and replace these references.
void BuildWorldBars(UI_WorldSpace& world) {
    engine::Transform& layer = world.transform();
    engine::GameObject& bars = engine::GameObject::Create("HealthBars", &layer);
    // A new object doesn't take its parent's layer by itself, so it is copied for the cameras to
    // treat the container like the rest of the canvas.
    bars.SetLayer(layer.gameObject().layer());
    bars.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    auto& pool = bars.AddComponent<UI_HealthBars>();
    pool.prefab = engine::Prefab(kEnemyHealthBarPrefab);
    pool.referenceSize = kEnemyBarReferenceSize;
    world.healthBars = pool;

    engine::GameObject& numbers = engine::GameObject::Create("DamageNumbers", &layer);
    numbers.SetLayer(layer.gameObject().layer());
    numbers.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
    auto& spawner = numbers.AddComponent<UI_DamageNumbers>();
    spawner.damagePrefab = engine::Prefab(kDamageNumberPrefab);
    spawner.randomnessScale = kNumberScatter;
    world.damageNumbers = spawner;
}

void BuildEnemyHealthBar(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("UI"));
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({kEnemyBarReferenceSize, kEnemyBarHeight});
    AddImage(rect, kPanel);
    // The same inset as the gauge's, in world units here: 0.025 on each side, leaving 2.35 × 0.15
    // of the 2.4 × 0.2 bar.
    engine::Image& fill =
        AddImage(CreateRect("Fill", rect, {0, 0}, {1, 1}, {}, {-0.05f, -0.05f}), Color::white);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(static_cast<int>(engine::Image::OriginHorizontal::Left));
    auto& bar = root.AddComponent<UI_WorldFillbar>();
    bar.anchor = rect;
    bar.chargeBarFill = fill;
}

void BuildDamageNumber(engine::GameObject& root) {
    root.SetLayer(engine::LayerMask::NameToLayer("UI"));
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({0, 0});
    // Measured in font pixels before the scale below: 400 × 120 comes to 5.2 × 1.56 units, room
    // for several digits at this font size.
    auto& textRect = CreateRect("Text", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 120});
    textRect.SetLocalScale(Vector3(kNumberGlyphScale, kNumberGlyphScale, 1));
    engine::Text& text = AddText(textRect, "", kNumberFontSize, engine::TextAnchor::MiddleCenter,
                                 Color(1.0f, 0.96f, 0.82f, 1));
    // Light on the light floor: the shadow keeps it legible.
    text.SetShadowColor(Color(0.14f, 0.06f, 0.04f, 0.9f));
    // Also in font pixels, so it shrinks and grows with the number: about 0.05 units right and
    // down at rest.
    text.SetShadowDistance({4, -4});
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(NumberAnimator());
    auto& number = root.AddComponent<UI_Damage>();
    number.damageText = text;
    number.animator = animator;
}

}  // namespace content
