/*
 * Keeps a mesh's per-submesh index lists and cached boxes in step with its vertex arrays. Vertices
 * have to be filled before SetTriangles, which checks each index against their count, and a later
 * direct write to vertices calls for RecalculateBounds. There is always at least one submesh, and
 * subBounds_ has one box for each. version_ rises whenever these methods change the triangles or
 * vertex data, and CombineMeshes rebuilds everything from other meshes.
 */
#include "engine/mesh/mesh.h"

#include <algorithm>
#include <cassert>

#include <glm/glm.hpp>

#include "engine/core/debug.h"

namespace eng {

// Shrinking drops the triangles of the last submeshes and growing adds empty ones. Counts below 1
// become 1.
void Mesh::set_subMeshCount(int n) {
  subMeshes_.resize(static_cast<size_t>(n < 1 ? 1 : n));
  subBounds_.resize(subMeshes_.size());
  ++version_;
}

// Replaces the submesh's list rather than adding to it. All checks run before anything is stored,
// so a rejected call logs an error and leaves the mesh and its version as they were.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Debug::LogError("Mesh.SetTriangles: submesh index " + std::to_string(subMesh) + " out of range for mesh " + name());
    return;
  }
  if (indices.size() % 3 != 0) {
    Debug::LogError("Mesh.SetTriangles: index count is not a multiple of 3 for mesh " + name());
    return;
  }
  for (uint32_t i : indices)
    if (i >= vertices.size()) {
      Debug::LogError("Mesh.SetTriangles: index " + std::to_string(i) + " out of bounds for mesh " + name());
      return;
    }
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  ++version_;
  // Only this submesh's box: a fused ground sets hundreds of submeshes one by one.
  RecalculateVertexBounds();
  // Reads the stored list because indices has been moved from by now.
  subBounds_[static_cast<size_t>(subMesh)] = TriangleBounds(subMeshes_[static_cast<size_t>(subMesh)]);
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // Static, so that the reference returned for a bad index stays valid after the call.
  static const std::vector<uint32_t> kEmpty;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

// Joins the lists in submesh order into a new vector; the borders between submeshes are lost.
std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  all.reserve(triangleCount() * 3);
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes_) n += s.size() / 3;
  return n;
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  uv.clear();
  colors.clear();
  subMeshes_.assign(1, {});
  subBounds_.assign(1, Bounds());
  bounds_ = Bounds();
  ++version_;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3(0));
  for (auto& s : subMeshes_)
    for (size_t t = 0; t + 2 < s.size(); t += 3) {
      const Vector3& a = vertices[s[t]];
      const Vector3& b = vertices[s[t + 1]];
      const Vector3& c = vertices[s[t + 2]];
      // Clockwise triangles (seen from the front) face +cross(b-a, c-a) in our left-handed view.
      Vector3 n = glm::cross(b - a, c - a);
      // n keeps its full length, twice the triangle's area, so larger triangles pull a shared
      // corner's normal harder: legs of 2 and 2 at a right angle add 4, legs of 1 and 1 add 1.
      normals[s[t]] += n;
      normals[s[t + 1]] += n;
      normals[s[t + 2]] += n;
    }
  for (auto& n : normals) {
    float l = glm::length(n);
    // Vertices that no triangle uses, or whose face normals cancel out, have almost no length to
    // divide by and get straight up instead.
    n = l > 1e-12f ? n / l : Vector3(0, 1, 0);
  }
  ++version_;
}

const Bounds& Mesh::subMeshBounds(int subMesh) const {
  static const Bounds kEmpty;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
  return subBounds_[static_cast<size_t>(subMesh)];
}

