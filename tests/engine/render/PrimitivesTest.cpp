/*
 * Checks the geometry of the built-in and generated shapes, and how the mesh components share or
 * copy it. Helper functions walk a mesh's triangles to test that solids have no holes, face
 * outwards and carry matching normals; flat shapes are tested against the direction they should
 * face. The last tests create primitives in a Runtime and check that they use the common mesh
 * until a filter is asked for its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;

// Rounds to steps of 0.0001 so that seam vertices with tiny float differences get the same key:
// 0.5 and 0.50001 both become 5000.
Key Weld(const Vector3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Front faces wind counter-clockwise as seen; in this left-handed space that is this normal.
Vector3 FaceNormal(const Mesh& m, std::size_t t) {
    // Here t is the position of the triangle's first entry in the index list, not the triangle's
    // number, so callers step by 3.
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    // The third corner comes first in the product: (0,0,0), (1,0,0), (0,1,0) gives (0,0,-1). The
    // result is not unit length, so normalize it before comparing angles.
    return Vector3::Cross(v[i[t + 2]] - v[i[t]], v[i[t + 1]] - v[i[t]]);
}

// Closed: every edge, taken by position (seams repeat vertices), is used once in each direction.
void ExpectClosed(const Mesh& m) {
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            // The modulo closes the loop, giving the edges 0-1, 1-2 and 2-0 in winding order.
            const Key a = Weld(v[i[t + k]]), b = Weld(v[i[t + (k + 1) % 3]]);
            // Two corners on one key would add an edge from a point to itself, which could never
            // pair up properly. ASSERT leaves this helper, not the calling test.
            ASSERT_NE(a, b) << m.name() << ": degenerate triangle " << t / 3;
            ++edges[{a, b}];
        }
    }
    // Two neighbours facing the same side walk their common edge in opposite directions. A count
    // of 2 one way therefore means a flipped or doubled triangle, and a missing reverse means a
    // hole.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << m.name() << ": edge used " << count << " times one way";
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1)
            << m.name() << ": an open or flipped edge";
    }
}

// The winding faces away from the inside point and agrees with the stored normals.
void ExpectOutward(const Mesh& m, const Vector3& inside) {
    const auto& v = m.vertices();
    const auto& i = m.triangles();
    // Normals and texture coordinates must exist for every vertex; the loop below indexes the
    // normals without a further check.
    ASSERT_EQ(m.normals().size(), v.size()) << m.name();
    ASSERT_EQ(m.uv().size(), v.size()) << m.name();
    for (std::size_t t = 0; t < i.size(); t += 3) {
        const Vector3 face = FaceNormal(m, t);
        const Vector3 centroid = (v[i[t]] + v[i[t + 1]] + v[i[t + 2]]) / 3.0f;
        // Pointing away from the inside point means facing outwards as long as that point lies
        // behind every face, as it does in a convex solid.
        EXPECT_GT(Vector3::Dot(face, centroid - inside), 0.0f)
            << m.name() << ": triangle " << t / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k) {
            const Vector3 n = m.normals()[i[t + k]];
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f) << m.name();
            // Just the sign is checked, because smooth normals on a curved side lean away from the
            // flat face's normal.
            EXPECT_GT(Vector3::Dot(n, face), 0.0f)
                << m.name() << ": a vertex normal disagrees with triangle " << t / 3;
        }
    }
}

// One closed shape to test, with the exact bounds size expected of it.
struct Solid {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    Vector3 size;
};

TEST(Primitives, SolidsAreClosedFaceOutwardsAndHaveTheirSizes) {
    const std::vector<Solid> solids = {
        {"Sphere", Primitives::Get(PrimitiveType::Sphere), {1, 1, 1}},
        {"Capsule", Primitives::Get(PrimitiveType::Capsule), {1, 2, 1}},
        {"Cylinder", Primitives::Get(PrimitiveType::Cylinder), {1, 2, 1}},
        {"Cube", Primitives::Get(PrimitiveType::Cube), {1, 1, 1}},
        {"Cone", Primitives::Cone(12), {1, 1, 1}},
    };
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        const Mesh& m = *s.mesh;
        EXPECT_EQ(m.name(), s.name);
        ExpectClosed(m);
        // The centre of the bounds serves as the inside point because the cone is not centred on
        // the origin: it stands on y = 0 and reaches y = 1.
        ExpectOutward(m, m.bounds().center);
        EXPECT_EQ(m.bounds().size(), s.size);
    }
    EXPECT_EQ(Primitives::Cone(12)->bounds().center, Vector3(0, 0.5f, 0));
}

TEST(Primitives, FlatShapesFaceTheirSideAndLieInTheirPlane) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
        Vector3 size;
    };
    const std::vector<Case> cases = {
        {Primitives::Get(PrimitiveType::Plane), Vector3::up, {10, 0, 10}},
        {Primitives::Get(PrimitiveType::Quad), Vector3::back, {1, 1, 0}},
        {Primitives::Disc(5), Vector3::up, {0, 0, 0}},  // size checked below: a pentagon
        {Primitives::Ring(0.5f, 16), Vector3::up, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        SCOPED_TRACE(m.name());
        // Without this, an empty mesh would skip both loops and pass.
        ASSERT_FALSE(m.triangles().empty());
        for (std::size_t t = 0; t < m.triangles().size(); t += 3)
            EXPECT_GT(Vector3::Dot(FaceNormal(m, t).normalized(), c.facing), 0.999f);
        for (const Vector3& n : m.normals())
            EXPECT_EQ(n, c.facing);
        // A zero size marks a shape whose bounds are not compared: a pentagon does not reach
        // equally far along x and z.
        if (c.size != Vector3::zero) {
            EXPECT_EQ(m.bounds().size(), c.size);
        }
    }
}

TEST(Primitives, GeneratedShapesTakeTheirSegmentsAndHoles) {
    // A disc uses one triangle per segment and a ring two, with three indices per triangle: 16 * 3
    // and 8 * 2 * 3 are both 48. A single segment is raised to 3, giving 9.
    EXPECT_EQ(Primitives::Disc(16)->triangles().size(), 16u * 3);
    EXPECT_EQ(Primitives::Disc(1)->triangles().size(), 3u * 3) << "fewer than 3 segments";
    EXPECT_EQ(Primitives::Ring(0.5f, 8)->triangles().size(), 8u * 2 * 3);

    const auto ring = Primitives::Ring(0.6f, 32);
    // Starts above the outer radius of 0.5, so some vertex is sure to lower it. The result should
    // be 0.6 * 0.5 = 0.3.
    float nearest = 1;
    for (const Vector3& v : ring->vertices())
        nearest = std::min(nearest, v.magnitude());
    EXPECT_NEAR(nearest, 0.3f, 1e-5f) << "the hole's radius is a fraction of 0.5";

    // Generated meshes are new ones: editing one leaves the next alone.
    EXPECT_NE(Primitives::Disc()->id(), Primitives::Disc()->id());
    // Built-in shapes, by contrast, come back as the same object each time, so a change to one
    // would show for all its users.
    EXPECT_EQ(Primitives::Get(PrimitiveType::Cube).get(),
              Primitives::Get(PrimitiveType::Cube).get());
}

TEST(Primitives, CreatePrimitiveGivesASharedMeshAndTheDefaultMaterial) {
    Runtime rt;
    GameObject& go = CreatePrimitive(PrimitiveType::Capsule);
    EXPECT_EQ(go.name(), "Capsule");
    // The components are dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(go.GetComponent<MeshFilter>(), nullptr);
    ASSERT_NE(go.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(go.GetComponent<MeshFilter>()->sharedMesh(), Primitives::Get(PrimitiveType::Capsule));
    EXPECT_EQ(go.GetComponent<MeshRenderer>()->sharedMaterial(), Material::defaultMaterial());
    EXPECT_EQ(go.GetComponent<MeshRenderer>()->bounds().size(), Vector3(1, 2, 1));
}

TEST(MeshFilter, OwnMeshIsACopyWithItsOwnIdAndLeavesTheSharedOneAlone) {
    Runtime rt;
    GameObject& go = CreatePrimitive(PrimitiveType::Cube);
    MeshFilter& filter = *go.GetComponent<MeshFilter>();
    // Taken before mesh() is called, since sharedMesh() returns the filter's own copy afterwards.
    const std::shared_ptr<Mesh> shared = filter.sharedMesh();
    const std::shared_ptr<Mesh> own = filter.mesh();
    EXPECT_NE(own, shared);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(filter.mesh(), own) << "made once";
    EXPECT_EQ(filter.sharedMesh(), own);
    EXPECT_EQ(own->vertices(), shared->vertices());
    EXPECT_EQ(own->triangles(), shared->triangles());

    // One colour per vertex, as a list of another length would be refused. The edit goes to the
    // copy because the cube's mesh is common to everything that gets it from Primitives.
    own->SetColors(std::vector<Color>(own->vertices().size(), Color::red));
    EXPECT_TRUE(shared->colors().empty());
}

}  // namespace
