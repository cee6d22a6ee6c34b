#include "content/game/EnemyKit.h"

#include <algorithm>
#include <cstdint>

#include "content/game/Coin.h"
#include "content/game/FightKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "src/enemies/BaseEnemy.h"
#include "src/game/TriggerZone.h"

namespace content::fight {

using engine::Color;
using engine::Vector3;

const std::shared_ptr<engine::Mesh>& DiscMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Disc(48);
    return mesh;
}

const std::shared_ptr<engine::Mesh>& RingMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Ring(0.88f, 48);
    return mesh;
}

const std::shared_ptr<engine::Mesh>& ConeMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = engine::Primitives::Cone(12);
    return mesh;
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<engine::AnimationClip>(name, length, loop);
}

namespace {

// The pieces in the merged mesh's space, each in the form `form` picks for it; `diameters` gets
// the diagonal of each piece's box there.
std::shared_ptr<engine::Mesh> Merge(const char* name, const std::vector<MeshPiece>& pieces,
                                    const auto& form, std::vector<float>* diameters) {
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> triangles;
    for (const MeshPiece& piece : pieces) {
        const engine::Mesh& mesh = form(*piece.mesh);
        const auto first = static_cast<std::uint32_t>(vertices.size());
        const engine::Quaternion turn = engine::Quaternion::Euler(piece.euler);
        const engine::Matrix4x4 place = engine::Matrix4x4::TRS(piece.position, turn, piece.scale);
        Vector3 low = Vector3::one * engine::Mathf::Infinity, high = -low;
        for (const Vector3& v : mesh.vertices()) {
            const Vector3 p = place.MultiplyPoint3x4(v);
            low = Vector3::Min(low, p);
            high = Vector3::Max(high, p);
            vertices.push_back(p);
        }
        if (diameters)
            diameters->push_back(mesh.vertices().empty() ? 0.0f : (high - low).magnitude());
        // Normals go through the inverse of the scale, so that they stay square to stretched
        // surfaces.
        for (const Vector3& n : mesh.normals()) {
            const Vector3 unscaled(n.x / piece.scale.x, n.y / piece.scale.y, n.z / piece.scale.z);
            normals.push_back((turn * unscaled).normalized());
        }
        uv.insert(uv.end(), mesh.uv().begin(), mesh.uv().end());
        for (std::uint32_t index : mesh.triangles())
            triangles.push_back(first + index);
    }
    auto merged = std::make_shared<engine::Mesh>();
    merged->SetName(name);
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetUVs(std::move(uv));
    merged->SetTriangles(std::move(triangles));
    merged->RecalculateBounds();
    return merged;
}

}  // namespace

std::shared_ptr<engine::Mesh> MergedMesh(const char* name, const std::vector<MeshPiece>& pieces) {
    std::vector<float> diameters;
    auto merged = Merge(
        name, pieces, [](const engine::Mesh& m) -> const engine::Mesh& { return m; }, &diameters);
    // Level k merges every piece's own level k (a piece with fewer levels keeps its coarsest).
    // A piece is measured by the sphere round its own box, a part of the merged one: the level
    // is taken once the piece that needs the finest form, for its share of the whole, would
    // take it alone, so no piece is drawn coarser than it would be as a part of its own.
    std::size_t levelCount = 0;
    for (const MeshPiece& piece : pieces)
        levelCount = std::max(levelCount, piece.mesh->detailLevels().size());
    const float whole = merged->bounds().size().magnitude();
    std::vector<engine::Mesh::DetailLevel> levels;
    for (std::size_t k = 0; k < levelCount && whole > 0.0f; ++k) {
        float below = engine::Mathf::Infinity;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto& own = pieces[i].mesh->detailLevels();
            if (own.empty() || diameters[i] <= 0.0f) continue;
            const float at = own[std::min(k, own.size() - 1)].belowPixels;
            below = std::min(below, at * whole / diameters[i]);
        }
        if (!(below < engine::Mathf::Infinity)) break;
        // Sizes must fall level by level; a level that would not is no coarser where it is drawn.
        if (!levels.empty() && !(below < levels.back().belowPixels)) continue;
        auto coarse = Merge(
            name, pieces,
            [k](const engine::Mesh& m) -> const engine::Mesh& {
                const auto& own = m.detailLevels();
                return own.empty() ? m : *own[std::min(k, own.size() - 1)].mesh;
            },
            nullptr);
        levels.push_back({std::move(coarse), below});
    }
    if (!levels.empty()) merged->SetDetailLevels(std::move(levels));
    return merged;
}

engine::Rigidbody& EnemyBody(engine::GameObject& root, float radius, float height,
                             float shadowRadius) {
    root.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetFreezeRotation(true);
    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetCenter({0, height * 0.5f, 0});
    auto& shadow = root.AddComponent<engine::BlobShadow>();
    shadow.SetRadius(shadowRadius);
    shadow.SetOpacity(0.5f);
    return body;
}

