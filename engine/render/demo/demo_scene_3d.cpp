/*
 * Builds the whole demo scene in one call, in an order that later steps rely on. The lighting
 * comes first and shares its fog colour with the sky, then one DemoSlope supplies the mesh and,
 * through Centre and Tangent, the positions of the ball, fountain, coins, chevrons, trees and
 * rocks. The ball has to exist before the effects follower and the camera, since both take its
 * transform as target. The local Builder adds materials to RenderAssets and hangs objects under
 * the root.
 */
#include "engine/render/demo/demo_scene_3d.h"

#include <random>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/demo/demo_behaviours.h"
#include "engine/render/demo/demo_slope.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"

namespace eng {

namespace {

struct Builder {
  World& world;
  RenderAssets& assets;
  Transform* root;

  // The colour argument takes effect only when the shader has a _Color property; other tints are
  // set by the caller on the returned material.
  Material* NewMaterial(const char* shader, const char* name, const Color& color = Color::white) {
    auto* m = assets.Add(std::make_unique<Material>(shader, name));
    if (m->HasProperty("_Color")) m->set_color(color);
    return m;
  }

  // Materials are attached in list order, which has to match the mesh's submesh order. The
  // position is applied after parenting, so callers pass it with the parent's own position
  // included, as the tree parts do.
  GameObject* Place(const char* name, Mesh* mesh, std::vector<Material*> materials, const Vector3& pos,
                    Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : root);
    go->transform().set_position(pos);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    for (Material* m : materials) r->sharedMaterials.emplace_back(m);
    return go;
  }
};

void SetUpLighting(World& world, Builder& b) {
  RenderSettings& rs = RenderSettings::Of(world);
  rs.fog = true;
  rs.fogColor = Color(0.78f, 0.86f, 0.95f);
  rs.fogStartDistance = 40.0f;
  rs.fogEndDistance = 220.0f;
  rs.ambientMode = AmbientMode::Trilight;
  rs.ambientSkyColor = Color(0.5f, 0.56f, 0.68f);
  rs.ambientEquatorColor = Color(0.42f, 0.44f, 0.5f);
  rs.ambientGroundColor = Color(0.3f, 0.28f, 0.3f);

  Material* sky = b.NewMaterial("Skybox/Gradient", "DemoSky");
  sky->SetColor("_SkyColor1", Color(0.2f, 0.42f, 0.85f));
  sky->SetColor("_SkyColor2", rs.fogColor);  // the horizon melts into the fog
  sky->SetColor("_SkyColor3", Color(0.55f, 0.6f, 0.7f));
  sky->SetFloat("_SkyExponent1", 0.6f);
  rs.skybox = sky;

  GameObject* sun = GameObject::Create("Sun", b.root);
  sun->transform().set_rotation(Quat::Euler(50.0f, -30.0f, 0.0f));
  auto* light = sun->AddComponent<Light>();
  light->color = Color(1.0f, 0.96f, 0.88f);
  light->intensity = 0.55f;
  rs.sun = light;
}

}  // namespace

