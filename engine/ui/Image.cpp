/*
 * Builds the mesh for a sprite in a rectangle. The setters store a value and mark the vertices
 * dirty; OnPopulateMesh later works out the drawing and texture rectangles and passes them to the
 * builder for the current type. Partial fills are first cut as polygons in a unit square, then
 * mapped by EmitPolygon onto both rectangles with the same coordinates, so the picture is revealed
 * rather than squeezed.
 */
#include "engine/ui/Image.h"

#include <array>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

// A convex polygon in the unit square; clipping a square by two half-planes leaves at most six
// corners.
struct Polygon {
    std::array<Vector2, 8> p;
    int n = 0;
};

// Positive when b lies counter-clockwise of a, as for (1, 0) and (0, 1), which give 1.
// ClipHalfPlane relies on this sign to tell the two sides of a line apart.
float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of `in` where Cross(dir, p - origin) * side >= 0.
Polygon ClipHalfPlane(const Polygon& in, const Vector2& origin, const Vector2& dir, float side) {
    Polygon out;
    // Walks the edges in order, the last one wrapping back to corner 0, so the output keeps the
    // winding of the input.
    for (int i = 0; i < in.n; ++i) {
        const Vector2& a = in.p[static_cast<std::size_t>(i)];
        const Vector2& b = in.p[static_cast<std::size_t>((i + 1) % in.n)];
        const float da = Cross(dir, a - origin) * side;
        const float db = Cross(dir, b - origin) * side;
        if (da >= 0) out.p[static_cast<std::size_t>(out.n++)] = a;
        // The edge crosses the line, so da and db fall on different sides of the test and their
        // difference cannot be zero. With da = 0.25 and db = -0.75 the new corner lies at t = 0.25
        // from a.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.p[static_cast<std::size_t>(out.n++)] = Vector2::LerpUnclamped(a, b, t);
        }
    }
    return out;
}

Vector2 Direction(float angle) {
    return Vector2(std::cos(angle), std::sin(angle));
}

// The part of the unit square inside the wedge from `centre` that starts at angle `from` and turns
// by `sweep` (at most half a turn either way; negative is clockwise).
Polygon Wedge(const Vector2& centre, float from, float sweep) {
    Polygon square;
    square.p[0] = {0, 0};
    square.p[1] = {0, 1};
    square.p[2] = {1, 1};
    square.p[3] = {1, 0};
    square.n = 4;
    // A counter-clockwise wedge lies left of its first ray and right of its last one; a clockwise
    // wedge swaps both sides. For example, centre (0, 0), start 90 degrees and sweep -45 degrees
    // leave the triangle above the diagonal.
    const float side = sweep < 0 ? -1.0f : 1.0f;
    Polygon a = ClipHalfPlane(square, centre, Direction(from), side);
    // At exactly half a turn the second ray points opposite to the first with the side flipped, so
    // this repeats the first cut and half a plane remains.
    return ClipHalfPlane(a, centre, Direction(from + sweep), -side);
}

void EmitPolygon(VertexHelper& vh, const Polygon& poly, const Rect& r, const Rect& uv,
                 Color32 color) {
    // Clipping may leave nothing or a sliver of one or two corners, which encloses no area.
    if (poly.n < 3) return;
    const int start = vh.currentVertCount();
    for (int i = 0; i < poly.n; ++i) {
        const Vector2& q = poly.p[static_cast<std::size_t>(i)];
        vh.AddVert(Vector3(r.x + q.x * r.width, r.y + q.y * r.height, 0.0f), color,
                   Vector2(uv.x + q.x * uv.width, uv.y + q.y * uv.height));
    }
    // A fan from corner 0 covers the shape only because it is convex; six corners give four
    // triangles.
    for (int i = 1; i + 1 < poly.n; ++i)
        vh.AddTriangle(start, start + i, start + i + 1);
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares the pointers, so assigning the same sprite object again causes no rebuild, even if
    // its contents have changed.
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so 1.2 on an already full image counts as no change.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

const Texture2D* Image::mainTexture() const {
    return sprite_ && sprite_->texture() ? sprite_->texture().get() : Graphic::mainTexture();
}

// A missing sprite or canvas counts as 100. A sprite of 200 on a canvas with reference 100 gives
// 2; a reference of zero or less gives 1 instead of a division by zero.
float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    const float ppu = pixelsPerUnit();
    RectTransform& rt = rectTransform();
    // The maximum anchor joins the minimum one before the size is set, so the rectangle no longer
    // stretches between two anchors. A sprite 64 pixels wide at 2 pixels per unit then gets width
    // 32.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(sprite_->rect().size() / (ppu > 0 ? ppu : 1.0f));
}

