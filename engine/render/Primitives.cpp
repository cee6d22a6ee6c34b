// Every shape is built so that its front faces wind counter-clockwise as seen from outside. The
// round solids are lathed: a profile of (radius, height) rows from top to bottom turned about the
// y axis. Rows that meet at a point (poles, cap centres) get one vertex per column so that each
// column keeps its own uv, and the triangles that would collapse there are left out.

#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// One ring of the outline that Lathe turns about the y axis. Two rows may share a radius and a
// height but differ in normal; that pair gives a hard edge, since each row gets vertices of its
// own.
struct ProfileRow {
    float radius;
    float y;
    Vector2 normal;  // (radial, y)
    float v;
};

// Collects one mesh. Add grows the three vertex arrays together, so one index fits them all, and
// Build moves the arrays out, so each instance makes a single mesh.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Corners counter-clockwise as seen from the front.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The quad is cut along the a-c diagonal, and both halves keep the turning direction of
        // the corners, so a caller only has to get the order of the four right.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Makes one ring of slices + 1 vertices per row, then joins neighbouring rows with two triangles
// per slice. Rows must run from top to bottom, or the faces turn inside out. A sphere of 17 rows
// and 24 slices gets 17 * 25 = 425 vertices and 720 triangles: 14 full bands of 48 and two pole
// bands of 24.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfileRow>& profile, int slices, const char* name) {
    MeshData d;
    const int columns = slices + 1;  // the seam column repeats the first with u = 1
    for (const ProfileRow& row : profile) {
        for (int j = 0; j < columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(slices);
            const float phi = u * 2.0f * Mathf::PI;
            const float c = std::cos(phi), s = std::sin(phi);
            // The radial part of the normal turns with the column while its y part stays. At a
            // cone's tip the vertices therefore share a position but each leans outwards with its
            // own column.
            const Vector3 n(row.normal.x * c, row.normal.y, row.normal.x * s);
            d.Add({row.radius * c, row.y, row.radius * s}, n.normalized(), {u, row.v});
        }
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfileRow& upper = profile[k];
        const ProfileRow& lower = profile[k + 1];
        // Exact comparison works because crease rows repeat the same values. The two equators of
        // the capsule have equal radii but different heights, so they are not skipped and their
        // band becomes the straight side.
        if (upper.radius == lower.radius && upper.y == lower.y) continue;  // a crease: no area
        for (int j = 0; j < slices; ++j) {
            const auto at = [&](std::size_t row, int column) {
                return static_cast<std::uint32_t>(row * static_cast<std::size_t>(columns) +
                                                  static_cast<std::size_t>(column));
            };
            const std::uint32_t ul = at(k, j), ur = at(k, j + 1);
            // Where the lower row is a point, ll and lr coincide and this triangle would have no
            // area; where the upper row is a point, the same holds for ul and ur in the next one.
            // A band that touches the axis thus keeps one triangle per slice.
            const std::uint32_t ll = at(k + 1, j), lr = at(k + 1, j + 1);
            // Seen from outside the columns run to the right and the rows downwards.
            if (lower.radius > 0.0f) d.Triangle(ll, lr, ur);
            if (upper.radius > 0.0f) d.Triangle(ll, ur, ul);
        }
    }
    return d.Build(name);
}

std::shared_ptr<Mesh> MakeSphere(int slices, int stacks) {
    std::vector<ProfileRow> profile;
    for (int i = 0; i <= stacks; ++i) {
        const float theta = Mathf::PI * static_cast<float>(i) / static_cast<float>(stacks);
        const float r = i == 0 || i == stacks ? 0.0f : 0.5f * std::sin(theta);
        profile.push_back({r,
                           0.5f * std::cos(theta),
                           {std::sin(theta), std::cos(theta)},
                           1.0f - static_cast<float>(i) / static_cast<float>(stacks)});
    }
    return Lathe(profile, slices, "Sphere");
}

std::shared_ptr<Mesh> MakeCapsule(int slices, int halfStacks) {
    std::vector<ProfileRow> profile;
    const auto add = [&profile](float theta, float centreY) {
        const float r = theta == 0.0f || theta == Mathf::PI ? 0.0f : 0.5f * std::sin(theta);
        const float y = centreY + 0.5f * std::cos(theta);
        profile.push_back({r, y, {std::sin(theta), std::cos(theta)}, (y + 1.0f) * 0.5f});
    };
    const float step = Mathf::PI * 0.5f / static_cast<float>(halfStacks);
    for (int i = 0; i <= halfStacks; ++i)
        add(step * static_cast<float>(i), 0.5f);
    for (int i = halfStacks; i <= 2 * halfStacks; ++i)
        add(step * static_cast<float>(i), -0.5f);
    return Lathe(profile, slices, "Capsule");
}