void BuildDemoScene3D(World& world) {
  GameObject* rootGo = GameObject::Create("Demo3D");
  Builder b{world, world.Service<RenderAssets>(), &rootGo->transform()};
  SetUpLighting(world, b);

  // The slope: piste in the Ground shader (its vertex colours pick the good / normal / bad
  // texture set), borders in the lit shader with vertex colours.
  demo::DemoSlope slope;
  Mesh* slopeMesh = b.assets.Add(slope.BuildMesh());
  Texture2D* snowTex = b.assets.Add(Texture2D::Checker(64, 8, Color(1, 1, 1), Color(0.9f, 0.92f, 0.96f)));
  Material* piste = b.NewMaterial("Ground", "DemoPiste");
  piste->SetColor("_GoodColor", Color(0.84f, 0.92f, 1.0f));
  piste->SetColor("_NormColor", Color(0.96f, 0.97f, 1.0f));
  piste->SetColor("_BadColor", Color(1.0f, 0.55f, 0.5f));
  // All three classes share one texture and so differ only by colour. The mesh's u runs from 0 to
  // 1 across the piste and its v is z / 8, so a scale of 2 by 1 repeats the texture every 5 units
  // across and every 8 along.
  for (const char* tex : {"_GoodTex", "_NormTex", "_BadTex"}) {
    piste->SetTexture(tex, snowTex);
    piste->SetTextureScale(tex, {2.0f, 1.0f});
  }
  Material* borders = b.NewMaterial("Lit", "DemoBorders");
  // BuildMesh puts the piste in submesh 0 and the borders in submesh 1, hence this order. The
  // vertices already hold scene positions, so the object stays at the origin.
  b.Place("Slope", slopeMesh, {piste, borders}, Vector3(0.0f));

  // The ball, with its trail and snow spray.
  Mesh* ballMesh = b.assets.Add(MeshKit::Sphere(0.5f, 24, 16));
  Material* ballMat = b.NewMaterial("Lit", "DemoBall", Color(1.0f, 0.45f, 0.1f));
  ballMat->SetColor("_ColorAdd", Color(0.08f, 0.03f, 0.0f, 0.0f));
  // The 5 and 0.5 repeat DemoRoller's default z and radius, and the sphere above uses the same
  // 0.5. Change them together, or the ball sinks into the slope or hovers over it.
  GameObject* ball = b.Place("Ball", ballMesh, {ballMat}, slope.Centre(5.0f) + Vector3(0, 0.5f, 0));
  // PHYSICS: add the Rigidbody and SphereCollider here (and a MeshCollider on "Slope").
  auto* roller = ball->AddComponent<demo::DemoRoller>();
  roller->slope = slope;

  // The trail and spray hang on an unrotated child of the root that follows the ball, so the
  // ball's spin does not twist them.
  GameObject* follower = GameObject::Create("BallFx", b.root);
  auto* trail = follower->AddComponent<TrailRenderer>();
  trail->time = 0.8f;
  trail->startWidth = 0.45f;
  trail->endWidth = 0.0f;
  trail->startColor = Color(1.0f, 0.8f, 0.4f, 0.9f);
  trail->endColor = Color(1.0f, 0.3f, 0.1f, 0.0f);
  trail->minVertexDistance = 0.3f;
  auto* spray = follower->AddComponent<ParticleSystem>();
  // Particles keep their place in the world once emitted, so the spray stays behind instead of
  // moving along with the follower.
  spray->simulationSpace = ParticleSystemSimulationSpace::World;
  spray->rateOverTime = 60.0f;
  spray->startLifetime = ParticleRange(0.4f, 0.9f);
  spray->startSpeed = ParticleRange(1.0f, 3.0f);
  spray->startSize = ParticleRange(0.15f, 0.4f);
  spray->startColor = Color(1, 1, 1, 0.7f);
  spray->gravityModifier = 0.4f;
  spray->shapeAngle = 40.0f;
  spray->shapeRadius = 0.3f;
  spray->colorOverLifetime = true;
  spray->endSize = 1.8f;
  Material* sprayMat = b.NewMaterial("Particles/Alpha", "DemoSpray");
  sprayMat->set_mainTexture(b.assets.Add(Texture2D::SoftDot(32)));
  spray->material = sprayMat;
  follower->AddComponent<demo::DemoFxFollower>()->target = &ball->transform();

  // A spark fountain beside the piste: additive bursts.
  GameObject* fountain = GameObject::Create("Fountain", b.root);
  // A turn of -90 degrees about x points local +Z straight up. Nine units off the centre line lies
  // on the border, which spans 5 to 10.
  fountain->transform().SetPositionAndRotation(slope.Centre(60.0f) + Vector3(9.0f, 0.0f, 0.0f),
                                               Quat::Euler(-90.0f, 0.0f, 0.0f));
  auto* sparks = fountain->AddComponent<ParticleSystem>();
  sparks->duration = 1.5f;
  sparks->rateOverTime = 30.0f;
  sparks->bursts = {{0.0f, 40, 1, 0.0f}};
  sparks->startLifetime = ParticleRange(1.0f, 2.0f);
  sparks->startSpeed = ParticleRange(6.0f, 10.0f);
  sparks->startSize = ParticleRange(0.2f, 0.5f);
  sparks->startColor = Color(1.0f, 0.7f, 0.25f, 1.0f);
  sparks->gravityModifier = 1.0f;
  sparks->shapeAngle = 15.0f;
  sparks->shapeRadius = 0.2f;
  sparks->simulationSpace = ParticleSystemSimulationSpace::World;
  sparks->colorOverLifetime = true;

  // Pick-ups and decor, seeded so the demo looks the same every run.
  std::mt19937 rng(7);
  // Coins, trees and rocks draw from this one generator in turn, so an added or removed draw
  // changes everything placed after it.
  std::uniform_real_distribution<float> u01(0.0f, 1.0f);
  Mesh* coin = b.assets.Add(MeshKit::Torus(0.45f, 0.12f, 20, 8));
  Mesh* chevron = b.assets.Add(MeshKit::Chevron(2.2f, 1.6f, 0.08f));
  Material* gold = b.NewMaterial("Lit", "DemoCoin", Color(1.0f, 0.8f, 0.2f));
  gold->SetColor("_EmissionColor", Color(0.35f, 0.22f, 0.0f));
  gold->EnableKeyword("_EMISSION");
  Material* boost = b.NewMaterial("Unlit", "DemoBoost", Color(0.2f, 0.9f, 1.0f));
  // With a length of 420 this gives 16 coins, from z = 30 to z = 390. Each chevron sits 12 further
  // on, so the last one, at 402, is still on the slope.
  for (float z = 30.0f; z < slope.length - 20.0f; z += 24.0f) {
    Vector3 t = slope.Tangent(z);
    Vector3 side = Vec3::Normalized(Vec3::Cross(Vector3(0, 1, 0), t));
    GameObject* c =
        b.Place("Coin", coin, {gold}, slope.Centre(z) + side * (u01(rng) * 6.0f - 3.0f) + Vector3(0, 1.2f, 0));
    c->transform().set_rotation(Quat::Euler(90.0f, 0, 0));
    // DemoSpinner turns its object about its own up axis, which on the tilted coin lies level. The
    // upright pivot carries the spin instead, and reparenting with true keeps the coin's world
    // pose.
    GameObject* spinPivot = GameObject::Create("CoinPivot", b.root);
    spinPivot->transform().set_position(c->transform().position());
    c->transform().SetParent(&spinPivot->transform(), true);
    spinPivot->AddComponent<demo::DemoSpinner>();
    GameObject* arrow = b.Place("Boost", chevron, {boost}, slope.Centre(z + 12.0f) + Vector3(0, 0.06f, 0));
    arrow->transform().set_rotation(Quat::LookRotation(slope.Tangent(z + 12.0f)));
  }
  Mesh* trunk = b.assets.Add(MeshKit::Cylinder(0.25f, 1.6f, 8, Color(0.45f, 0.3f, 0.2f)));
  Mesh* crown = b.assets.Add(MeshKit::Cone(1.6f, 4.5f, 10, Color(0.15f, 0.45f, 0.25f)));
  Material* vcol = b.NewMaterial("Lit", "DemoVertexColour");
  Material* stone = b.NewMaterial("Lit", "DemoRock", Color(0.55f, 0.55f, 0.6f));
  for (float z = 0.0f; z < slope.length; z += 9.0f)
    for (float dir : {-1.0f, 1.0f}) {
      Vector3 t = slope.Tangent(z);
      Vector3 side = Vec3::Normalized(Vec3::Cross(Vector3(0, 1, 0), t));
      // With the default sizes this is 11 to 25 units from the centre line, which puts the base
      // beyond the border's outer edge at 10.
      float off = slope.pisteWidth * 0.5f + slope.borderWidth + 1.0f + u01(rng) * 14.0f;
      Vector3 base = slope.Centre(z) + side * (dir * off) - Vector3(0, slope.borderDrop + 0.5f, 0);
      if (u01(rng) < 0.7f) {
        GameObject* tree = GameObject::Create("Tree", b.root);
        tree->transform().set_position(base);
        float s = 0.7f + u01(rng) * 0.8f;
        tree->transform().set_localScale(Vector3(s));
        // The parts take their size from the tree's scale, but their positions are given in world
        // units and must be scaled by hand: at s = 0.7 the trunk goes 0.56 above the base.
        b.Place("Trunk", trunk, {vcol}, base + Vector3(0, 0.8f * s, 0), &tree->transform());
        b.Place("Crown", crown, {vcol}, base + Vector3(0, 3.6f * s, 0), &tree->transform());
      } else {
        Mesh* rock = b.assets.Add(MeshKit::RoundedRock(0.8f + u01(rng) * 1.2f, static_cast<uint32_t>(rng()), 0.3f, 2));
        GameObject* r = b.Place("Rock", rock, {stone}, base + Vector3(0, 0.3f, 0));
        r->transform().set_rotation(Quat::Euler(0, u01(rng) * 360.0f, 0));
      }
    }
  // A wide snowfield far below fills the view where the slope ends.
  Mesh* field = b.assets.Add(MeshKit::Plane(900.0f, 900.0f, 4, 4));
  b.Place("Snowfield", field, {b.NewMaterial("Lit", "DemoSnowfield", Color(0.85f, 0.88f, 0.95f))},
          Vector3(0, slope.Centre(slope.length).y - 25.0f, slope.length * 0.5f));

  GameObject* camGo = GameObject::Create("Main Camera", b.root);
  camGo->set_tag("MainCamera");
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 60.0f;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 400.0f;
  cam->clearFlags = CameraClearFlags::Skybox;
  // No position is set here, because DemoFollowCamera jumps to its goal on its first LateUpdate
  // with a target.
  auto* follow = camGo->AddComponent<demo::DemoFollowCamera>();
  follow->target = &ball->transform();
}

}  // namespace eng
