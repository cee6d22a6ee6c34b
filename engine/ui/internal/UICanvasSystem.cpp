/*
 * Turns the registered canvases into the UI vertices, indices and batches of a render frame.
 * Contribute updates the layouts, sorts the root canvases, flattens their hierarchies into items_
 * in drawing order, rebuilds the graphics' geometry and only then emits it. Collecting comes first
 * because UpdateGeometry takes the rectangle found on the walk; emitting waits because a later
 * text's rebuild can outdate an earlier one's texture coordinates. Neighbouring runs with the same
 * texture and clip state share a batch.
 */
#include "engine/ui/internal/UICanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rebuilding text can grow a font atlas, which moves the glyphs of texts already rebuilt; a few
// passes settle it.
constexpr int kMaxRebuildPasses = 3;

// Rectangles that do not meet give an empty one rather than a negative size: x ranges 0 to 10 and
// 20 to 30 give xMin 20 and xMax max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = Mathf::Max(a.xMin(), b.xMin());
    const float yMin = Mathf::Max(a.yMin(), b.yMin());
    const float xMax = Mathf::Max(xMin, Mathf::Min(a.xMax(), b.xMax()));
    const float yMax = Mathf::Max(yMin, Mathf::Min(a.yMax(), b.yMax()));
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// World canvases go first whatever the sorting orders, so one of order 10 still comes before an
// overlay of order 0.
bool Before(const Canvas* a, const Canvas* b) {
    const bool aWorld = !a->drawsAsOverlay();
    const bool bWorld = !b->drawsAsOverlay();
    if (aWorld != bWorld) return aWorld;
    return a->sortingOrder() < b->sortingOrder();
}

}  // namespace

UICanvasSystem& UICanvasSystem::Get() {
    return Runtime::Current().GetOrAddSystem<UICanvasSystem>();
}

UICanvasSystem* UICanvasSystem::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSystem<UICanvasSystem>() : nullptr;
}

UICanvasSystem::UICanvasSystem() {
    canvases_.reserve(8);
    sorted_.reserve(8);
    items_.reserve(64);
    // Fetching the render system here makes it exist before this system is complete, an order the
    // destructor relies on.
    render_ = &RenderSystem::Get();
    render_->AddContributor(this);
}

UICanvasSystem::~UICanvasSystem() {
    // The render system was added before this one, so it is still there.
    render_->RemoveContributor(this);
}

void UICanvasSystem::Register(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(&canvas);
}

void UICanvasSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UICanvasSystem::UpdateLayouts() {
    // Indexed, with the size read anew each turn, so the loop still holds if a layout registers
    // another canvas.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        if (Canvas* c = canvases_[i].get()) c->UpdateLayout();
    }
}

void UICanvasSystem::OnFrameStart() {
    UpdateLayouts();
}

void UICanvasSystem::SortCanvases() {
    sorted_.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // Nested canvases are left out, as the walk from their root reaches them.
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion keeps ties in the order of enabling and allocates nothing.
        auto at = sorted_.end();
        // Steps back only past canvases that c strictly precedes: overlays of order 0, 5, 0 become
        // 0, 0, 5, the third staying behind the first.
        while (at != sorted_.begin() && Before(c, *(at - 1)))
            --at;
        sorted_.insert(at, c);
    }
}

// An object's own graphics are queued before its children's, so children draw on top. state is
// passed by value, so an alpha or clip set here reaches this subtree but not the siblings; depth
// is a reference and counts on through the whole canvas.
void UICanvasSystem::Collect(const CanvasHierarchy& hierarchy, int index, const Matrix4x4& parent,
                             const Rect& parentRect, WalkState state, int& depth) {
    const auto& nodes = hierarchy.nodes();
    const CanvasHierarchy::Node& n = nodes[static_cast<std::size_t>(index)];
    const GameObject& go = *n.gameObject;
    if (!go.activeSelf()) return;
    const bool root = n.parent < 0;
    // SortCanvases has already checked the root's canvas; a disabled nested one hides its whole
    // subtree.
    if (!root && n.canvas && !n.canvas->enabled()) return;
    const Transform& t = go.transform();
    const Matrix4x4 m =
        root ? t.localToWorldMatrix()
             : parent * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    if (n.group && n.group->enabled()) {
        // A group of 0.5 inside another of 0.5 gives 0.25, or 0.5 when the inner one ignores its
        // parents.
        state.alpha =
            n.group->ignoreParentGroups() ? n.group->alpha() : state.alpha * n.group->alpha();
    }
    if (n.mask && n.mask->enabled()) {
        // Clipping is done in screen pixels, which only overlay geometry is drawn in.
        if (!state.worldSpace) {
            const Rect r = n.mask->ScreenRect(state.camera);
            state.clipRect = state.clip ? Intersect(state.clipRect, r) : r;
            state.clip = true;
        }
    }
    // Stays zero for a plain Transform, so the size of a RectTransform right below it comes from
    // sizeDelta alone.
    Rect rect = Rect::zero;
    if (n.rectTransform) {
        rect =
            root ? n.rectTransform->rect() : CanvasHierarchy::RectIn(*n.rectTransform, parentRect);
    }
    const auto& graphics = hierarchy.graphics();
    for (int i = n.firstGraphic; i < n.firstGraphic + n.graphicCount; ++i) {
        const CanvasHierarchy::Entry& e = graphics[static_cast<std::size_t>(i)];
        Graphic* g = e.graphic;
        if (g->isDestroying() || !g->enabled()) continue;
        // A graphic that is no MaskableGraphic has no way to opt out of clipping.
        const bool clipped = state.clip && (!e.maskable || e.maskable->maskable());
        g->depth_ = depth++;
        items_.push_back(DrawItem{g, m, state.alpha, state.worldSpace, clipped, state.clipRect,
                                  n.rectTransform != nullptr, rect});
    }
    for (int child = index + 1; child < n.end; child = nodes[static_cast<std::size_t>(child)].end)
        Collect(hierarchy, child, m, rect, state, depth);
}

