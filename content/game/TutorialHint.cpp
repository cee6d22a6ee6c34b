#include "content/game/TutorialHint.h"

#include <memory>
#include <string>

#include "content/game/TrainingDummy.h"
#include "content/game/TutorialHandLook.h"
#include "content/game/TutorialHintDirector.h"
#include "content/ui/Icons.h"
#include "content/ui/UiBuilders.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/tutorial/Tutorial.h"
#include "src/tutorial/TutorialHandMoving.h"
#include "src/tutorial/TutorialHandRelease.h"
#include "src/ui/kit/SetTextUI.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Above the HUD, below the power-up, end and shop screens.
constexpr int kHintOrder = 10;
// Canvas units: a thumb's size on a phone held at arm's length.
constexpr float kHandSize = 170;
constexpr float kCircleSize = 96;
// The caption sits at the foot of the screen, under the hands and the arena, clear of the HUD's
// bars at the top.
constexpr float kCaptionHeight = 0.085f;
const Vector2 kCaptionSize{680, 96};
constexpr int kCaptionFont = 32;

const Color kHandFill{1.0f, 0.97f, 0.92f, 1.0f};
const Color kHandEdge{0.08f, 0.08f, 0.14f, 0.85f};
// The player's side of the colour language: warm.
const Color kTouch{0.98f, 0.78f, 0.36f, 0.75f};
const Color kCaptionPanel{0.06f, 0.07f, 0.12f, 0.85f};

// Each phase's state calls the hint up once as it starts and pops the caption in; the hidden
// state sends it away and shrinks the caption to nothing.
std::shared_ptr<const engine::AnimatorController> HintAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("TutorialHint");
        for (const char* trigger : {"Phase1", "Phase2", "Phase3", "Hide"})
            c->AddTrigger(trigger);
        engine::AnimatorState& idle = c->AddState("Idle");
        c->SetDefaultState(idle);
        const AnimationCurve pop{{0, 0.6f}, {0.18f, 1.08f}, {0.45f, 1}};
        using Mode = engine::AnimatorConditionMode;
        for (int phase = 1; phase <= 3; ++phase) {
            const std::string name = "Phase" + std::to_string(phase);
            auto clip = std::make_shared<engine::AnimationClip>(name, 0.45f, false);
            clip->AddEvent(engine::AnimationEvent(0, "ShowHint", phase));
            clip->SetCurve("Caption", AnimatedProperty::LocalScaleX, pop);
            clip->SetCurve("Caption", AnimatedProperty::LocalScaleY, pop);
            engine::AnimatorState& state = c->AddState(name, clip);
            c->AddAnyStateTransition(state).AddCondition(Mode::If, 0, name);
        }
        auto away = std::make_shared<engine::AnimationClip>("Hidden", 0.25f, false);
        away->AddEvent(engine::AnimationEvent(0, "HideHint"));
        const AnimationCurve shrink{{0, 1}, {0.25f, 0}};
        away->SetCurve("Caption", AnimatedProperty::LocalScaleX, shrink);
        away->SetCurve("Caption", AnimatedProperty::LocalScaleY, shrink);
        engine::AnimatorState& hidden = c->AddState("Hidden", away);
        engine::AnimatorStateTransition& hide = c->AddAnyStateTransition(hidden);
        hide.AddCondition(Mode::If, 0, "Hide");
        hide.canTransitionToSelf = false;
        return c;
    }();
    return controller;
}

// A point the director moves about.
engine::RectTransform& Mark(const char* name, engine::Transform& parent) {
    return CreateRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {0, 0});
}

// Where the lifted hand of the fight phase waits: low on the right, over the arena's near edge,
// where it covers neither the fight in the middle nor the caption under it.
const Vector2 kFightHandAnchor{0.76f, 0.27f};

