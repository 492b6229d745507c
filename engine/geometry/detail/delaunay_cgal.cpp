// The one translation unit that sees CGAL: it is slow to compile and needs -frounding-math.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include "engine/geometry/delaunay.h"

namespace engine {
namespace {

// The site a vertex stands for; -1 until the first insertion names it.
struct SiteIndex {
    int value = -1;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<SiteIndex, Kernel>;
using DataStructure =
    CGAL::Triangulation_data_structure_2<VertexBase, CGAL::Triangulation_face_base_2<Kernel>>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, DataStructure>;

}  // namespace

std::vector<TriangleIndices> DelaunayTriangles(std::span<const Vector2> sites) {
    std::vector<TriangleIndices> out;
    if (sites.size() < 3) return out;
    Delaunay dt;
    Delaunay::Face_handle hint;
    for (size_t i = 0; i < sites.size(); ++i) {
        Delaunay::Vertex_handle v = dt.insert(Kernel::Point_2(sites[i].x, sites[i].y), hint);
        // Inserting a point already there returns its vertex, which keeps the first index.
        if (v->info().value < 0) v->info().value = static_cast<int>(i);
        hint = v->face();
    }
    if (dt.dimension() < 2) return out;
    out.reserve(static_cast<size_t>(dt.number_of_faces()));
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
        out.push_back(
            {f->vertex(0)->info().value, f->vertex(1)->info().value, f->vertex(2)->info().value});
    }
    return out;
}

}  // namespace engine
