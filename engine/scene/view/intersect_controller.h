#pragma once

// INTERSECT_CONTROLLER ("C_INTERSECT"): the collision model of an object.
// The triangles of an object tree's meshes, in the space of its root, are
// indexed by a uniform grid over x and y; animated parts (objects carrying
// an INTERSECT_VARIABLE_CONTROLLER) are tested through their objects. It
// answers the nearest hit of a segment and the height of a triangle under a
// point. Described by a keyword file: Object (the model's object file) and
// TrianglesPerCell.

#include <cstdint>

#include "core/containers/array.h"
#include "core/maths/matrix.h"
#include "core/runtime/controller.h"
#include "core/runtime/referenceable.h"

class INTERSECT_CONTROLLER : public OBJECTCONTROLLERQ<INTERSECT_CONTROLLER> {
public:
    static constexpr const char kClassName[] = "INTERSECT_CONTROLLER";
    static constexpr const char kTypeName[] = "C_INTERSECT";
    static constexpr int kMaxParts = 32767;

    struct INTER_TRIANGLE {
        std::uint32_t i[3] = {0, 0, 0};
        VECTOR3 normal{0, 0, 0};
        VECTOR3 uAxis{0, 0, 0};
        VECTOR3 vAxis{0, 0, 0};
        float uOffset = 0;
        float vOffset = 0;
        std::int16_t part = -1;
        CORE::STRING texture;

        void Build(const VECTOR3* vertices, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2,
                   int partIndex, const CORE::STRING& textureName);
        // The single-precision barycentric test of a point of the plane.
        bool Contains(const VECTOR3& p) const;
    };

    // What the segment tests read of a triangle listed in a cell, copied so
    // that a cell's triangles lie side by side.
    struct CELL_TRIANGLE {
        VECTOR3 corners[3] = {};  // the vertices
        VECTOR3 normal{0, 0, 0};
        VECTOR3 uAxis{0, 0, 0};
        VECTOR3 vAxis{0, 0, 0};
        float uOffset = 0;
        float vOffset = 0;
        std::uint32_t index = 0;  // into the triangles

        bool Contains(const VECTOR3& p) const;
    };

    struct MOVEABLEOBJECT {
        MATRIX4 parent;
        MATRIX4 inverse;
        int part;
    };

    class DATA : public REFERENCEABLE {
    public:
        ~DATA() override;
        int partCounter = 0;
        CORE::ARRAY<VECTOR3> vertices;
        CORE::ARRAY<INTER_TRIANGLE> triangles;
        int columns = 0;
        int rows = 0;
        CORE::ARRAY<CORE::ARRAY<std::uint32_t>> cells;  // [column x rows + row]
        // The cells' triangles in cell order (each cell's in its own order):
        // cell k holds cellTriangles[cellStarts[k] .. cellStarts[k + 1]).
        // Rebuilt from the cells whenever they change (PackCells).
        CORE::ARRAY<int> cellStarts;
        CORE::ARRAY<CELL_TRIANGLE> cellTriangles;
        VECTOR3 origin{0, 0, 0};
        float inverseCellWidth = 0;
        float inverseCellDepth = 0;
        CORE::ARRAY<MOVEABLEOBJECT> moveables;

        // Copies the cells' triangles into cellStarts and cellTriangles.
        void PackCells();
        CORE::ARRAY<std::uint32_t>* Cell(int column, int row) {
            return column < 0 || row < 0 || column >= columns || row >= rows ? nullptr
                                                                             : &cells[column * rows + row];
        }
    };

    INTERSECT_CONTROLLER() = default;
    // Builds the data from the tree; raises CORE::IOException for a density
    // of 0 or less, a model without extent or more than kMaxParts parts.
    INTERSECT_CONTROLLER(OBJECT& tree, float trianglesPerCell);
    INTERSECT_CONTROLLER(const INTERSECT_CONTROLLER& other) = default;

    int Process(OBJECT&) override { return data ? 1 : 0; }
    void Attach(OBJECT& owner) override;

    void Build(OBJECT& tree, float trianglesPerCell);
    void Rebuild(OBJECT& tree, float trianglesPerCell);
    void CollectParts(OBJECT& root);
    // The hit part (null for none, or when the parts were never collected
    // and the hit lies in the static triangles); the points are in the space
    // of the owner's parent.
    OBJECT* IntersectSegment(OBJECT& owner, const VECTOR3& start, const VECTOR3& end, VECTOR3& point,
                             VECTOR3& normal, CORE::STRING& texture, float probeRadius,
                             bool* found = nullptr);
    static int TriangleHeightAt(const INTER_TRIANGLE& triangle, const VECTOR3* vertices, float x, float y,
                                float& height);
    void GridCoordinates(const VECTOR3& point, float& x, float& y) const;
    void RemoveObjectTriangles(OBJECT& object);

    // The triangle of the last accepted cell hit; cleared when its data dies.
    static const INTER_TRIANGLE* LastHitTriangle;
    // Queries that needed the double-precision retry (for tests).
    static int doubleRetries;

    GCPTR<DATA> data;
    CORE::ARRAY<OBJECT*> parts;

private:
    void AddObjectTree(const MATRIX4& parent, OBJECT& object);
    void AddMesh(const MATRIX4& matrix, OBJECT& object);
    void CollectChildren(OBJECT& object);
    VECTOR3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0};
};