// The hand's pictures under `root`: the circle first, so that the hand lies over it, then the
// hand with its fingertip on the hand transform's origin.
template <typename Hand>
Hand& HandFigure(const char* name, engine::Transform& parent, float tilt) {
    engine::RectTransform& root = CreateRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    engine::RectTransform& circleRect =
        CreateRect("Circle", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kCircleSize, kCircleSize});
    engine::Image& circle = AddImage(circleRect, kTouch);
    circle.SetSprite(icons::Disc());
    engine::RectTransform& handRect = CreateRect("Hand", root, {0.5f, 0.5f}, {0.5f, 0.5f});
    handRect.SetLocalEulerAngles({0, 0, tilt});
    const Vector2 tip{icons::kHandFingertipX, icons::kHandFingertipY};
    engine::RectTransform& edgeRect = CreateRect("Outline", handRect, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {0, 0}, {kHandSize, kHandSize}, tip);
    engine::Image& edge = AddImage(edgeRect, kHandEdge);
    edge.SetSprite(icons::HandOutline());
    engine::RectTransform& fillRect = CreateRect("Fill", handRect, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {0, 0}, {kHandSize, kHandSize}, tip);
    engine::Image& fill = AddImage(fillRect, kHandFill);
    fill.SetSprite(icons::Hand());

    Hand& hand = root.gameObject().AddComponent<Hand>();
    hand.hand = handRect;
    hand.circle = circleRect;
    auto& look = root.gameObject().AddComponent<TutorialHandLook>();
    look.handGraphics = {engine::Ref<engine::Graphic>(&edge), engine::Ref<engine::Graphic>(&fill)};
    look.circleGraphic = circle;
    look.Bind(hand, &hand.onRelease);
    // The hint outlives the scene and its game controller (it belongs to the tutorial), so the
    // hand is initialised without one.
    hand.Initialize(static_cast<Quillmere::GameController*>(nullptr));
    return hand;
}

}  // namespace

Tutorial& BuildTutorial(const TutorialLayout& layout) {
    engine::GameObject& root = engine::GameObject::Create("Tutorial");
    auto& tutorial = root.AddComponent<Tutorial>();
    tutorial.staticEnemyPrefab = engine::Prefab(kTrainingDummyPrefab);
    tutorial.p1Dir = layout.dodge.normalized();
    tutorial.p2Dir = layout.dash.normalized();

    engine::GameObject& posts = engine::GameObject::Create("TrainingPosts", &root.transform());
    for (std::size_t k = 0; k < layout.trainingPosts.size(); ++k) {
        engine::GameObject& post =
            engine::GameObject::Create("Post " + std::to_string(k + 1), &posts.transform());
        const Vector3 at = layout.trainingPosts[k];
        // Facing the warrior's start.
        const Vector3 towards(-at.x, 0, -at.z);
        post.transform().SetPositionAndRotation(at, towards.sqrMagnitude() > 0
                                                        ? engine::Quaternion::LookRotation(towards)
                                                        : engine::Quaternion::identity);
        tutorial.staticEnemySpawnPositions.emplace_back(&post.transform());
    }

    engine::GameObject& hint = CreateOverlayCanvas("TutorialHint", kHintOrder);
    hint.transform().SetParent(&root.transform(), false);
    auto& animator = hint.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(HintAnimator());
    tutorial.tutorialHandAnimator = animator;
    engine::Transform& canvas = hint.transform();

    engine::RectTransform& caption = CreateRect("Caption", canvas, {0.5f, kCaptionHeight},
                                                {0.5f, kCaptionHeight}, {0, 0}, kCaptionSize);
    engine::Image& panel = AddImage(caption, kCaptionPanel);
    panel.SetSprite(icons::Panel());
    panel.SetType(engine::Image::Type::Sliced);
    engine::RectTransform& textRect =
        CreateRectOffsets("Text", caption, {0, 0}, {1, 1}, {16, 0}, {-16, 0});
    Quillmere::SetTextUI& text =
        AddSetText(textRect, "", kCaptionFont, engine::TextAnchor::MiddleCenter);
    if (engine::Text* label = textRect.gameObject().GetComponent<engine::Text>()) {
        label->SetShadowColor(Color(0, 0, 0, 0.6f));
        label->SetShadowDistance({2, -2});
    }

    auto& director = hint.AddComponent<TutorialHintDirector>();
    director.swipeFrom = Mark("SwipeFrom", canvas);
    director.swipeTo = Mark("SwipeTo", canvas);
    director.fightMark = CreateRect("FightMark", canvas, kFightHandAnchor, kFightHandAnchor);
    director.caption = text;
    director.dodgeDirection = tutorial.p1Dir;
    director.dashDirection = tutorial.p2Dir;
    director.dodgeCaption = kHintDodgeCaption;
    director.dashCaption = kHintDashCaption;
    director.fightCaption = kHintFightCaption;

    TutorialHandMoving& swipe = HandFigure<TutorialHandMoving>("SwipeHand", canvas, 0);
    swipe.movement = TutorialHandMoving::MovementType::SnapToStart;
    swipe.progressCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    director.swipeHand = swipe;
    // Tipped back, fingers open to the sky: lifted off the glass.
    TutorialHandRelease& lifted = HandFigure<TutorialHandRelease>("FightHand", canvas, -20);
    lifted.releaseInterval = 0.9f;
    director.fightHand = lifted;

    // Shown by the tutorial when it starts; a run without one never shows it.
    hint.SetActive(false);
    return tutorial;
}

}  // namespace content
