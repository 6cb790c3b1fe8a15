/*
 * Builds the ground mesh by sweeping a cross-section along a Bezier trajectory. Regenerate
 * validates its input, sizes the arrays once, then walks the curves line by line; the two static
 * helpers fill those arrays through running indices that it owns. Normals come from the finished
 * triangles and colours from the normals, so that order is fixed. The new mesh reaches the filter
 * and the collider only when complete, and the old one is released last.
 */
#include "track/piste_mesh/trajectory_mesh_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "defs/core_def.h"
#include "defs/slope_class.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "track/curves/bezier.h"

using eng::Vector2;
using eng::Vector3;

void TrajectoryMeshGenerator::GenerateVertexLine(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                                                 uint32_t& vertexIdx, const Vector3& centre, const Vector3& lateral,
                                                 float v, const LineSegment& seg) {
  const float steps = static_cast<float>(seg.steps);
  for (int i = 0; i <= seg.steps; ++i) {
    // The skips come before any division: with steps = 0 a border has just this one point, which
    // its skip flag drops, so nothing is divided by zero.
    if (seg.skipLast && i == seg.steps) break;
    if (seg.skipFirst && i == 0) continue;
    const float fi = static_cast<float>(i);
    float s = fi / steps;
    if (seg.heightCurve) s = seg.heightCurve->Evaluate(s);
    // A curve may overshoot 0..1; clamping keeps the drop between heightStart and heightEnd.
    s = eng::Mathf::Clamp01(s);
    const float h = seg.heightStart + (seg.heightEnd - seg.heightStart) * s;
    // Uses the plain step, not the eased s, so the curve shapes only the height. With width 6,
    // border 4 and 2 steps, the left border gets offsets 7 and 5, and 3 is left to the piste.
    const float d = seg.startOffset + fi * (seg.endOffset - seg.startOffset) / steps;
    const float u = seg.uStart + fi * (seg.uEnd - seg.uStart) / steps;
    vertices[vertexIdx] = centre + lateral * d + eng::Vec3::down * h;
    uvs[vertexIdx] = Vector2(u, v);
    ++vertexIdx;
  }
}

void TrajectoryMeshGenerator::GenerateTrianglesLine(std::vector<uint32_t>& triangles, size_t& triangleIdx,
                                                    uint32_t firstVertex, uint32_t lineLength, int steps) {
  // The next line lies further along the piste and a + 1 further right: clockwise from above.
  for (int k = 0; k < steps; ++k) {
    const uint32_t a = firstVertex + static_cast<uint32_t>(k);
    // Written in place without growing: the caller must have sized the vector for 6 indices per
    // quad.
    uint32_t* out = triangles.data() + triangleIdx;
    // Both triangles share the diagonal from a + lineLength to a + 1. For a = 1 and lineLength = 4
    // they are 1, 5, 2 and 5, 6, 2.
    out[0] = a;
    out[1] = a + lineLength;
    out[2] = a + 1;
    out[3] = a + lineLength;
    out[4] = a + lineLength + 1;
    out[5] = a + 1;
    triangleIdx += 6;
  }
}

