/*
 * Builds one RenderFrame per OnRender and hands it to the backend. Cameras are gathered first,
 * because their masks, frustums and the facing view must be in place before renderers are asked
 * for draws. Those draws wait in a pending list until SortDraws copies them into the frame;
 * contributors then append to it. Components register as raw pointers, so each must unregister
 * before it is destroyed. Renderers store their own slot for quick removal, while cameras and
 * lights are searched for and keep their registration order.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameContributor.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Draws whose queue is at least this are sorted by distance; lower queues ignore distance.
constexpr int kFirstTransparentQueue = 2501;

// Shifts later items down instead of swapping, since the order of cameras breaks depth ties and
// the order of lights reaches the frame. An absent item is ignored.
template <typename T>
void EraseKeepingOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The six planes of a view-projection matrix, facing inwards.
void ExtractPlanes(const Matrix4x4& m, Plane (&planes)[6]) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z. The left side,
    // x + w >= 0, is row 3 plus row 0 applied to the world point.
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(rows[i].x, rows[i].y, rows[i].z);
        const float length = n.magnitude();
        Plane& p = planes[i];
        if (length <= 0.0f) {
            p.normal = Vector3::up;
            p.distance = Mathf::Infinity;  // a degenerate plane culls nothing
            continue;
        }
        // Dividing both parts by the length makes plane values world distances: the row (0, 0, 2,
        // 4) becomes normal (0, 0, 1) and distance 2.
        p.normal = n / length;
        p.distance = rows[i].w / length;
    }
}

}  // namespace

// The ambient defaults are read from a temporary RenderFrame, so they are written down in one
// place only.
RenderSystem::RenderSystem()
    : backend_(std::make_unique<NullRenderBackend>()),
      ambient_(RenderFrame{}.ambient),
      groundAmbient_(RenderFrame{}.groundAmbient) {}

void RenderSystem::SetRimLight(const Color& color, float power) {
    rimColor_ = color;
    // Powers below 1 are raised to 1, so 0.2 is stored as 1.
    rimPower_ = Mathf::Max(1.0f, power);
}

RenderSystem::~RenderSystem() {
    // A renderer that outlives this system must not keep its old slot, or Register would take it
    // for already registered and return early.
    for (Renderer* r : renderers_)
        r->registration_ = -1;
}

RenderSystem& RenderSystem::Get() {
    return Runtime::Current().GetOrAddSystem<RenderSystem>();
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The pointer is never left null, so backend() and OnRender use it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::AddContributor(FrameContributor* contributor) {
    if (!contributor) return;
    // A second entry would make the contributor add its output twice a frame.
    if (std::find(contributors_.begin(), contributors_.end(), contributor) != contributors_.end())
        return;
    contributors_.push_back(contributor);
}

void RenderSystem::RemoveContributor(FrameContributor* contributor) {
    EraseKeepingOrder(contributors_, contributor);
}

void RenderSystem::Register(Renderer& renderer) {
    if (renderer.registration_ >= 0) return;
    renderer.registration_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&renderer);
}

// Removes in constant time by moving the last renderer into the freed slot: taking slot 0 out of
// three puts the renderer from slot 2 there. List order is therefore not the enabling order.
void RenderSystem::Unregister(Renderer& renderer) {
    const int slot = renderer.registration_;
    if (slot < 0) return;
    renderer.registration_ = -1;
    Renderer* last = renderers_.back();
    renderers_[static_cast<std::size_t>(slot)] = last;
    // When the renderer is itself the last one, it must stay at -1 rather than get its slot back.
    last->registration_ = last == &renderer ? -1 : slot;
    renderers_.pop_back();
}

void RenderSystem::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void RenderSystem::Unregister(Camera& camera) {
    EraseKeepingOrder(cameras_, &camera);
}

void RenderSystem::Register(Light& light) {
    if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end())
        lights_.push_back(&light);
}

void RenderSystem::Unregister(Light& light) {
    EraseKeepingOrder(lights_, &light);
}

void RenderSystem::GatherCameras() {
    // Sorting a copy leaves cameras_ in enabling order.
    drawOrder_.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable without the buffer std::stable_sort would allocate, and there are
    // only ever a few cameras.
    for (std::size_t i = 1; i < drawOrder_.size(); ++i) {
        Camera* c = drawOrder_[i];
        std::size_t j = i;
        // The strict comparison keeps cameras of equal depth in enabling order.
        for (; j > 0 && drawOrder_[j - 1]->depth() > c->depth(); --j)
            drawOrder_[j] = drawOrder_[j - 1];
        drawOrder_[j] = c;
    }
    gather_.frustums_.clear();
    const Camera* main = Camera::main();
    const Camera* facing = drawOrder_.empty() ? nullptr : drawOrder_.front();
    for (const Camera* camera : drawOrder_) {
        // The main camera sets the facing view if it is registered; otherwise the first camera
        // drawn does.
        if (camera == main) facing = main;
        CameraView& v = frame_.cameras.emplace_back();
        v.view = camera->worldToCameraMatrix();
        v.projection = camera->projectionMatrix();
        v.pixelRect = camera->pixelRect();
        const CameraClearFlags flags = camera->clearFlags();
        // Skybox clears to the background colour just as SolidColor does.
        v.clearColor = flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox;
        v.clearDepth = flags != CameraClearFlags::Nothing;
        v.background = camera->backgroundColor();
        v.cullingMask = static_cast<std::uint32_t>(camera->cullingMask());
        v.depth = camera->depth();
        RenderGather::Frustum& f = gather_.frustums_.emplace_back();
        // Projection times view yields planes in world space, so bounds need no transform before
        // the test.
        ExtractPlanes(v.projection * v.view, f.planes);
        f.cullingMask = v.cullingMask;
    }
    RenderGather::View& view = gather_.view_;
    // Resetting first keeps last frame's view from surviving into a frame without cameras.
    view = RenderGather::View{};
    if (!facing) return;
    const Transform& t = facing->transform();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    view.forward = t.forward();
    // An orthographic view has the scale below at every distance; in perspective it holds at
    // distance 1 and shrinks with depth. With m11 = 0.2 and a viewport 1000 pixels high it is 0.5
    // * 1000 * 0.2 = 100.
    view.orthographic = facing->orthographic();
    // The projection's vertical scale maps half the view's height onto half the viewport's.
    view.pixelsPerUnit =
        0.5f * facing->pixelRect().height * std::fabs(facing->projectionMatrix().m11);
}

void RenderSystem::SortDraws() {
    const auto& pending = gather_.pending_;
    // Indices are sorted because a pending draw holds a whole matrix and surface, which are costly
    // to swap.
    sortScratch_.resize(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i)
        sortScratch_[i] = static_cast<std::uint32_t>(i);
    std::sort(sortScratch_.begin(), sortScratch_.end(),
              [&pending](std::uint32_t ia, std::uint32_t ib) {
                  const RenderGather::PendingDraw& a = pending[ia];
                  const RenderGather::PendingDraw& b = pending[ib];
                  if (a.queue != b.queue) return a.queue < b.queue;
                  if (a.queue >= kFirstTransparentQueue) {
                      // Farther draws come first, so distance 8 precedes distance 3; sortingOrder
                      // decides only between equal distances.
                      if (a.distance != b.distance) return a.distance > b.distance;
                      if (a.draw.sortingOrder != b.draw.sortingOrder)
                          return a.draw.sortingOrder < b.draw.sortingOrder;
                  }
                  // std::sort is not stable, so this last key keeps ties from changing order
                  // between frames.
                  return a.order < b.order;
              });
    for (std::uint32_t i : sortScratch_)
        frame_.meshes.push_back(pending[i].draw);
}

void RenderSystem::OnRender() {
    frame_.Clear();
    frame_.screenWidth = Screen::width();
    frame_.screenHeight = Screen::height();
    GatherCameras();
    frame_.ambient = ambient_;
    frame_.groundAmbient = groundAmbient_;
    frame_.rimColor = rimColor_;
    frame_.rimPower = rimPower_;
    for (const Light* light : lights_) {
        DirectionalLight& l = frame_.lights.emplace_back();
        l.direction = light->transform().forward().normalized();
        l.color = light->color();
        l.intensity = light->intensity();
        l.shadowStrength = light->shadows() == LightShadows::None ? 0.0f : light->shadowStrength();
    }

    // The union of the camera masks: 0b001 and 0b100 give 0b101, which skips a renderer on 0b010.
    // Without cameras it is 0 and every renderer is skipped.
    std::uint32_t rendered = 0;
    for (const CameraView& c : frame_.cameras)
        rendered |= c.cullingMask;
    gather_.frame_ = &frame_;
    gather_.pending_.clear();
    for (Renderer* r : renderers_) {
        // Cleared before the layer test so that a skipped renderer does not stay marked visible.
        r->visible_ = false;
        if (!(r->layerMask() & rendered)) continue;
        gather_.addedAny_ = false;
        r->Gather(gather_);
        r->visible_ = gather_.addedAny_;
    }
    SortDraws();

    // Indexing survives a contributor being added during Contribute, which could reallocate the
    // list; the newcomer still runs this frame.
    for (std::size_t i = 0; i < contributors_.size(); ++i)
        contributors_[i]->Contribute(frame_);
    backend_->Draw(frame_);
}

}  // namespace engine