std::shared_ptr<Mesh> MakeCylinder(int slices) {
    const Vector2 up(0, 1), side(1, 0), down(0, -1);
    return Lathe({{0.0f, 1.0f, up, 1.0f},
                  {0.5f, 1.0f, up, 1.0f},
                  {0.5f, 1.0f, side, 1.0f},
                  {0.5f, -1.0f, side, 0.0f},
                  {0.5f, -1.0f, down, 0.0f},
                  {0.0f, -1.0f, down, 0.0f}},
                 slices, "Cylinder");
}

// Detail levels of the round solids. A circle of radius r drawn with s segments strays from the
// true outline by at most r (1 - cos(pi / s)), about r pi^2 / (2 s^2): the level with s segments
// is drawn while that stays within kOutlineTolerance pixels. The render system measures a draw by
// the sphere round its bounds, which for a round solid is at least 2 sqrt(3) times its radius
// (a sphere's; longer shapes measure more, and so keep finer levels).
constexpr int kFullSlices = 24;
constexpr int kLevelSlices[] = {16, 12, 8, 6};
// A pixel: the anti-aliased edge spans about one anyway, and half as much kept nearly twice the
// vertices of a crowd, which a software rasteriser shades on the thread that submits the frame.
constexpr float kOutlineTolerance = 1.0f;

float BelowPixels(int slices) {
    const float s = static_cast<float>(slices);
    const float radius = 2.0f * kOutlineTolerance * s * s / (Mathf::PI * Mathf::PI);
    return 2.0f * std::sqrt(3.0f) * radius;
}

template <typename Make>
std::shared_ptr<Mesh> WithDetailLevels(Make make) {
    std::shared_ptr<Mesh> full = make(kFullSlices);
    std::vector<Mesh::DetailLevel> levels;
    for (int slices : kLevelSlices)
        levels.push_back({make(slices), BelowPixels(slices)});
    full->SetDetailLevels(std::move(levels));
    return full;
}

std::shared_ptr<Mesh> MakeCube() {
    struct Face {
        Vector3 normal, up;
    };
    // Each up must be perpendicular to its normal, since the cross product below builds the third
    // axis from the two. Every face has four vertices of its own, 24 in all, so that the normals
    // stay flat.
    const Face faces[] = {{Vector3::forward, Vector3::up}, {Vector3::back, Vector3::up},
                          {Vector3::right, Vector3::up},   {Vector3::left, Vector3::up},
                          {Vector3::up, Vector3::forward}, {Vector3::down, Vector3::back}};
    MeshData d;
    for (const Face& f : faces) {
        // The viewer in front of the face looks along -normal; its right is up x forward.
        const Vector3 right = Vector3::Cross(f.up, -f.normal);
        const auto corner = [&](float s, float t, Vector2 uv) {
            // Normal, right and up are unit axes, so the sum has components of 1 or -1 and halving
            // it lands on a corner. For the back face, s = t = -1 gives (-0.5, -0.5, -0.5).
            return d.Add((f.normal + right * s + f.up * t) * 0.5f, f.normal, uv);
        };
        const std::uint32_t a = corner(-1, -1, {0, 0});
        const std::uint32_t b = corner(1, -1, {1, 0});
        const std::uint32_t c = corner(1, 1, {1, 1});
        const std::uint32_t e = corner(-1, 1, {0, 1});
        d.Quad(a, b, c, e);
    }
    return d.Build("Cube");
}

std::shared_ptr<Mesh> MakePlane() {
    constexpr int kCells = 10;
    MeshData d;
    for (int b = 0; b <= kCells; ++b) {
        for (int a = 0; a <= kCells; ++a) {
            d.Add({static_cast<float>(a) - 5.0f, 0.0f, static_cast<float>(b) - 5.0f}, Vector3::up,
                  {static_cast<float>(a) / kCells, static_cast<float>(b) / kCells});
        }
    }
    // Must match the loops above, where a runs fastest: with 11 vertices per row, (3, 2) is 2 * 11
    // + 3 = 25.
    const auto at = [](int a, int b) { return static_cast<std::uint32_t>(b * (kCells + 1) + a); };
    // Seen from above x runs right and z runs up.
    for (int b = 0; b < kCells; ++b) {
        for (int a = 0; a < kCells; ++a)
            d.Quad(at(a, b), at(a + 1, b), at(a + 1, b + 1), at(a, b + 1));
    }
    return d.Build("Plane");
}

// One-sided: the corners turn counter-clockwise only for a viewer at negative z, so a surface that
// culls back faces does not show from the other side.
std::shared_ptr<Mesh> MakeQuad() {
    MeshData d;
    const std::uint32_t a = d.Add({-0.5f, -0.5f, 0}, Vector3::back, {0, 0});
    const std::uint32_t b = d.Add({0.5f, -0.5f, 0}, Vector3::back, {1, 0});
    const std::uint32_t c = d.Add({0.5f, 0.5f, 0}, Vector3::back, {1, 1});
    const std::uint32_t e = d.Add({-0.5f, 0.5f, 0}, Vector3::back, {0, 1});
    d.Quad(a, b, c, e);
    return d.Build("Quad");
}

