// Each picture is a signed distance (negative inside) over a square from -1 to 1, y up, made of a
// few shapes joined, cut and rounded; the texture's alpha is the coverage of each texel, so edges
// stay smooth when the image is scaled.

#include "content/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace content::icons {
namespace {

// A point or a direction in the units of the square.
struct P {
    float x, y;
};
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(P a, P b) {
    return a.x * b.x + a.y * b.y;
}
float Length(P a) {
    return std::sqrt(Dot(a, a));
}
// Turns counter-clockwise, y being up: {0.6, 0} by 90 degrees gives {0, 0.6}. Turning the sampled
// point by a negative angle therefore turns the drawn shape the positive way.
P Rotate(P p, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

using Shape = std::function<float(P)>;

float Circle(P p, P c, float r) {
    return Length(p - c) - r;
}

// A segment with round ends, `r` thick on each side.
float Capsule(P p, P a, P b, float r) {
    const P pa = p - a, ba = b - a;
    // How far along the segment the nearest point lies, held to its ends. From {0, 0} to {0, 1},
    // the point {0, 1.5} gives 1.5, clamped to 1, and so a distance of 0.5 less `r`. The ends must
    // differ, or this divides zero by zero.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - r;
}

// A box of half-size `h` around `c` with corners rounded by `r`.
float Box(P p, P c, P h, float r = 0) {
    // The box is symmetric, so one quarter is enough: `q` is how far the point lies past a box
    // shrunk by `r`. Taking `r` off at the end brings back the full size with round corners; `r`
    // must not exceed either half-size.
    const P q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
    const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Outside, the length measures to the nearest side or corner; inside, that is zero and the
    // second term gives the negative depth.
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A simple polygon, its points in order either way round.
float Polygon(P p, std::initializer_list<P> points) {
    const std::vector<P> v(points);
    // Distances stay squared through the loop and one root is taken at the end. At least one point
    // is required, and neighbouring points must differ, since each edge's squared length is a
    // divisor.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    // `j` trails `i` and starts at the last point, so the closing edge is covered too.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const P e = v[j] - v[i], w = p - v[i];
        const P b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // The sign flips for each edge that crosses the point's height to its right: an odd count
        // means inside. One end is compared with >= and the other with <, so a corner shared by
        // two edges is not counted twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Joins two shapes with a fillet `k` wide.
float SmoothUnion(float a, float b, float k) {
    // `h` is 1 where the two distances are equal and 0 once they differ by `k` or more, so the
    // shapes change only near their seam. With both at 0 and `k` 0.2 the result is -0.05: the seam
    // is filled. `k` must be above zero.
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

float Cut(float shape, float hole) {
    return std::max(shape, -hole);
}

std::shared_ptr<engine::Sprite> Draw(const char* name, int size, const Shape& shape,
                                     const engine::Vector4& border = engine::Vector4::zero) {
    // White even where transparent, so filtering along an edge blends in no dark colour and an
    // image can tint the picture freely.
    auto texture =
        std::make_shared<engine::Texture2D>(size, size, engine::Color32{255, 255, 255, 0});
    texture->SetName(name);
    // Keeps filtering at the border from picking up texels of the opposite side.
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    // One texel in the square's units, for turning distances into coverage.
    const float texel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the texel's centre, with row 0 at the bottom of the picture.
            const P p{(x + 0.5f) * texel - 1, (y + 0.5f) * texel - 1};
            // A ramp one texel wide, centred on the outline: a distance of 0 gives 0.5 and an
            // alpha of 128, half a texel inside gives full alpha, half a texel outside gives none.
            const float coverage = std::clamp(0.5f - shape(p) / texel, 0.0f, 1.0f);
            texture->SetPixel(x, y,
                              {255, 255, 255, static_cast<std::uint8_t>(255 * coverage + 0.5f)});
        }
    auto sprite =
        engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)},
                               {0.5f, 0.5f}, 100.0f, border);
    sprite->SetName(name);
    return sprite;
}

constexpr int kIconSize = 128;

}  // namespace

