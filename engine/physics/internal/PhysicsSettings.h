#pragma once
// The physics settings of a runtime: the automatic-simulation switch, gravity and the layer
// collision matrix. The 3D and 2D worlds read them; version numbers tell them when the matrix or
// gravity changed.

#include <array>
#include <cstdint>

#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector3.h"

namespace engine {

class PhysicsSettings : public RuntimeSystem {
public:
    // The current runtime's settings; its 3D and 2D worlds are made with them, on first use.
    static PhysicsSettings& Current();

    bool autoSimulation() const { return autoSimulation_; }
    void SetAutoSimulation(bool on) { autoSimulation_ = on; }

    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // Bit b of row a: layers a and b collide.
    std::uint32_t CollisionRow(int layer) const { return rows_[static_cast<std::size_t>(layer)]; }
    bool LayersCollide(int a, int b) const { return (CollisionRow(a) >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    std::uint64_t matrixVersion() const { return matrixVersion_; }
    std::uint64_t gravityVersion() const { return gravityVersion_; }

private:
    bool autoSimulation_ = true;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> rows_ = MakeFullMatrix();
    std::uint64_t matrixVersion_ = 0;
    std::uint64_t gravityVersion_ = 0;

    static constexpr std::array<std::uint32_t, 32> MakeFullMatrix() {
        std::array<std::uint32_t, 32> rows{};
        for (auto& row : rows)
            row = ~0u;
        return rows;
    }
};

}  // namespace engine
