// A section ground written as content: definitions and template files on disk, loaded,
// copied twice and generated, as the level builder does.
#include <fstream>

#include <gtest/gtest.h>

#include "defs/register_defs.h"
#include "engine/core/debug.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "track/curves/register_track_curves.h"
#include "track/piste_mesh/register_track_piste_mesh.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

namespace {

// The stream is a temporary, closed at the end of its statement, so the text is on disk before
// anything loads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Runs the whole content path: JSON is loaded into a template, instantiated at two places,
// generated, and then probed with a ray. The register calls come first because loading looks
// component types up by the names in the JSON.
TEST(PisteTemplate, LoadedSectionsGenerateTheirOwnGround) {
  RegisterDefs();
  eng::RegisterRenderComponents();
  eng::RegisterPhysicsComponents();
  RegisterTrackCurves();
  RegisterTrackPisteMesh();
  eng::testing::TempDir tmp;
  // With thresholds -1 and 8, a slope below -1 degrees is good and one above 8 is bad.
  Write(tmp.path() / "defs/core.json", R"({
    "type": "CoreDef",
    "player": {"perfectAngleThreshold": -1, "loseAngleThreshold": 8},
    "groundDef": {"pisteWidth": 4, "borderWidth": 2, "borderMaxHeight": 1, "subdivisionsCount": 3,
                  "borderSubdivisions": 1, "pisteSubdivisions": 2,
                  "borderCurveLeft": [[0, 0], [1, 1]], "borderCurveRight": [[0, 0], [1, 1]],
                  "transitionAngleConstraint": 10,
                  "goodColor": "#00FF00", "normColor": "#0000FF", "badColor": "#FF0000"}
  })");
  // Two joints make one curve, falling 5 over 10. That curve is also the last one, so its
  // addHeight of 0.5 has no effect on the borders.
  Write(tmp.path() / "templates/section.json", R"({
    "name": "Section",
    "components": [{"type": "CoreDefProvider", "coreDef": "defs/core"}],
    "children": [{
      "name": "Ground",
      "components": [
        {"type": "Trajectory", "points": [
          {"point": [0, 0, 0], "tangeantIn": [0, 0, -3], "tangeantOut": [0, -1, 3], "addHeight": 0.5},
          {"point": [0, -5, 10], "tangeantIn": [0, -4, 7], "tangeantOut": [0, -6, 13], "addHeight": 0}]},
        {"type": "MeshFilter"},
        {"type": "MeshCollider"},
        {"type": "TrajectoryMeshGenerator", "trajectory": "#Ground", "meshFilter": "#Ground", "collider": "#Ground"}
      ]
    }]
  })");
  // Declared after tmp and so destroyed before it: the content folder outlives the world that
  // reads from it.
  eng::World world(eng::WorldConfig{.contentDir = tmp.str()});
  eng::LogCapture log;
  eng::GameObject* tpl = eng::Resources::LoadTemplate("templates/section");
  // ASSERT leaves the test here on a failed load, before tpl is dereferenced below.
  ASSERT_NE(tpl, nullptr);

  eng::GameObject* a = eng::Instantiate(*tpl, {0, 0, 0}, eng::Quaternion(1, 0, 0, 0));
  // Placed at the end joint of the first copy, so the two grounds meet at z = 10 and do not
  // overlap.
  eng::GameObject* b = eng::Instantiate(*tpl, {0, -5, 10}, eng::Quaternion(1, 0, 0, 0));
  world.Tick(1 / 60.f);  // trajectories start and sample their first curve
  for (eng::GameObject* section : {a, b}) {
    auto* gen = section->GetComponentInChildren<TrajectoryMeshGenerator>();
    ASSERT_NE(gen, nullptr);
    // The copy's references point into the copy, not at the template.
    EXPECT_EQ(gen->trajectory.get(), section->GetComponentInChildren<Trajectory>());
    EXPECT_EQ(gen->meshFilter.get(), section->GetComponentInChildren<eng::MeshFilter>());
    EXPECT_EQ(gen->collider.get(), section->GetComponentInChildren<eng::MeshCollider>());
    const auto entries = gen->Regenerate();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(gen->mesh()->vertices.size(), 5u * 4u);  // 2B + P + 1 per line, S + 1 lines
    // 3 rows of 2 quads, 2 triangles each: 12. The borders are not counted.
    EXPECT_EQ(gen->pisteTrianglesCount, 3 * 2 * 2);
    EXPECT_EQ(gen->mesh()->colors.front(), eng::Color(0, 1, 0, 1));  // a descent: good
  }
  // Each section's collider stands where its section is.
  eng::RaycastHit hit;
  // z = 15 lies beyond the first copy, which ends at 10, so only the second can be hit.
  ASSERT_TRUE(eng::Physics::Raycast({0, 100, 15}, {0, -1, 0}, hit, 150));
  EXPECT_EQ(hit.collider->gameObject().transform().parent(), &b->transform());
  // Local z = 5 is the curve's midpoint, where y is (0 - 3 - 12 - 5) / 8 = -2.5; the section's own
  // -5 makes it -7.5.
  EXPECT_NEAR(hit.point.y, -7.5f, 0.5f);
  EXPECT_EQ(log.Count(eng::LogType::Error) + log.Count(eng::LogType::Exception), 0);
}

}  // namespace
