/*
 * Keeps an agent's settings and passes its requests and questions on to the navigation world it
 * has joined. OnEnable() creates that world if there is none and registers with it, which sets
 * world_; leaving clears it again. The setters that notify the world store their value first,
 * because the world reads it back from the agent. While world_ is null, requests do nothing and
 * queries give a neutral answer.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/internal/DetourWorld.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    Runtime::Current().GetOrAddSystem<DetourWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->RemoveAgent(*this);
}

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = std::max(speed, 0.0f);
    if (world_) world_->AgentParamsChanged(*this);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = std::max(acceleration, 0.0f);
    if (world_) world_->AgentParamsChanged(*this);
}

void NavMeshAgent::SetRadius(float radius) {
    radius_ = std::max(radius, 0.0f);
    if (world_) world_->AgentParamsChanged(*this);
}

void NavMeshAgent::SetHeight(float height) {
    // The crowd needs some height; a flat agent is a centimetre tall.
    height_ = std::max(height, 0.01f);
    if (world_) world_->AgentParamsChanged(*this);
}

void NavMeshAgent::SetAvoidance(Avoidance avoidance) {
    avoidance_ = avoidance;
    if (world_) world_->AgentParamsChanged(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!world_) return false;
    return world_->SetDestination(*this, target);
}

Vector3 NavMeshAgent::destination() const {
    // Does not depend on world_: a destination once set is still reported after ResetPath() and
    // while the agent is disabled.
    return destinationKnown_ ? destination_ : transform().position();
}

void NavMeshAgent::ResetPath() {
    if (world_) world_->ResetPath(*this);
}

float NavMeshAgent::remainingDistance() const {
    return world_ ? world_->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    return world_ && world_->PathStateOf(*this) == DetourWorld::PathState::Ready;
}

bool NavMeshAgent::pathPending() const {
    return world_ && world_->PathStateOf(*this) == DetourWorld::PathState::Pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    // hasPath() also proves that world_ is set, so the next line can use it untested. A pending or
    // failed path reads as PathInvalid.
    if (!hasPath()) return NavMeshPathStatus::PathInvalid;
    return world_->PathPartial(*this) ? NavMeshPathStatus::PathPartial
                                      : NavMeshPathStatus::PathComplete;
}

bool NavMeshAgent::isOnNavMesh() const {
    return world_ && world_->IsWalking(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    return world_ && world_->Warp(*this, position);
}

Vector3 NavMeshAgent::velocity() const {
    return world_ ? world_->Velocity(*this) : Vector3::zero;
}

}  // namespace engine
