/*
 * Turns a tree of meshes into closed-off shadow geometry for one light. BuildObject666 prepares
 * edge-linked copies of the material groups; BuildObjectVolumes then walks the same tree in the
 * same child order and has each set write its caps and side walls into a SHADOW_VOLUME_BUFFER. The
 * buffer has to be created first, and a round of writing lies between Begin and Finish. The edge
 * index and the edge counts are static scratch shared by the sets, so neither building nor writing
 * may run on two threads at once.
 */
#include "worldfx/shadow_volume.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/maths/fast_math.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/standard_material.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"

namespace {

// Edge lookup of the set being built: the unordered vertex pair to its
// entry in the set's edge list. Program-wide scratch (game thread only),
// rebuilt when another set is built.
struct EDGE_INDEX {
    std::unordered_map<std::uint64_t, std::uint32_t> entries;
    const MEZ666* owner = nullptr;
    // Edge count of the owner after the last lookup; a different count means the map no longer
    // mirrors the list and is refilled.
    int known = 0;
};

EDGE_INDEX& EdgeIndex() {
    static EDGE_INDEX index;
    return index;
}

// The smaller index goes into the upper half, so (3, 7) and (7, 3) give the same key.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// The per-edge counts of one rebuild, shared by all sets.
CORE::ARRAY<MEZ666::EDGEREFCOUNT>& EdgeCounts() {
    static CORE::ARRAY<MEZ666::EDGEREFCOUNT> counts;
    return counts;
}

VECTOR3 Sub(const VECTOR3& a, const VECTOR3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

VECTOR3 Cross(const VECTOR3& a, const VECTOR3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Row-vector convention: the translation sits in row 3 of the matrix.
VECTOR3 Transform(const VECTOR3& p, const MATRIX4& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Only the sign of the upper 3x3 part matters to BuildVolume: negative means that the matrix
// mirrors and so turns the winding round.
float Determinant3(const MATRIX4& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// Writes the near or far point of model-space positions under the world matrix.
class VOLUME_WRITER {
public:
    VOLUME_WRITER(const MATRIX4& world, const SHADOW_LIGHT& light, SHADOW_VOLUME_VERTEX* out)
        : world_(world), light_(light), out_(out) {}

    // The offset is added after the world transform, so object scale does not change it.
    void Near(const VECTOR3& p) {
        const VECTOR3 w = Transform(p, world_);
        Put({w.x + light_.nearOffset * light_.direction.x, w.y + light_.nearOffset * light_.direction.y,
             w.z + light_.nearOffset * light_.direction.z});
    }
    // Pushes the point on along the ray from the light: with the light at x = 0, a point at x = 10
    // and farFactor 4 it lands at x = 50.
    void Far(const VECTOR3& p) {
        const VECTOR3 w = Transform(p, world_);
        const VECTOR3 away = Sub(w, light_.worldPosition);
        const float f = light_.farFactor;
        Put({w.x + away.x * f, w.y + away.y * f, w.z + away.z * f});
    }
    int Written() const { return written_; }

private:
    // Has no bounds check; the caller must have reserved room for the vertices it writes.
    void Put(const VECTOR3& p) {
        out_[written_].position = p;
        out_[written_].color = light_.color;
        ++written_;
    }

    const MATRIX4& world_;
    const SHADOW_LIGHT& light_;
    SHADOW_VOLUME_VERTEX* out_;
    int written_ = 0;
};

bool IsSwitchedOn(const OBJECT& object) {
    return object.hideSet.IsEmpty();
}

// A null shader or one of another class fails the cast and counts as one-sided.
int IsTwoSided(const RENDER::SHADER* shader) {
    const auto* standard = dynamic_cast<const RENDER::SHADER_STANDARD*>(shader);
    return standard != nullptr ? standard->material.twoSided : 0;
}

// The set of one material group; null when a triangle repeats a directed
// edge or names a vertex the group does not hold.
GCPTR<MEZ666> BuildGroup(const RMESH::MATERIAL_GEOM& group) {
    const RMESH::GEOMDATA* geometry = group.geometry.Get();
    if (geometry == nullptr)
        return GCPTR<MEZ666>();
    GCPTR<MEZ666> mez(new MEZ666());
    const int n = geometry->vertexCount;
    // AddTriangle indexes the positions unchecked, so the indexes are tested before anything is
    // built from them.
    for (const RENDER::MESH_TRIANGLE& t : geometry->triangles)
        for (std::uint32_t v : t.v)
            if (!geometry->HasVertex(v))
                return GCPTR<MEZ666>();
    // A two-sided group gets a second copy of its vertices for the back faces. With shared
    // vertices a back face would run along an edge in the same direction as the neighbouring front
    // face, and FindOrAddEdge would refuse the set.
    const bool twoSided = IsTwoSided(group.shader.Get()) != 0;
    mez->positions.Resize(twoSided ? 2 * n : n);
    for (int i = 0; i < n; ++i) mez->positions[i] = geometry->Position(static_cast<std::uint32_t>(i));
    const int count = geometry->triangles.Count();
    mez->triangles.Resize(twoSided ? 2 * count : count);
    for (int j = count - 1; j >= 0 && mez->ok; --j)
        mez->AddTriangle(geometry->triangles[j].v, mez->triangles[j]);
    if (mez->ok && twoSided) {
        for (int i = 0; i < n; ++i) mez->positions[n + i] = mez->positions[i];
        const std::uint32_t shift = static_cast<std::uint32_t>(n);
        for (int j = count - 1; j >= 0 && mez->ok; --j) {
            const std::uint32_t* v = geometry->triangles[j].v;
            // Swapping the last two corners turns the face round: with n = 4 the triangle (0, 1,
            // 2) gets the back face (4, 6, 5).
            const std::uint32_t back[3] = {v[0] + shift, v[2] + shift, v[1] + shift};
            mez->AddTriangle(back, mez->triangles[j + count]);
        }
    }
    if (!mez->ok)
        return GCPTR<MEZ666>();
    return mez;
}

}  // namespace

// ---- SHADOW_VOLUME_BUFFER ---------------------------------------------------

namespace {
// Beyond this the byte count of the buffer would leave an int.
constexpr long long kMaxVertices = 0x7FFFFFF;
}  // namespace

RENDER::VERTEX_FORMAT SHADOW_VOLUME_BUFFER::Format() {
    RENDER::VERTEX_FORMAT format;
    format.bytes[0] = sizeof(SHADOW_VOLUME_VERTEX);
    format.SetGroup(RENDER::VERTEX_FORMAT::kColor0, 12, 3);  // DWORD
    return format;
}

// Without a buffer the object stays usable but empty: Capacity answers 0 and Reserve answers null.
void SHADOW_VOLUME_BUFFER::Create(int capacity, bool alternative, int growBy) {
    alternative_ = alternative;
    growBy_ = growBy > 0 ? growBy : 1;
    geometric_ = GCPTR<RENDER::GEOMETRIC>(new RENDER::GEOMETRIC(nullptr, 1));
    buffer_ = geometric_->CreateVertexBuffer(RENDER::PRIMITIVE_TRIANGLE_LIST, Format(), capacity, 1,
                                             alternative ? 1 : 0);
    copy_.Resize(static_cast<int>(sizeof(SHADOW_VOLUME_VERTEX)) * (buffer_ ? capacity : 0));
    count_ = 0;
    drawCount_ = 0;
    locked_ = nullptr;
}

int SHADOW_VOLUME_BUFFER::Capacity() const {
    return buffer_ ? buffer_->GetCapacity() : 0;
}

// The draw count is left alone, so it still describes the last finished round until Finish
// replaces it.
void SHADOW_VOLUME_BUFFER::Begin() {
    count_ = 0;
}

// Answers where the next vertices go, or null when there is no room. The count does not move here;
// the caller reports what it really wrote through Advance. A later call that grows the buffer
// makes earlier pointers stale.
SHADOW_VOLUME_VERTEX* SHADOW_VOLUME_BUFFER::Reserve(long long more) {
    if (!buffer_)
        return nullptr;
    const long long needed = static_cast<long long>(count_) + more;
    if (needed > kMaxVertices)
        return nullptr;
    if (needed > buffer_->GetCapacity() && !Grow(static_cast<int>(needed)))
        return nullptr;
    std::uint8_t* base = nullptr;
    if (alternative_) {
        base = reinterpret_cast<std::uint8_t*>(copy_.data());
    } else {
        // The lock is taken once and stays open over further calls, until Finish, Grow or Release
        // ends it.
        if (locked_ == nullptr) {
            buffer_->SetCount(buffer_->GetCapacity());
            locked_ = static_cast<std::uint8_t*>(buffer_->Lock(count_ == 0 ? 1 : 0));
        }
        base = locked_;
    }
    if (base == nullptr)
        return nullptr;
    return reinterpret_cast<SHADOW_VOLUME_VERTEX*>(base) + count_;
}

bool SHADOW_VOLUME_BUFFER::Grow(int needed) {
    // Grows by at least growBy_: from 1000 with growBy_ 300, a need of 1100 gives 1300 and a need
    // of 2000 gives 2000. The sum is done in long long and cut to kMaxVertices, which keeps the
    // byte size below within an int.
    const int capacity = static_cast<int>(std::min<long long>(
        std::max<long long>(needed, 0LL + buffer_->GetCapacity() + growBy_), kMaxVertices));
    GCPTR<RENDER::GEOMETRIC> geometric(new RENDER::GEOMETRIC(nullptr, 1));
    GCPTR<RENDER::VERTEX_BUFFER4> buffer = geometric->CreateVertexBuffer(
        RENDER::PRIMITIVE_TRIANGLE_LIST, Format(), capacity, 1, alternative_ ? 1 : 0);
    if (!buffer)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(count_) * sizeof(SHADOW_VOLUME_VERTEX);
    // The new buffer is locked and filled while the old lock is still open, since the old vertices
    // are read through it. The members change only after the last failure exit, so a failed Grow
    // leaves the old buffer in use.
    if (!alternative_) {
        buffer->SetCount(capacity);
        auto* target = static_cast<std::uint8_t*>(buffer->Lock(1));
        if (target == nullptr)
            return false;
        if (locked_ != nullptr && bytes > 0)
            std::memcpy(target, locked_, bytes);
        if (locked_ != nullptr)
            buffer_->Unlock();
        locked_ = target;
    }
    // In alternative mode the vertices written so far live in copy_, so this resize has to
    // preserve them.
    copy_.Resize(static_cast<int>(sizeof(SHADOW_VOLUME_VERTEX)) * capacity);
    geometric_ = geometric;
    buffer_ = buffer;
    return true;
}

void SHADOW_VOLUME_BUFFER::Finish() {
    if (!buffer_)
        return;
    const std::size_t bytes = static_cast<std::size_t>(count_) * sizeof(SHADOW_VOLUME_VERTEX);
    // Alternative mode has collected the vertices in copy_ and uploads them in one go; the other
    // mode wrote straight into the locked buffer and only has to close it.
    if (alternative_) {
        buffer_->SetCount(count_);
        if (void* target = buffer_->Lock(1)) {
            if (bytes > 0)
                std::memcpy(target, copy_.data(), bytes);
            buffer_->Unlock();
        }
    } else {
        if (locked_ != nullptr)
            buffer_->Unlock();
        locked_ = nullptr;
        buffer_->SetCount(count_);
    }
    drawCount_ = count_;
}

// The unlock comes before the references are dropped, as it needs the buffer.
void SHADOW_VOLUME_BUFFER::Release() {
    if (locked_ != nullptr && buffer_)
        buffer_->Unlock();
    locked_ = nullptr;
    buffer_ = GCPTR<RENDER::VERTEX_BUFFER4>();
    geometric_ = GCPTR<RENDER::GEOMETRIC>();
    count_ = drawCount_ = 0;
}

// ---- MEZ666 -------------------------------------------------------------------

MEZ666::~MEZ666() {
    // A later set could be allocated at this same address and would otherwise be taken for the
    // owner of the old entries.
    if (EdgeIndex().owner == this)
        EdgeIndex().owner = nullptr;
}

// Answers the edge's place in the list. The triangle that brings the edge in fixes its direction
// and gets reversed 0; one that runs against it gets 1. Running along the stored direction again
// clears ok, which makes BuildGroup drop the whole set.
std::uint32_t MEZ666::FindOrAddEdge(std::uint32_t from, std::uint32_t to, std::uint8_t& reversed) {
    EDGE_INDEX& index = EdgeIndex();
    if (index.owner != this || index.known != edges.Count()) {
        index.entries.clear();
        for (int i = 0; i < edges.Count(); ++i)
            index.entries[PairKey(edges[i].from, edges[i].to)] = static_cast<std::uint32_t>(i);
        index.owner = this;
    }
    // The value offered is the place the new edge will take, so it is right only while the map and
    // the list grow together.
    const auto [it, added] =
        index.entries.try_emplace(PairKey(from, to), static_cast<std::uint32_t>(edges.Count()));
    if (added) {
        edges.Add(EDGE{from, to});
        reversed = 0;
    } else if (edges[static_cast<int>(it->second)].from == from) {
        ok = 0;  // the mesh already runs along this edge in this direction
    } else {
        reversed = 1;
    }
    index.known = edges.Count();
    return it->second;
}

// Needs the corner positions filled in beforehand. The winding decides which way the normal
// points, and edge k runs from corner k to the next one, the last back to corner 0.
void MEZ666::AddTriangle(const std::uint32_t indexes[3], TRIANGLE666& triangle) {
    const VECTOR3& a = positions[static_cast<int>(indexes[0])];
    VECTOR3 normal = Cross(Sub(positions[static_cast<int>(indexes[1])], a),
                           Sub(positions[static_cast<int>(indexes[2])], a));
    VectorNormalizeFast(normal);
    triangle.normal = normal;
    for (int k = 0; k < 3; ++k) {
        triangle.vertices[k] = indexes[k];
        triangle.edges[k] = FindOrAddEdge(indexes[k], indexes[(k + 1) % 3], triangle.reversed[k]);
    }
}

// Triangles facing the light form the near cap, the others the far cap, and each edge with exactly
// one lit triangle gets a wall between them. Facing is tested in model space, output is in world
// space.
void MEZ666::BuildVolume(const MATRIX4& world, const VECTOR3& lightLocal, const SHADOW_LIGHT& light,
                         SHADOW_VOLUME_BUFFER& out) const {
    if (triangles.IsEmpty())
        return;
    // Room is reserved up front because the number of walls is known only after the triangles are
    // sorted.
    SHADOW_VOLUME_VERTEX* target = out.Reserve(MaxVolumeVertices());
    if (target == nullptr)
        return;
    CORE::ARRAY<EDGEREFCOUNT>& counts = EdgeCounts();
    // The shared array only grows, so just the part this set uses is cleared.
    if (counts.Count() < edges.Count())
        counts.Resize(edges.Count());
    std::memset(static_cast<void*>(counts.data()), 0,
                sizeof(EDGEREFCOUNT) * static_cast<std::size_t>(edges.Count()));
    const bool mirrored = Determinant3(world) < 0.0f;
    // A mirroring matrix turns triangles inside out; swapping two corners restores the winding of
    // the output.
    const int second = mirrored ? 2 : 1;
    const int third = mirrored ? 1 : 2;
    VOLUME_WRITER writer(world, light, target);
    for (int t = triangles.Count() - 1; t >= 0; --t) {
        const TRIANGLE666& triangle = triangles[t];
        const VECTOR3& a = positions[static_cast<int>(triangle.vertices[0])];
        const VECTOR3 toLight = Sub(a, lightLocal);
        // The vector runs from the light to the corner, so a negative value means facing the
        // light: normal (0, 0, 1), corner at z = 0 and light at z = 5 give -5. Edge-on triangles,
        // with values near 0, go to the far cap.
        const float s = VectorDot(toLight, triangle.normal);
        const VECTOR3& b = positions[static_cast<int>(triangle.vertices[second])];
        const VECTOR3& c = positions[static_cast<int>(triangle.vertices[third])];
        if (s < -0.00001f) {
            for (int k = 0; k < 3; ++k) {
                EDGEREFCOUNT& count = counts[static_cast<int>(triangle.edges[k])];
                ++count.count;
                // A second lit triangle overwrites this, which does no harm: the flag is read only
                // for edges counted once.
                count.forward = mirrored ? 1u - triangle.reversed[k] : triangle.reversed[k];
            }
            writer.Near(a), writer.Near(b), writer.Near(c);
        } else {
            writer.Far(a), writer.Far(b), writer.Far(c);
        }
    }
    for (int e = 0; e < edges.Count(); ++e) {
        // Count 0 has no lit neighbour and 2 lies inside the lit area; neither is on the outline.
        if (counts[e].count != 1)
            continue;
        // The wall runs against the near cap's edge so that both face outwards. If the lit
        // triangle runs 3 to 8 along an edge stored as 3 to 8, reversed and forward are 0 and the
        // wall starts at 8; mirroring flips both.
        const bool forward = counts[e].forward == 1;
        const VECTOR3& first = positions[static_cast<int>(forward ? edges[e].from : edges[e].to)];
        const VECTOR3& last = positions[static_cast<int>(forward ? edges[e].to : edges[e].from)];
        writer.Near(first), writer.Near(last), writer.Far(last);
        writer.Far(last), writer.Far(first), writer.Near(first);
    }
    out.Advance(writer.Written());
}

// ---- the model tree -----------------------------------------------------------

OBJECT666 BuildObject666(const OBJECT& object) {
    OBJECT666 data;
    if (const auto* mesh = dynamic_cast<const RMESH*>(object.robject); mesh != nullptr && mesh->groups) {
        const CORE::ARRAY<RMESH::MATERIAL_GEOM>& groups = mesh->groups->groups;
        for (int g = groups.Count() - 1; g >= 0; --g) {
            GCPTR<MEZ666> mez = BuildGroup(groups[g]);
            if (mez)
                data.meshes.Add(mez);
        }
    }
    EdgeIndex().owner = nullptr;
    // Each child gets an entry, even one without a mesh, because BuildObjectVolumes pairs children
    // by position.
    for (const OBJECT* child : object.children) data.children.Add(BuildObject666(*child));
    return data;
}

void BuildObjectVolumes(const OBJECT& object, const MATRIX4& parentWorld, const SHADOW_LIGHT& light,
                        const OBJECT666& data, SHADOW_VOLUME_BUFFER& out) {
    // A switched-off object takes its whole subtree out, whereas IsHiddenItself below skips only
    // the object's own meshes.
    if (!IsSwitchedOn(object))
        return;
    MATRIX4 world;
    MatrixMultiply(world, object.localMatrix, parentWorld);
    MATRIX4 inverse;
    MatrixInverse(inverse, world);
    // Bringing the light into model space lets the stored normals and positions be used as they
    // are.
    const VECTOR3 lightLocal = Transform(light.worldPosition, inverse);
    if (object.robject != nullptr && !object.robject->IsHiddenItself())
        for (int m = data.meshes.Count() - 1; m >= 0; --m)
            data.meshes[m]->BuildVolume(world, lightLocal, light, out);
    int i = 0;
    for (const OBJECT* child : object.children) {
        // Children beyond those present at build time get no volume. Changing the order of the
        // children calls for building the data anew.
        if (i >= data.children.Count())
            break;
        BuildObjectVolumes(*child, world, light, data.children[i++], out);
    }
}
