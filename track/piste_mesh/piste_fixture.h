#pragma once
// Test scene for the piste generator: a section root carrying the definitions, and a ground
// object with a trajectory, a mesh filter, a mesh collider and the generator wired together.
#include <memory>
#include <vector>

#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "track/curves/trajectory.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

namespace piste_testing {

inline const eng::Color kGood{0, 1, 0, 1}, kNorm{0, 0, 1, 1}, kBad{1, 0, 0, 1};

// A straight curve with its handles at thirds: the parameter runs at constant speed.
inline std::vector<TrajectoryPoint> StraightLine(std::vector<eng::Vector3> joints, std::vector<float> addHeight = {}) {
  std::vector<TrajectoryPoint> out(joints.size());
  for (size_t k = 0; k < joints.size(); ++k) {
    // Past the ends the handles continue the line.
    const eng::Vector3 p = joints[k];
    const eng::Vector3 next = k + 1 < joints.size() ? joints[k + 1] : (k > 0 ? 2.0f * p - joints[k - 1] : p);
    const eng::Vector3 prev = k > 0 ? joints[k - 1] : 2.0f * p - next;
    out[k].point = joints[k];
    out[k].tangeantIn = joints[k] + (prev - joints[k]) / 3.0f;
    out[k].tangeantOut = joints[k] + (next - joints[k]) / 3.0f;
    out[k].addHeight = k < addHeight.size() ? addHeight[k] : 0.0f;
  }
  return out;
}

struct PisteScene {
  PisteScene() {
    GroundDef& g = def->groundDef;
    g.pisteWidth = 4;
    g.borderWidth = 2;
    g.borderMaxHeight = 1;
    g.subdivisionsCount = 2;
    g.borderSubdivisions = 1;
    g.pisteSubdivisions = 1;
    g.borderCurveLeft = eng::AnimationCurve::Linear(0, 0, 1, 1);
    g.borderCurveRight = eng::AnimationCurve::Linear(0, 0, 1, 1);
    g.goodColor = kGood;
    g.normColor = kNorm;
    g.badColor = kBad;
    section = eng::GameObject::Create("Section");
    section->AddComponent<CoreDefProvider>()->coreDef = def.get();
    ground = eng::GameObject::Create("Ground", &section->transform());
    trajectory = ground->AddComponent<Trajectory>();
    filter = ground->AddComponent<eng::MeshFilter>();
    collider = ground->AddComponent<eng::MeshCollider>();
    generator = ground->AddComponent<TrajectoryMeshGenerator>();
    generator->trajectory = trajectory;
    generator->meshFilter = filter;
    generator->collider = collider;
  }
  GroundDef& groundDef() { return def->groundDef; }

  eng::World world;
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
  eng::GameObject* section = nullptr;
  eng::GameObject* ground = nullptr;
  Trajectory* trajectory = nullptr;
  eng::MeshFilter* filter = nullptr;
  eng::MeshCollider* collider = nullptr;
  TrajectoryMeshGenerator* generator = nullptr;
};

}  // namespace piste_testing