void UICanvasSystem::Contribute(RenderFrame& frame) {
    UpdateLayouts();
    SortCanvases();
    items_.clear();
    for (Canvas* c : sorted_) {
        int depth = 0;
        const WalkState state{1.0f, !c->drawsAsOverlay(), false, Rect::zero, nullptr};
        Collect(c->hierarchy(), 0, Matrix4x4::identity, Rect::zero, state, depth);
    }

    lastRebuildCount_ = 0;
    // Stops at the first pass that leaves nothing dirty. After the last one the geometry is
    // emitted even if a label is still dirty. A graphic rebuilt in two passes counts twice.
    for (int pass = 0; pass < kMaxRebuildPasses; ++pass) {
        for (const DrawItem& item : items_) {
            const bool rebuilt = item.rectKnown ? item.graphic->UpdateGeometry(item.rect)
                                                : item.graphic->UpdateGeometry();
            if (rebuilt) ++lastRebuildCount_;
        }
        const bool settled = std::none_of(items_.begin(), items_.end(), [](const DrawItem& item) {
            return item.graphic->verticesDirty();
        });
        if (settled) break;
    }

    for (const DrawItem& item : items_)
        Emit(item, frame);
}

void UICanvasSystem::Emit(const DrawItem& item, RenderFrame& frame) {
    const Graphic& g = *item.graphic;
    if (g.indices_.empty()) return;
    Color tint = g.tintColor();
    tint.a *= item.alpha;
    if (tint.a <= 0.0f) return;
    const bool plain = tint.Equals(Color::white);

    // Vertices are appended while their bounds and visibility are found, and cut off again from
    // here if nothing would show.
    const std::size_t firstVertex = frame.uiVertices.size();
    Vector2 min = Vector2::positiveInfinity;
    Vector2 max = Vector2::negativeInfinity;
    bool seen = false;
    for (const UIVertex& v : g.vertices_) {
        UIVertex out = v;
        out.position = item.matrix.MultiplyPoint3x4(v.position);
        if (!plain) out.color = Color32(static_cast<Color>(v.color) * tint);
        min = Vector2::Min(min, Vector2(out.position.x, out.position.y));
        max = Vector2::Max(max, Vector2(out.position.x, out.position.y));
        seen = seen || out.color.a > 0;
        frame.uiVertices.push_back(out);
    }
    // Geometry whose every vertex is clear blends to nothing, but a software rasteriser still
    // pays for each of its pixels: a faded-out screen-sized overlay costs as much as a shown one.
    const bool clipped =
        item.clip && !Rect::MinMaxRect(min.x, min.y, max.x, max.y).Overlaps(item.clipRect);
    if (!seen || clipped) {
        frame.uiVertices.resize(firstVertex);
        return;
    }

    const auto base = static_cast<std::uint32_t>(firstVertex);
    const auto count = static_cast<std::uint32_t>(g.indices_.size());
    const Texture2D* texture = g.mainTexture();
    bool distanceField = g.distanceField();
    std::uint32_t begin = 0;
    // Each part closes the run before it: with 60 indices and one part at 36, indices 0 to 35 use
    // the graphic's own texture and 36 to 59 the part's. A part at 0 leaves an empty first run,
    // which AddBatch drops.
    for (const UITexturePart& part : g.textureParts_) {
        AddBatch(item, frame, base, begin, std::min(part.firstIndex, count), texture,
                 distanceField);
        begin = std::min(part.firstIndex, count);
        texture = part.texture;
        distanceField = part.distanceField;
    }
    AddBatch(item, frame, base, begin, count, texture, distanceField);
}

void UICanvasSystem::AddBatch(const DrawItem& item, RenderFrame& frame, std::uint32_t baseVertex,
                              std::uint32_t begin, std::uint32_t end, const Texture2D* texture,
                              bool distanceField) {
    if (end <= begin) return;
    const Graphic& g = *item.graphic;
    const auto firstIndex = static_cast<std::uint32_t>(frame.uiIndices.size());
    // A graphic's indices count from its own first vertex, so they are shifted to its place in the
    // frame: base 100 turns 0, 1, 2 into 100, 101, 102.
    for (std::uint32_t i = begin; i < end; ++i)
        frame.uiIndices.push_back(baseVertex + g.indices_[i]);
    const std::uint32_t count = end - begin;

    if (!frame.uiBatches.empty()) {
        UIBatch& last = frame.uiBatches.back();
        // Only the last batch is a candidate, which keeps the drawing order. Its indices must end
        // where the new ones start: a batch of 36 from 0 followed by 24 from 36 grows to 60. The
        // clip rectangles matter only when clipping is on.
        const bool same = last.texture == texture && last.distanceField == distanceField &&
                          last.worldSpace == item.worldSpace && last.clip == item.clip &&
                          (!item.clip || last.clipRect == item.clipRect) &&
                          last.firstIndex + last.indexCount == firstIndex;
        if (same) {
            last.indexCount += count;
            return;
        }
    }
    UIBatch batch;
    batch.texture = texture;
    batch.firstIndex = firstIndex;
    batch.indexCount = count;
    batch.distanceField = distanceField;
    batch.worldSpace = item.worldSpace;
    batch.clip = item.clip;
    batch.clipRect = item.clipRect;
    frame.uiBatches.push_back(batch);
}

}  // namespace engine
