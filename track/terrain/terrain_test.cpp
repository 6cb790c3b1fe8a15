/*
 * Builds chunks directly and through a manager, then compares the resulting meshes, logs and
 * positions with values worked out by hand. The direct tests share a fixture that supplies a
 * world, a wave curve and ready parameters; the streaming tests tick that world so that the
 * manager's own Start and Update run. Most expected numbers rest on the default chunk of 30 by 30
 * cells, 50 by 50 units, with a slope of 0.2.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/terrain/terrain_chunk.h"
#include "track/terrain/terrain_manager.h"

namespace {

using eng::Vector3;

struct TerrainFixture : ::testing::Test {
  eng::World world{eng::WorldConfig{.seed = 9}};
  // Params hands out a pointer to this curve, so it must outlive the Generate calls that use it.
  eng::AnimationCurve ease = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);

  // The filter and collider go on beside the chunk because Generate gives its meshes to them.
  TerrainChunk* Chunk(const std::string& name = "Chunk") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::MeshFilter>();
    go->AddComponent<eng::MeshCollider>();
    return go->AddComponent<TerrainChunk>();
  }
  // Resolution, size and slope keep their defaults, which the expected values in the tests count
  // on.
  TerrainChunkParams Params(float wave = 4.0f) {
    TerrainChunkParams p;
    p.waveHeight = wave;
    p.waveCurve = &ease;
    return p;
  }
};

TEST_F(TerrainFixture, AFirstChunkDescendsWithItsSlopeAndWaveAndHasItsGridAndSideSkirts) {
  TerrainChunk* chunk = Chunk();
  const auto end = chunk->Generate(Params(4.0f));
  const int R = 30, S = 4;
  ASSERT_EQ(end.size(), size_t(R + 1));
  EXPECT_EQ(chunk->gridVertexCount(), size_t((R + 1) * (R + 1)));
  EXPECT_EQ(chunk->gridTriangleCount(), size_t(2 * R * R));
  const eng::Mesh& mesh = *chunk->mesh();
  // Two side skirts of R edge pairs, with 2 * S + 2 vertices and 2 * (S + 1) triangles per pair:
  // 961 + 600 = 1561 vertices and 1800 + 600 = 2400 triangles.
  EXPECT_EQ(mesh.vertices.size(), size_t((R + 1) * (R + 1) + 2 * R * (2 * S + 2)));
  EXPECT_EQ(mesh.triangleCount(), size_t(2 * R * R + 2 * R * 2 * (S + 1)));
  EXPECT_TRUE(mesh.colors.empty()) << "colours only with useDebug";
  for (int c = 0; c <= R; ++c) EXPECT_EQ(mesh.vertices[size_t(c)].y, 0.0f);
  for (const Vector3& v : end) {
    // The curve reaches 1 at the last row, so the full wave height counts: -10 + 4 = -6.
    EXPECT_NEAR(v.y, -50.0f * 0.2f + 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(v.z, 50.0f);
  }
  EXPECT_FLOAT_EQ(end.back().x, 50.0f);
  // The mesh is the object's to draw and to ride on.
  EXPECT_EQ(chunk->GetComponent<eng::MeshFilter>()->sharedMesh.get(), &mesh);
  const eng::Mesh* collision = chunk->GetComponent<eng::MeshCollider>()->sharedMesh();
  ASSERT_EQ(collision, chunk->collisionMesh());
  EXPECT_EQ(collision->vertices.size(), size_t((R + 1) * (R + 1))) << "the grid without its skirts";
  EXPECT_EQ(collision->triangleCount(), size_t(2 * R * R));
  EXPECT_EQ(chunk->chunkVertices().size(), mesh.vertices.size());
  EXPECT_NEAR(chunk->chunkCenter().z, 25.0f, 1e-3f);
}

TEST_F(TerrainFixture, TheNextChunkStartsOnThePreviousLastRowWithoutASeam) {
  TerrainChunk* a = Chunk("A");
  TerrainChunk* b = Chunk("B");
  // End lines are in local space; placing B one chunk length on lets both edges be compared in
  // world space.
  b->transform().set_position(Vector3(0, 0, 50));
  const auto endA = a->Generate(Params(6.0f));
  TerrainChunkParams p = Params(2.0f);
  p.previousEndLine = &endA;
  const auto endB = b->Generate(p);
  const int R = 30;
  const auto& vb = b->mesh()->vertices;
  for (int c = 0; c <= R; ++c) {
    const Vector3 shared = a->transform().TransformPoint(endA[size_t(c)]);
    const Vector3 next = b->transform().TransformPoint(vb[size_t(c)]);
    // Exact equality on purpose: a tolerance would let a hairline gap pass.
    EXPECT_EQ(shared, next) << "column " << c;
  }
  // Blended over smoothSteps rows from the previous end heights, then on its own slope.
  const float d = endA[0].y, dz = 50.0f / R;
  // Here d is -10 + 6 = -4, and five rows of 50 / 30 at slope 0.2 descend 1.667 before B's own
  // wave is added.
  const float atSmooth = d - 5 * dz * 0.2f + ease.Evaluate(5.0f / R) * 2.0f;
  EXPECT_NEAR(vb[size_t(5 * (R + 1))].y, atSmooth, 1e-4f);
  // Row 2 of the 5 blended rows has weight 2 / 5 = 0.4 between the old end height and its own
  // target.
  const float row2Target = d - 2 * dz * 0.2f + ease.Evaluate(2.0f / R) * 2.0f;
  EXPECT_NEAR(vb[size_t(2 * (R + 1))].y, d + (row2Target - d) * 0.4f, 1e-4f);
  // The end height carries over: -4 - 10 + 2 = -12.
  EXPECT_NEAR(endB[0].y, d - 10.0f + 2.0f, 1e-4f);
}

// Being both first and last gives the chunk skirts on all four sides; a resolution of 2 keeps the
// vertex indices small enough to follow by hand.
TEST_F(TerrainFixture, SkirtsCurveOutwardsAndDropToTheBottom) {
  TerrainChunk* chunk = Chunk();
  chunk->borderSmoothSegments = 2;
  chunk->borderSmoothWidth = 3.0f;
  chunk->bottomY = -40.0f;
  chunk->smoothHeightFalloff = -6.0f;
  TerrainChunkParams p = Params(0.0f);
  p.resolution = 2;
  p.isFirstChunk = true;
  p.isLastChunk = true;
  p.useDebug = true;
  chunk->Generate(p);
  const auto& v = chunk->mesh()->vertices;
  const int grid = 9, perPair = 2 * 2 + 2, pairs = 2;
  // 9 grid vertices plus 4 sides of 2 pairs with 6 vertices each make 57.
  ASSERT_EQ(v.size(), size_t(grid + 4 * pairs * perPair));
  // The left skirt's first pair: A = (0, 0, 0), B = (0, y(row 1), dz).
  const Vector3 A = v[0];
  // Skirt vertices alternate between the A and B ends of a pair, so following A downwards means
  // steps of 2.
  const Vector3 a1 = v[grid], a2 = v[grid + 2], aBottom = v[grid + 4];
  EXPECT_NEAR(a1.x, -1.0f, 1e-5f);  // m = 1/3 of the reach
  EXPECT_NEAR(a1.y, A.y + (-6.0f - A.y) / 3.0f, 1e-5f);
  EXPECT_NEAR(a2.x, -2.0f, 1e-5f);
  EXPECT_EQ(aBottom, Vector3(-3.0f, -40.0f, 0.0f));
  // Every skirt ends at the bottom, outside the grid on its own side, coloured normColor.
  const auto& colors = chunk->mesh()->colors;
  ASSERT_EQ(colors.size(), v.size());
  int bottoms = 0;
  for (size_t k = grid; k < v.size(); ++k) {
    EXPECT_EQ(colors[k], chunk->normColor);
    if (v[k].y == -40.0f) {
      ++bottoms;
      // The outer edges lie 3 units, the skirt's width, beyond the grid's 0 and 50.
      EXPECT_TRUE(v[k].x == -3.0f || v[k].x == 53.0f || v[k].z == -3.0f || v[k].z == 53.0f) << k;
    }
  }
  // Each pair has one bottom vertex under A and one under B, 16 in all.
  EXPECT_EQ(bottoms, 4 * pairs * 2);
}

TEST_F(TerrainFixture, SlopeColoursFollowTheLandingRule) {
  // A 0.2 slope descends at about 11.3 degrees: Good below a -5 threshold, Normal below -20.
  struct Case {
    float good, bad;
    bool expectGood;
  } cases[] = {{-5.0f, 30.0f, true}, {-20.0f, 30.0f, false}};
  for (const Case& c : cases) {
    TerrainChunk* chunk = Chunk();
    TerrainChunkParams p = Params(0.0f);
    p.useDebug = true;
    p.goodSlope = c.good;
    p.badSlope = c.bad;
    chunk->Generate(p);
    // Row 15, column 15 of the 31-wide grid is the middle vertex, well away from the borders; with
    // a wave of 0 it sees only the plain slope.
    const eng::Color mid = chunk->mesh()->colors[size_t(15 * 31 + 15)];
    EXPECT_EQ(mid, c.expectGood ? chunk->goodColor : chunk->normColor) << c.good;
  }
}

TEST_F(TerrainFixture, ParametersThatCannotMakeAChunkAreRefusedClearly) {
  // NaN makes every ordered comparison false, so a check written as "refuse if <= 0" would let it
  // through. The huge length shows that the upper limit is reported by the same message as the
  // lower one.
  struct Case {
    int resolution;
    float width, length;
    const char* says;
  } cases[] = {
      {0, 50, 50, "resolution must be 1 to 256"},
      {-3, 50, 50, "resolution must be 1 to 256"},
      {100000, 50, 50, "got 100000"},
      {30, 0, 50, "width must be above 0"},
      {30, 50, std::nanf(""), "length must be above 0"},
      {30, 50, 1e9f, "length must be above 0"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so a message from an earlier case can't satisfy this one.
    eng::LogCapture logs;
    TerrainChunk* chunk = Chunk();
    TerrainChunkParams p = Params();
    p.resolution = c.resolution;
    p.width = c.width;
    p.length = c.length;
    EXPECT_TRUE(chunk->Generate(p).empty()) << c.says;
    EXPECT_EQ(chunk->mesh(), nullptr);
    EXPECT_TRUE(logs.Contains(c.says)) << c.says;
    EXPECT_TRUE(logs.Contains("no chunk built"));
  }
}

// The expected values fit a range split at 0.5: 0.25 is halfway through the lower half and gives
// half of 0.3, while 0.5 already lands on the band's upper edge, 0.7.
TEST(TerrainChunk, ExcludeRangeLerpSkipsTheBand) {
  EXPECT_FLOAT_EQ(TerrainChunk::ExcludeRangeLerp(0.5f, 0.3f, 0.7f), 0.7f);
  EXPECT_FLOAT_EQ(TerrainChunk::ExcludeRangeLerp(0.25f, 0.3f, 0.7f), 0.15f);
  EXPECT_FLOAT_EQ(TerrainChunk::ExcludeRangeLerp(0.0f, 0.3f, 0.7f), 0.0f);
  EXPECT_FLOAT_EQ(TerrainChunk::ExcludeRangeLerp(1.0f, 0.3f, 0.7f), 1.0f);
}

TEST_F(TerrainFixture, TheManagerStreamsAheadAndDropsTheOldestThroughThePool) {
  eng::GameObject* pools = eng::GameObject::Create("Pools");
  pools->AddComponent<Ovix::MoxaToolkit::Pooling::PoolsManager>()->poolsContainer = &pools->transform();
  eng::GameObject* prefab = eng::GameObject::CreateIn(world.assetScene(), "ChunkTemplate");
  prefab->AddComponent<Ovix::MoxaToolkit::Pooling::PooledObject>();
  prefab->AddComponent<eng::MeshFilter>();
  prefab->AddComponent<eng::MeshCollider>();
  prefab->AddComponent<TerrainChunk>();
  eng::GameObject* rider = eng::GameObject::Create("Rider");
  eng::GameObject* level = eng::GameObject::Create("Level");
  eng::GameObject* go = eng::GameObject::Create("Terrain", &level->transform());
  // Start reads the settings once, so the object stays inactive until they are all in place.
  go->SetActive(false);
  auto* m = go->AddComponent<TerrainManager>();
  m->chunkPrefab = prefab;
  m->player = &rider->transform();
  m->resolution = 8;
  go->SetActive(true);
  world.Tick(1 / 60.f);
  // The first run makes chunksAhead chunks: enough for a rider standing at 0.
  EXPECT_EQ(m->activeChunks().size(), 4u);
  EXPECT_EQ(m->lastChunkZ(), 200.0f);
  std::set<const void*> seen;
  float z = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const size_t before = m->activeChunks().size();
    const float lastBefore = m->lastChunkZ();
    // At 2 units a frame a 50-unit chunk takes 25 frames to cross, so one spawn a frame easily
    // keeps up.
    z += 2.0f;
    rider->transform().set_position(Vector3(25, 0, z));
    world.Tick(1 / 60.f);
    EXPECT_LE(m->lastChunkZ() - lastBefore, 50.0f) << "one chunk a frame at most";
    EXPECT_LE(m->activeChunks().size(), 6u);
    // Adding 1 to the new size, instead of subtracting the sizes, avoids wrapping below zero in
    // unsigned arithmetic.
    EXPECT_GE(m->activeChunks().size() + 1, before) << "one removal a frame at most";
    for (const auto& c : m->activeChunks()) {
      ASSERT_TRUE(c);
      // Collects the distinct chunk objects ever alive; 28 chunks are laid during the run, so a
      // small set proves reuse.
      seen.insert(c.get());
      EXPECT_EQ(&c->transform().parent()->gameObject(), level) << "a sibling of the manager";
    }
  }
  // 1200 units run: ahead of the rider by chunksAhead chunks, the oldest dropped behind.
  EXPECT_GE(m->lastChunkZ(), z + 50.0f * 4);
  const TerrainChunk* oldest = m->activeChunks().front().get();
  EXPECT_LT(oldest->transform().position().z, z);
  // At z = 1200 six chunks are alive and end at 1400, so the oldest starts at 1100, inside the
  // limits of 1050 and 1200.
  EXPECT_GT(oldest->transform().position().z, z - 50.0f * 3);
  EXPECT_LE(seen.size(), 8u) << "copies come back from the pool";
  // Consecutive live chunks meet exactly.
  for (size_t i = 1; i < m->activeChunks().size(); ++i) {
    const TerrainChunk& a = *m->activeChunks()[i - 1];
    const TerrainChunk& b = *m->activeChunks()[i];
    // Resolution 8 means 9 vertices a row, so A's last row starts at index 72 and has to match B's
    // row 0.
    for (int c = 0; c <= 8; ++c)
      EXPECT_EQ(a.transform().TransformPoint(a.chunkVertices()[size_t(8 * 9 + c)]),
                b.transform().TransformPoint(b.chunkVertices()[size_t(c)]));
  }
}

TEST_F(TerrainFixture, AManagerWithUnusableSettingsStaysEmptyAndSaysWhy) {
  eng::LogCapture logs;
  eng::GameObject* go = eng::GameObject::Create("Terrain");
  go->SetActive(false);
  auto* m = go->AddComponent<TerrainManager>();
  // chunkPrefab is unset too, but chunksAhead is tested first and so is the reason logged.
  m->chunksAhead = 0;
  go->SetActive(true);
  world.Tick(1 / 60.f);
  // The second tick shows that a refused manager neither starts streaming later nor logs again.
  world.Tick(1 / 60.f);
  EXPECT_FALSE(m->streaming());
  EXPECT_TRUE(m->activeChunks().empty());
  EXPECT_EQ(logs.CountContaining("chunksAhead must be 1 to 64"), 1);
}

}  // namespace