engine::NavMeshAgent& EnemyAgent(engine::GameObject& root, float radius, float height, float speed,
                                 float acceleration, engine::NavMeshAgent::Avoidance avoidance) {
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetAvoidance(avoidance);
    agent.SetRadius(radius);
    agent.SetHeight(height);
    agent.SetSpeed(speed);
    agent.SetAcceleration(acceleration);
    // Turning along the path at this rate reads as steering, not as spinning on the spot.
    agent.SetAngularSpeed(540);
    return agent;
}

Quillmere::TriggerZone& AttackZone(const char* name, engine::Transform& parent,
                                   const Vector3& center, float radius) {
    engine::Transform& t = Pivot(name, parent, center);
    t.gameObject().SetLayer(engine::LayerMask::NameToLayer(kAttackLayer));
    auto& ball = t.gameObject().AddComponent<engine::SphereCollider>();
    ball.SetRadius(radius);
    ball.SetIsTrigger(true);
    auto& zone = t.gameObject().AddComponent<Quillmere::TriggerZone>();
    // Room for the warrior and the crowd pressing round it, made here rather than mid-fight.
    zone.targets.reserve(16);
    return zone;
}

namespace {

std::shared_ptr<engine::Material> DangerMarker(float alpha) {
    return Marker(Color(palette::kDanger.r, palette::kDanger.g, palette::kDanger.b, alpha));
}

}  // namespace

engine::GameObject& GroundDisc(const char* name, engine::Transform& parent, const Vector3& center,
                               float radius, float alpha) {
    return MeshPart(name, parent, DiscMesh(), center, {2 * radius, 1, 2 * radius},
                    DangerMarker(alpha));
}

engine::GameObject& GroundRing(const char* name, engine::Transform& parent, const Vector3& center,
                               float radius, float alpha) {
    return MeshPart(name, parent, RingMesh(), center, {2 * radius, 1, 2 * radius},
                    DangerMarker(alpha));
}

void WireEnemy(BaseEnemy& e, engine::Transform& root, engine::Transform& model,
               engine::Rigidbody& body, engine::Animator& animator,
               const std::vector<engine::GameObject*>& glowParts, const EnemyLook& look) {
    const Sounds& sounds = Sounds::Get();
    engine::Transform& feedback = Pivot("Feedbacks", root, Vector3::zero);
    e.characterObject = model.gameObject();
    e.body = body;
    e.animator = animator;
    for (engine::GameObject* part : glowParts)
        e.renderers.emplace_back(part->GetComponent<engine::MeshRenderer>());
    const float chest = look.height * 0.6f;
    BundleStyle hit{.sound = sounds.enemyHit,
                    .volume = 0.6f,
                    .burst = BurstStyle{palette::kSpark, 10, 4, 0.2f, 0.25f, 0.5f, true},
                    .burstAt = {0, chest, 0}};
    hit.punch = model;
    hit.punchAmount = look.punch;
    e.hitFeedbacks = Bundle(feedback, "Hit", hit);
    // A kill stops the game for a few frames, so that it lands.
    e.deathFeedbacks =
        Bundle(feedback, "Death",
               {.sound = sounds.enemyDeath,
                .volume = 0.8f,
                .burst = BurstStyle{look.body, look.deathParticles, 4, 0.3f, 0.5f, 0.8f, false},
                .burstAt = {0, chest, 0},
                .shake = look.deathShake,
                .shakeDuration = 0.15f,
                .hitStop = look.deathHitStop});
    e.lightningHit = Bundle(feedback, "LightningHit",
                            {.sound = sounds.lightning,
                             .volume = 0.4f,
                             .burst = BurstStyle{palette::kLightning, 12, 5, 0.2f, 0.3f, 0, true},
                             .burstAt = {0, chest, 0}});
    const BurstStyle portal{Color(0.5f, 0.6f, 1.0f), 18, 2, 0.3f, 0.6f, -0.5f, true};
    e.startSpawn =
        Bundle(feedback, "StartSpawn",
               {.sound = sounds.spawn, .volume = 0.4f, .burst = portal, .burstAt = {0, 0.2f, 0}});
    e.spawn = Bundle(feedback, "Spawn", {.burst = portal, .burstAt = {0, look.height * 0.5f, 0}});
    e.chargeAttackStart =
        Bundle(feedback, "ChargeStart", {.sound = sounds.charge, .volume = 0.35f});
    e.goldPrefab = engine::Prefab(kCoinPrefab);
    e.healthbarSocket = Pivot("HealthbarSocket", root, {0, look.height + 0.55f, 0});
    e.damageNumberSocket = Pivot("DamageNumberSocket", root, {0, look.height + 0.1f, 0});
    e.healthbarData.color = Color(0.92f, 0.26f, 0.24f);
    // The tint stays faint for most of the charge and flares just before the blow, so that the
    // moment to dodge is the moment it is brightest.
    e.chargeColorCurve = engine::AnimationCurve{{0, 0}, {0.15f, 0.12f}, {0.7f, 0.5f}, {1, 1.2f}};
}

}  // namespace content::fight
