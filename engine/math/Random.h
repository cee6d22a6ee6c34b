#pragma once
// The process-wide random stream: static access to one RandomGenerator, seeded from the
// platform's entropy at first use. Save state() and SetState() it later to replay a run;
// subsystems that need a stream of their own hold a RandomGenerator instead.

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    using State = RandomGenerator::State;

    static void InitState(int seed) { generator().InitState(seed); }
    static State state() { return generator().state(); }
    static void SetState(const State& state) { generator().SetState(state); }

    // In [0, 1], both ends included.
    static float value() { return generator().value(); }
    // Integers only: min included, max excluded (min when equal; in (max, min] when max < min).
    // Any float argument: a float in [min, max], both ends included.
    template <detail::MathfNumber A, detail::MathfNumber B>
    static detail::MathfResult<A, B> Range(A min, B max) {
        return generator().Range(min, max);
    }

    static Vector2 insideUnitCircle() { return generator().insideUnitCircle(); }
    static Vector3 insideUnitSphere() { return generator().insideUnitSphere(); }
    static Vector3 onUnitSphere() { return generator().onUnitSphere(); }
    static Quaternion rotation() { return generator().rotation(); }
    static Quaternion rotationUniform() { return generator().rotationUniform(); }

    static Color ColorHSV() { return generator().ColorHSV(); }
    static Color ColorHSV(float hueMin, float hueMax) {
        return generator().ColorHSV(hueMin, hueMax);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                          float valueMin, float valueMax) {
        return generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin,
                                    valueMax);
    }
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                          float valueMin, float valueMax, float alphaMin, float alphaMax) {
        return generator().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin,
                                    valueMax, alphaMin, alphaMax);
    }

private:
    static RandomGenerator& generator();
};

}  // namespace engine