// Callers keep j below `segments`, so the first point is not repeated at the end; they close the
// loop with a modulo instead.
Vector3 OnCircle(int j, int segments, float radius) {
    const float phi = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
    return {radius * std::cos(phi), 0.0f, radius * std::sin(phi)};
}

Vector2 PlanarUv(const Vector3& p) {
    return {p.x + 0.5f, p.z + 0.5f};
}

}  // namespace

const std::shared_ptr<Mesh>& Primitives::Get(PrimitiveType type) {
    // Stacks in proportion to the slices: two thirds as many for the sphere, a third for each of
    // the capsule's caps.
    static const std::shared_ptr<Mesh> sphere =
        WithDetailLevels([](int slices) { return MakeSphere(slices, slices * 2 / 3); });
    static const std::shared_ptr<Mesh> capsule =
        WithDetailLevels([](int slices) { return MakeCapsule(slices, slices / 3); });
    static const std::shared_ptr<Mesh> cylinder = WithDetailLevels(MakeCylinder);
    static const std::shared_ptr<Mesh> cube = MakeCube();
    static const std::shared_ptr<Mesh> plane = MakePlane();
    static const std::shared_ptr<Mesh> quad = MakeQuad();
    switch (type) {
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Capsule:
            return capsule;
        case PrimitiveType::Cylinder:
            return cylinder;
        case PrimitiveType::Cube:
            return cube;
        case PrimitiveType::Plane:
            return plane;
        case PrimitiveType::Quad:
            break;
    }
    return quad;
}

std::shared_ptr<Mesh> Primitives::Disc(int segments) {
    segments = std::max(segments, 3);
    MeshData d;
    const std::uint32_t centre = d.Add(Vector3::zero, Vector3::up, {0.5f, 0.5f});
    for (int j = 0; j < segments; ++j) {
        const Vector3 p = OnCircle(j, segments, 0.5f);
        d.Add(p, Vector3::up, PlanarUv(p));
    }
    // Seen from above x runs right and z runs up, so rising angles turn counter-clockwise.
    for (int j = 0; j < segments; ++j) {
        // The centre is vertex 0 and the rim starts at 1. With 4 segments the last triangle is 0,
        // 4, 1, the modulo closing the circle.
        d.Triangle(centre, static_cast<std::uint32_t>(1 + j),
                   static_cast<std::uint32_t>(1 + (j + 1) % segments));
    }
    return d.Build("Disc");
}

std::shared_ptr<Mesh> Primitives::Ring(float inner, int segments) {
    segments = std::max(segments, 3);
    // The upper limit leaves the band some width, with an inner radius of at most 0.495. At 0 the
    // inner vertices all lie on the centre, and one triangle of each quad has no area.
    const float innerRadius = 0.5f * Mathf::Clamp(inner, 0.0f, 0.99f);
    MeshData d;
    for (int j = 0; j < segments; ++j) {
        const Vector3 pi = OnCircle(j, segments, innerRadius);
        const Vector3 po = OnCircle(j, segments, 0.5f);
        d.Add(pi, Vector3::up, PlanarUv(pi));
        d.Add(po, Vector3::up, PlanarUv(po));
    }
    for (int j = 0; j < segments; ++j) {
        // Vertices were added in pairs, inner then outer. With 32 segments the last quad joins 62
        // and 63 to 1 and 0.
        const auto in = [](int k) { return static_cast<std::uint32_t>(2 * k); };
        const auto out = [](int k) { return static_cast<std::uint32_t>(2 * k + 1); };
        const int next = (j + 1) % segments;
        d.Quad(in(j), out(j), out(next), in(next));
    }
    return d.Build("Ring");
}

std::shared_ptr<Mesh> Primitives::Cone(int segments) {
    // This also keeps Lathe from dividing by zero slices.
    segments = std::max(segments, 3);
    // The side falls 1 while the radius grows 0.5, along (0.5, -1); (1, 0.5) is perpendicular to
    // that, as 0.5 - 0.5 = 0.
    const Vector2 side = Vector2(1.0f, 0.5f).normalized();
    const Vector2 down(0, -1);
    return Lathe({{0.0f, 1.0f, side, 1.0f},
                  {0.5f, 0.0f, side, 0.0f},
                  {0.5f, 0.0f, down, 0.0f},
                  {0.0f, 0.0f, down, 0.0f}},
                 segments, "Cone");
}

GameObject& CreatePrimitive(PrimitiveType type) {
    // Indexed by the enum's value, so the names must stay in the order of PrimitiveType, and a new
    // type needs its name at the same position.
    static constexpr const char* kNames[] = {"Sphere", "Capsule", "Cylinder",
                                             "Cube",   "Plane",   "Quad"};
    GameObject& go = GameObject::Create(kNames[static_cast<int>(type)]);
    go.AddComponent<MeshFilter>().SetSharedMesh(Primitives::Get(type));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(Material::defaultMaterial());
    return go;
}

}  // namespace engine