std::vector<eng::CombineInstance> TrajectoryMeshGenerator::Regenerate() {
  Trajectory* traj = trajectory.get();
  if (!traj) {
    eng::Debug::LogError("TrajectoryMeshGenerator on " + gameObject().name() + ": no trajectory set, no mesh built",
                         this);
    return {};
  }
  traj->GetCurveIndex(0);  // fewer than 2 joints fails here, before anything changes
  const ::CoreDef& def = *CoreDef();
  const GroundDef& g = def.groundDef;
  const int S = g.subdivisionsCount, B = g.borderSubdivisions, P = g.pisteSubdivisions;
  // S and P are divisors further down, so they must be at least 1. B may be 0, which gives a piste
  // without borders.
  if (S < 1 || P < 1 || B < 0) {
    eng::Debug::LogError("TrajectoryMeshGenerator on " + gameObject().name() +
                             ": groundDef needs subdivisionsCount >= 1, pisteSubdivisions >= 1 and "
                             "borderSubdivisions >= 0 (found " +
                             std::to_string(S) + ", " + std::to_string(P) + ", " + std::to_string(B) +
                             "); no mesh built",
                         this);
    return {};
  }

  const size_t C = static_cast<size_t>(traj->GetCurvesCount());
  // Each border adds B vertices and the piste P + 1. Two curves with S = 2, B = 1, P = 1 give 4
  // per line and 5 lines, 20 vertices.
  const size_t lineLength = 2 * static_cast<size_t>(B) + static_cast<size_t>(P) + 1;
  const size_t quadRows = C * static_cast<size_t>(S);
  const size_t lineCount = quadRows + 1;
  // 32-bit indices, and a piste triangle count that fits its field.
  if (lineCount * lineLength > UINT32_MAX || quadRows * static_cast<size_t>(P) * 2 > INT32_MAX) {
    eng::Debug::LogError("TrajectoryMeshGenerator on " + gameObject().name() + ": " + std::to_string(C) +
                             " curves with subdivisions " + std::to_string(S) + " x " + std::to_string(lineLength) +
                             " give more vertices than a mesh can index; no mesh built",
                         this);
    return {};
  }
  const uint32_t L = static_cast<uint32_t>(lineLength);
  std::vector<Vector3> vertices(lineCount * L);
  std::vector<Vector2> uvs(vertices.size());
  std::vector<uint32_t> pisteTriangles(quadRows * static_cast<size_t>(P) * 2 * 3);
  std::vector<uint32_t> borderTriangles(quadRows * static_cast<size_t>(B) * 4 * 3);

  const float W = g.pisteWidth, b = g.borderWidth, H = g.borderMaxHeight;
  // Cross-sections spread along the local X axis and do not turn with the curve. Positive offsets
  // lie to the left.
  const Vector3 lateral = eng::Vec3::left;
  const eng::Matrix4x4 toLocal = transform().worldToLocalMatrix();
  // Starting from the local origin makes V begin at the first centre's distance from it: a centre
  // at (0, 3, 4) starts at 5.
  Vector3 prevCentre(0.0f);
  float v = 0.0f;
  uint32_t vertexIdx = 0;
  size_t pisteIdx = 0, borderIdx = 0;
  std::vector<Vector3> rowCentres(lineCount);

  for (size_t i = 0; i < C; ++i) {
    const Bezier::BezierCurve curve = traj->GetCurveIndex(static_cast<int>(i));
    const bool lastCurve = i + 1 == C;
    const float h0 = traj->points[i].addHeight;
    const float h1 = lastCurve ? 0.0f : traj->points[i + 1].addHeight;
    // Later curves skip j = 0, because that line is the end of the curve before. The joint line
    // therefore keeps the earlier curve's border height.
    for (int j = i > 0 ? 1 : 0; j <= S; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(S);
      const Vector3 c = Vector3(toLocal * eng::Vector4(Bezier::CalculateCubicBezierPoint(t, curve), 1.0f));
      v += eng::Vec3::Distance(prevCentre, c);
      prevCentre = c;
      // With H = 1, S = 4 and addHeight 3 then 5 on two curves, hb runs 4, 4.5, 5, 5.5, 6 and then
      // stays 1 on the last curve.
      const float extra = lastCurve ? 0.0f : h0 + (h1 - h0) * eng::Mathf::Clamp01(t);
      const float hb = H + extra;
      const uint32_t first = vertexIdx;
      // Every line writes exactly L vertices, so first / L is the row number; the colour pass
      // relies on the same division.
      rowCentres[first / L] = c;
      // The piste segment owns the shared edge vertices: the borders skip their inner ends.
      GenerateVertexLine(vertices, uvs, vertexIdx, c, lateral, v,
                         {W / 2 + b, W / 2, B, -1.0f, 0.0f, hb, 0.0f, false, true, &g.borderCurveLeft});
      GenerateVertexLine(vertices, uvs, vertexIdx, c, lateral, v,
                         {W / 2, -W / 2, P, 0.0f, 1.0f, 0.0f, 0.0f, false, false, nullptr});
      GenerateVertexLine(vertices, uvs, vertexIdx, c, lateral, v,
                         {-W / 2, -(W / 2 + b), B, 1.0f, 0.0f, 0.0f, hb, true, false, &g.borderCurveRight});
      // The final line has no successor to join, so it adds vertices but no quads.
      if (lastCurve && j == S) continue;
      const uint32_t ub = static_cast<uint32_t>(B), up = static_cast<uint32_t>(P);
      GenerateTrianglesLine(borderTriangles, borderIdx, first, L, B);
      GenerateTrianglesLine(pisteTriangles, pisteIdx, first + ub, L, P);
      GenerateTrianglesLine(borderTriangles, borderIdx, first + ub + up, L, B);
    }
  }

  auto mesh = std::make_unique<eng::Mesh>(gameObject().name() + " piste");
  mesh->vertices = std::move(vertices);
  mesh->uv = std::move(uvs);
  mesh->set_subMeshCount(2);
  // The piste must stay submesh 0: IsOnPiste compares a triangle index with the piste count alone.
  mesh->SetTriangles(std::move(pisteTriangles), 0);
  mesh->SetTriangles(std::move(borderTriangles), 1);
  mesh->RecalculateNormals();

  // Same rule as the landing judgement, along the centre line where each cross-section lies: a
  // rider following the piste travels that way, whichever way the piece is turned or bends.
  std::vector<Vector3> rowRights(lineCount, eng::Vec3::right);
  for (size_t r = 0; r < lineCount; ++r) {
    // The direction is taken between the neighbouring rows, or from one side at either end, so at
    // a joint it averages both curves.
    const Vector3 d = rowCentres[std::min(r + 1, lineCount - 1)] - rowCentres[r > 0 ? r - 1 : 0];
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    // The right-hand vector of the horizontal direction: travel along +Z gives (1, 0, 0). Rows
    // with almost no horizontal travel keep the default, which avoids dividing by a length near
    // zero.
    if (len > 1e-5f) rowRights[r] = Vector3(d.z / len, 0.0f, -d.x / len);
  }
  mesh->colors.resize(mesh->vertices.size());
  for (size_t k = 0; k < mesh->normals.size(); ++k) {
    const float angle = GroundSlopeAngle(mesh->normals[k], rowRights[k / L]);
    switch (ClassifySlope(angle, def.player)) {
      case SlopeClass::Good:
        mesh->colors[k] = g.goodColor;
        break;
      case SlopeClass::Bad:
        mesh->colors[k] = g.badColor;
        break;
      case SlopeClass::Normal:
        mesh->colors[k] = g.normColor;
        break;
    }
  }
  mesh->MarkChanged();

  pisteTrianglesCount = static_cast<int32_t>(quadRows * static_cast<size_t>(P) * 2);
  // Assign before releasing the previous mesh, so holders never see a dead one.
  std::unique_ptr<eng::Mesh> previous = std::move(mesh_);
  mesh_ = std::move(mesh);
  // Used when there is no filter; otherwise the filter's object decides the placement.
  eng::Matrix4x4 placement = transform().localToWorldMatrix();
  if (eng::MeshFilter* filter = meshFilter.get()) {
    filter->sharedMesh = mesh_.get();
    placement = filter->transform().localToWorldMatrix();
  }
  if (eng::MeshCollider* col = collider.get()) {
    // Cleared first so the collision shape is rebuilt even for a mesh it has seen before.
    col->set_sharedMesh(nullptr);
    col->set_sharedMesh(mesh_.get());
  }
  previous.reset();
  // The entries point at the mesh this generator owns, so they are valid only until the next
  // successful Regenerate.
  return {eng::CombineInstance{mesh_.get(), 0, placement}, eng::CombineInstance{mesh_.get(), 1, placement}};
}
