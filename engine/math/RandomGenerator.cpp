#include "engine/math/RandomGenerator.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <random>

namespace engine {

namespace {

std::uint32_t EntropySeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        // No entropy source on this platform: the clock still differs from run to run.
        return static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

}  // namespace

RandomGenerator::RandomGenerator() {
    InitState(static_cast<int>(EntropySeed()));
}

void RandomGenerator::InitState(int seed) {
    // Each word scrambles the one before, so that nearby seeds give unrelated streams; s1 is
    // never 0, so the state is never all zeros (where xorshift would stick).
    auto scramble = [](std::uint32_t previous, std::uint32_t i) {
        return 1812433253u * (previous ^ (previous >> 30)) + i;
    };
    state_.s0 = static_cast<std::uint32_t>(seed);
    state_.s1 = scramble(state_.s0, 1);
    state_.s2 = scramble(state_.s1, 2);
    state_.s3 = scramble(state_.s2, 3);
}

std::uint32_t RandomGenerator::NextUInt() {
    const std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float RandomGenerator::value() {
    // 23 bits over 2^23 - 1 steps reach 1 exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::FloatRange(float min, float max) {
    const float t = value();
    const float span = max - min;
    // Measured from the nearer end, so that t = 0 gives min and t = 1 gives max exactly and the
    // result never rounds past either end.
    return t < 0.5f ? min + span * t : max - span * (1.0f - t);
}

int RandomGenerator::IntRange(int min, int max) {
    if (min == max) return min;
    const std::int64_t low = min;
    const std::int64_t high = max;
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(high - low);
        return static_cast<int>(low + NextUInt() % span);
    }
    const auto span = static_cast<std::uint32_t>(low - high);
    return static_cast<int>(low - NextUInt() % span);
}

Vector2 RandomGenerator::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 RandomGenerator::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Vector3 RandomGenerator::onUnitSphere() {
    // Archimedes: z uniform in [-1, 1] with a uniform angle covers the sphere evenly.
    const float z = FloatRange(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

Quaternion RandomGenerator::rotationUniform() {
    const float u1 = value();
    const float a = 2.0f * Mathf::PI * value();
    const float b = 2.0f * Mathf::PI * value();
    const float r1 = std::sqrt(1.0f - u1);
    const float r2 = std::sqrt(u1);
    return {r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)};
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin,
                                float saturationMax, float valueMin, float valueMax, float alphaMin,
                                float alphaMax) {
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

}  // namespace engine