Bounds Mesh::TriangleBounds(const std::vector<uint32_t>& indices) const {
  if (indices.empty() || vertices.empty()) return Bounds();
  // The clamp keeps this first read in range even if vertices has shrunk since the indices were
  // set.
  Vector3 mn = vertices[std::min<size_t>(indices[0], vertices.size() - 1)], mx = mn;
  for (uint32_t i : indices) {
    if (i >= vertices.size()) continue;  // vertices shrunk by a direct write
    mn = glm::min(mn, vertices[i]);
    mx = glm::max(mx, vertices[i]);
  }
  return Bounds((mn + mx) * 0.5f, mx - mn);
}

void Mesh::RecalculateBounds() {
  RecalculateVertexBounds();
  subBounds_.resize(subMeshes_.size());
  for (size_t i = 0; i < subMeshes_.size(); ++i) subBounds_[i] = TriangleBounds(subMeshes_[i]);
}

// Covers every vertex, including those no triangle uses, so this box can be larger than all the
// submesh boxes together.
void Mesh::RecalculateVertexBounds() {
  if (vertices.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices[0], mx = vertices[0];
  for (auto& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_ = Bounds((mn + mx) * 0.5f, mx - mn);
}

// Replaces the content of this mesh with the transformed parts, either fused into one submesh or
// with one submesh per part. Parts without a mesh are skipped and get no submesh, so later submesh
// numbers can be lower than positions in parts. The parts must not include this mesh, because it
// is cleared before they are read.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool merge) {
  Clear();
  size_t nv = 0;
  for (auto& p : parts)
    if (p.mesh) nv += p.mesh->vertices.size();
  vertices.reserve(nv);
  bool anyNormals = false, anyUv = false, anyColors = false;
  for (auto& p : parts)
    if (p.mesh) {
      // One part with an attribute is enough to keep it for the result. Parts that lack it are
      // padded with defaults below, so each array that is present stays parallel to vertices.
      anyNormals |= !p.mesh->normals.empty();
      anyUv |= !p.mesh->uv.empty();
      anyColors |= !p.mesh->colors.empty();
    }
  if (anyNormals) normals.reserve(nv);
  if (anyUv) uv.reserve(nv);
  if (anyColors) colors.reserve(nv);
  std::vector<std::vector<uint32_t>> subs;
  if (merge) subs.resize(1);
  for (auto& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Shifts the part's indices past the vertices already added: after a first part of 4 vertices,
    // index 0 of the second becomes 4.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching X by
    // 2 has to halve a normal's x, not double it.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      vertices.push_back(Vector3(p.transform * Vector4(m.vertices[i], 1)));
      if (anyNormals) {
        Vector3 n = i < m.normals.size() ? glm::normalize(nm * m.normals[i]) : Vector3(0, 1, 0);
        normals.push_back(n);
      }
      if (anyUv) uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2(0));
      if (anyColors) colors.push_back(i < m.colors.size() ? m.colors[i] : Color(1, 1, 1, 1));
    }
    // All vertices of the part are copied, but only this submesh's triangles. An index out of
    // range yields an empty list, so the part then adds no faces.
    const auto& src = m.GetTriangles(p.subMeshIndex);
    std::vector<uint32_t>& dst = merge ? subs[0] : subs.emplace_back();
    dst.reserve(dst.size() + src.size());
    // A mirroring matrix turns clockwise triangles anticlockwise: swap two corners so the
    // fused faces keep facing the way they did (a mirrored section's ground stays up).
    const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
    for (size_t t = 0; t + 2 < src.size(); t += 3) {
      // A source triangle 0, 1, 2 is written as 0, 2, 1 when mirrored.
      dst.push_back(base + src[t]);
      dst.push_back(base + src[t + (mirrored ? 2 : 1)]);
      dst.push_back(base + src[t + (mirrored ? 1 : 2)]);
    }
  }
  // Reached when merge is off and no part had a mesh; the one empty submesh keeps the minimum of
  // one.
  if (subs.empty()) subs.resize(1);
  subMeshes_ = std::move(subs);
  ++version_;
  // Has to follow the assignment of subMeshes_, from which it sizes and fills the submesh boxes.
  RecalculateBounds();
}

}  // namespace eng