std::shared_ptr<engine::Sprite> Lightning() {
    // Drawn on the first call and kept, as in the other icon functions here: callers share one
    // sprite, so a change made to it shows everywhere.
    static const auto sprite = Draw("Lightning", kIconSize, [](P p) {
        // Taking 0.02 off the distance grows the bolt by that much and rounds its outer corners.
        return Polygon(p, {{0.22f, 0.92f},
                           {-0.52f, -0.02f},
                           {-0.06f, -0.02f},
                           {-0.30f, -0.92f},
                           {0.54f, 0.14f},
                           {0.08f, 0.14f},
                           {0.44f, 0.92f}}) -
               0.02f;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Rage() {
    // A flame with a tongue of its own cut out of it.
    static const auto sprite = Draw("Rage", kIconSize, [](P p) {
        // A round base melted into a pointed triangle; the tongue below repeats the recipe at a
        // smaller size.
        const float body =
            SmoothUnion(Circle(p, {0, -0.36f}, 0.52f),
                        Polygon(p, {{-0.46f, -0.2f}, {0.02f, 0.94f}, {0.5f, -0.16f}}), 0.25f);
        const float side = Polygon(p, {{-0.52f, -0.3f}, {-0.56f, 0.42f}, {-0.2f, 0.1f}});
        const float tongue =
            SmoothUnion(Circle(p, {0.02f, -0.5f}, 0.24f),
                        Polygon(p, {{-0.2f, -0.42f}, {0.08f, 0.18f}, {0.24f, -0.44f}}), 0.15f);
        // The side lick joins the body before the cut, so the tongue is taken out of both.
        return Cut(SmoothUnion(body, side, 0.12f), tongue);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Axe() {
    static const auto sprite = Draw("Axe", kIconSize, [](P p) {
        // The axe is modelled upright in `q`; this leans it 28 degrees to the left.
        const P q = Rotate(p, -28);
        const float haft = Capsule(q, {0.0f, -0.92f}, {0.0f, 0.78f}, 0.085f);
        // The blade fans out from the haft to a curved edge.
        const P o{-0.25f, 0.42f};
        // Two half-planes meeting at `o`, whose overlap opens to the right. The factors make
        // nearly unit normals, so the values still serve as distances.
        const float wedge = std::max(Dot(q - o, P{-0.45f, 0.89f}), Dot(q - o, P{-0.45f, -0.89f}));
        // The maximum keeps what lies in all three: the circle gives the curved edge, the wedge
        // the flare, and the last term drops what is left of x = 0.04.
        const float blade = std::max({Circle(q, {-0.05f, 0.42f}, 0.72f), wedge, 0.04f - q.x});
        const float spike = Polygon(q, {{-0.04f, 0.58f}, {-0.42f, 0.44f}, {-0.04f, 0.28f}});
        return std::min({haft, blade, spike});
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Spin() {
    // Two arrows chasing each other round a circle.
    static const auto sprite = Draw("Spin", kIconSize, [](P p) {
        constexpr float r = 0.6f;
        float d = 1e9f;
        // The second arrow is the first turned by half a circle: 20 to 150 degrees and 200 to 330.
        for (const float start : {20.0f, 200.0f}) {
            const float end = start + 130.0f;
            float a = std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>;
            // atan2 gives -180 to 180, so the angle is raised to `start` or above before it is
            // compared with `end`. For the arc from 200, a point at -60 becomes 300 and lies on
            // it.
            while (a < start)
                a += 360.0f;
            const bool onArc = a <= end;
            const P s = Rotate({r, 0}, start), e = Rotate({r, 0}, end);
            // Beyond the arc the distance is taken to its nearer end, which gives it round caps.
            const float arc = onArc ? std::abs(Length(p) - r) - 0.1f
                                    : std::min(Length(p - s), Length(p - e)) - 0.1f;
            // The head points on round the circle, past the arc's end.
            const P tip = Rotate({r, 0}, end + 32.0f);
            // The head's base sits 4 degrees back inside the arc, so no gap opens between them;
            // its tip stops 18 degrees short of the other arrow's start.
            const P left = Rotate({r + 0.26f, 0}, end - 4.0f),
                    right = Rotate({r - 0.26f, 0}, end - 4.0f);
            d = std::min({d, arc, Polygon(p, {left, tip, right})});
        }
        return std::min(d, Circle(p, {0, 0}, 0.16f));
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Heal() {
    static const auto sprite = Draw("Heal", kIconSize, [](P p) {
        // A plain union: the bars overlap in the middle and the inner corners of the cross stay
        // sharp.
        return std::min(Box(p, {0, 0}, {0.24f, 0.78f}, 0.1f), Box(p, {0, 0}, {0.78f, 0.24f}, 0.1f));
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Heart() {
    static const auto sprite = Draw("Heart", kIconSize, [](P p) {
        const float lobes =
            std::min(Circle(p, {-0.36f, 0.28f}, 0.44f), Circle(p, {0.36f, 0.28f}, 0.44f));
        const float point = Polygon(p, {{-0.76f, 0.12f}, {0.0f, -0.86f}, {0.76f, 0.12f}});
        // The fillet smooths the seams where the lobes run into the triangle.
        return SmoothUnion(lobes, point, 0.2f);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Sword() {
    static const auto sprite = Draw("Sword", kIconSize, [](P p) {
        // Modelled pointing up; the turn makes the blade point to the upper left.
        const P q = Rotate(p, -45);
        const float blade = Polygon(
            q, {{-0.11f, -0.32f}, {0.11f, -0.32f}, {0.11f, 0.7f}, {0.0f, 0.98f}, {-0.11f, 0.7f}});
        const float guard = Box(q, {0, -0.4f}, {0.4f, 0.07f}, 0.05f);
        const float grip = Box(q, {0, -0.64f}, {0.07f, 0.2f}, 0.03f);
        const float pommel = Circle(q, {0, -0.88f}, 0.11f);
        return std::min({blade, guard, grip, pommel});
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Coin() {
    static const auto sprite = Draw("Coin", kIconSize, [](P p) {
        const float disc = Circle(p, {0, 0}, 0.86f);
        // The absolute value turns the circle's outline into a band, from 0.59 to 0.69, which is
        // cut right through the disc.
        const float groove = std::abs(Circle(p, {0, 0}, 0.64f)) - 0.05f;
        const float mark = Polygon(p, {{0, 0.36f}, {0.24f, 0}, {0, -0.36f}, {-0.24f, 0}});
        return Cut(Cut(disc, groove), mark);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Star() {
    static const auto sprite = Draw("Star", kIconSize, [](P p) {
        std::vector<P> points;
        for (int k = 0; k < 10; ++k) {
            // Tips and notches alternate every 36 degrees, beginning with the tip at the top.
            const float radius = k % 2 == 0 ? 0.9f : 0.4f;
            points.push_back(Rotate({0, radius}, 36.0f * static_cast<float>(k)));
        }
        // Moves the star down by 0.05: its top tip reaches 0.9 but its lower tips only about 0.73,
        // so it would otherwise sit high.
        const P q = p - P{0, -0.05f};
        return Polygon(q, {points[0], points[1], points[2], points[3], points[4], points[5],
                           points[6], points[7], points[8], points[9]}) -
               0.04f;
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Panel() {
    // 64 texels at 100 per unit over the canvas's 100 per unit: a texel is a canvas unit, so the
    // border keeps the corner at kPanelCorner units.
    constexpr int n = 64;
    // The square is 2 units across `n` texels, so dividing by half of `n` turns texels into its
    // units: 16 texels would be 0.5.
    constexpr float corner = kPanelCorner / (n / 2.0f);
    // The border goes 2 texels past the rounding, so the curve and its soft edge stay in the
    // corners that slicing does not stretch. The corner must stay below 30, or the borders leave
    // no middle in 64 texels.
    static const auto sprite = Draw(
        "Panel", n,
        [](P p) {
            return Box(p, {0, 0}, {1, 1}, corner);
        },
        engine::Vector4(kPanelCorner + 2, kPanelCorner + 2, kPanelCorner + 2, kPanelCorner + 2));
    return sprite;
}

std::shared_ptr<engine::Sprite> Disc() {
    // Stops 0.02 short of the square, a little over a texel, which leaves room for the soft edge.
    static const auto sprite = Draw("Disc", kIconSize, [](P p) {
        return Circle(p, {0, 0}, 0.98f);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> Ring() {
    // A band from 0.88 to 0.98, so its outer edge matches the disc's.
    static const auto sprite = Draw("Ring", kIconSize, [](P p) {
        return std::abs(Circle(p, {0, 0}, 0.93f)) - 0.05f;
    });
    return sprite;
}

namespace {

// In the square's units the fingertip is at (-0.12, 0.86): the pivot units of kHandFingertip.
float HandShape(P p) {
    const float finger = Capsule(p, {-0.12f, 0.0f}, {-0.12f, 0.72f}, 0.14f);
    const float palm = Box(p, {0.06f, -0.4f}, {0.4f, 0.36f}, 0.2f);
    const float knuckles =
        std::min({Circle(p, {0.14f, -0.04f}, 0.15f), Circle(p, {0.34f, -0.08f}, 0.14f),
                  Circle(p, {0.5f, -0.16f}, 0.12f)});
    const float thumb = Capsule(p, {-0.3f, -0.36f}, {-0.56f, -0.02f}, 0.13f);
    const float cuff = Box(p, {0.06f, -0.82f}, {0.34f, 0.1f}, 0.04f);
    // The fillets are applied in turn, from the palm outwards, and the result depends on that
    // order. The thumb and cuff are joined plainly with each other, then both melt into the hand.
    return SmoothUnion(SmoothUnion(SmoothUnion(palm, finger, 0.12f), knuckles, 0.1f),
                       std::min(thumb, cuff), 0.08f);
}

}  // namespace

std::shared_ptr<engine::Sprite> Hand() {
    static const auto sprite = Draw("Hand", kIconSize, HandShape);
    return sprite;
}

std::shared_ptr<engine::Sprite> HandOutline() {
    // The same hand grown by 0.08, about 5 texels, in the same square, so the two sprites line up
    // when laid over each other. The cuff's lower edge goes from -0.92 to -1, the very edge of the
    // picture: a wider outline would be cut off.
    static const auto sprite =
        Draw("HandOutline", kIconSize, [](P p) { return HandShape(p) - 0.08f; });
    return sprite;
}

}  // namespace content::icons