Rect Image::UvRect() const {
    return sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const Vector2 size = sprite_->rect().size();
    // An empty sprite or rectangle has no usable ratio, and the divisions below need non-zero
    // heights.
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size.x / size.y;
    const Vector2 pivot = rectTransform().pivot();
    // The sprite is relatively wider than the rectangle, so the width stays and the height
    // shrinks. A 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high, and a pivot of 0.5
    // moves it up by 25.
    if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = DrawingRect();
    const Rect uv = UvRect();
    switch (type_) {
        case Type::Simple:
            vh.AddRect(r.min(), r.max(), uv.min(), uv.max(), color32());
            break;
        case Type::Sliced:
            PopulateSliced(vh, r, uv);
            break;
        case Type::Filled:
            PopulateFilled(vh, r, uv);
            break;
    }
}

void Image::PopulateSliced(VertexHelper& vh, const Rect& r, const Rect& uv) {
    const Vector4 border = sprite_ ? sprite_->border() : Vector4::zero;
    // An image without a sprite also ends here because its border is zero, which is why the code
    // below uses sprite_ without a check.
    if (border.sqrMagnitude() <= 0) {
        vh.AddRect(r.min(), r.max(), uv.min(), uv.max(), color32());
        return;
    }
    const float ppu = pixelsPerUnit() > 0 ? pixelsPerUnit() : 1.0f;
    // Borders too wide for the rectangle shrink in proportion, as they would overlap.
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu,
          top = border.w / ppu;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width left.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const Vector2 tex = sprite_->rect().size();
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // The texture cuts use the border in sprite pixels, not the scaled or shrunk one, so a
    // squeezed border still shows its whole strip. A border of 16 on a sprite 64 wide cuts off a
    // quarter of the UV width.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * border.x / tex.x,
                         uv.xMax() - uv.width * border.z / tex.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * border.y / tex.y,
                         uv.yMax() - uv.height * border.w / tex.y, uv.yMax()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // Drops cells without area, such as the column of a zero border or a middle used up by
            // shrunken borders.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            vh.AddRect(Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), Vector2(us[x], vs[y]),
                       Vector2(us[x + 1], vs[y + 1]), color32());
        }
    }
}

void Image::PopulateFilled(VertexHelper& vh, const Rect& r, const Rect& uv) {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    const Color32 c = color32();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // Left and Bottom are origin 0, Right and Top origin 1.
        const bool fromEnd = fillOrigin_ == 1;
        Polygon bar;
        // An amount of 0.25 fills 0 to 0.25 from the start, or 0.75 to 1 from the end.
        const float lo = fromEnd ? 1.0f - amount : 0.0f;
        const float hi = fromEnd ? 1.0f : amount;
        if (horizontal) {
            bar.p[0] = {lo, 0};
            bar.p[1] = {lo, 1};
            bar.p[2] = {hi, 1};
            bar.p[3] = {hi, 0};
        } else {
            bar.p[0] = {0, lo};
            bar.p[1] = {0, hi};
            bar.p[2] = {1, hi};
            bar.p[3] = {1, lo};
        }
        bar.n = 4;
        EmitPolygon(vh, bar, r, uv, c);
        return;
    }

    const float quarter = Mathf::PI * 0.5f;
    // Wraps any integer into 0 to 3, negative ones included (-1 becomes 3), so it can index the
    // tables below.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    Vector2 centre;
    float total = 0;
    float start = 0;
    switch (fillMethod_) {
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            centre = kCorners[origin];
            total = quarter;
            // From the bottom left corner a clockwise fill turns from 90 degrees down to 0; each
            // further origin starts a quarter turn earlier. Counter-clockwise covers the same
            // quarter from its other end.
            const float clockwiseStart = quarter - origin * quarter;
            start = fillClockwise_ ? clockwiseStart : clockwiseStart - quarter;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            centre = kEdges[origin];
            total = 2 * quarter;
            // From the bottom edge a clockwise fill turns from 180 degrees to 0, from the left
            // edge from 90 to -90.
            const float clockwiseStart = Mathf::PI - origin * quarter;
            start = fillClockwise_ ? clockwiseStart : clockwiseStart - Mathf::PI;
            break;
        }
        default:
            centre = {0.5f, 0.5f};
            total = 4 * quarter;
            // Origin 0 starts straight down at -90 degrees, and the following ones step
            // counter-clockwise to right, top and left. The direction does not alter the start,
            // since a full circle begins and ends on the same ray.
            start = -quarter + origin * quarter;
            break;
    }
    if (amount >= 1.0f) {
        vh.AddRect(r.min(), r.max(), uv.min(), uv.max(), c);
        return;
    }
    const float turn = fillClockwise_ ? -1.0f : 1.0f;
    float remaining = amount * total;
    // Wedges wider than half a turn are not convex; they go as two.
    while (remaining > 0) {
        // Three quarters of Radial360 is 270 degrees: one piece of 180, then one of 90 starting
        // where the first ended.
        const float piece = Mathf::Min(remaining, Mathf::PI);
        EmitPolygon(vh, Wedge(centre, start, turn * piece), r, uv, c);
        start += turn * piece;
        remaining -= piece;
    }
}

}  // namespace engine
