/*
 * Checks that a material's named values, keywords, queue and shader choice read back as set, and
 * that the reads a draw makes by index agree with the reads by name. Materials are built from
 * shader names, changed through their setters and read again. The indexed reads go through slots
 * cached inside the material, so one test alternates reads and changes, which would expose a stale
 * slot. The last test goes through MeshRenderer to pin down who owns a copied material and when it
 * dies.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture2d.h"

namespace eng {
namespace {

// Two stages: the copy first equals its source in all but instance id, then the copy is edited and
// the source read again. Storage shared between the two would show up in the second stage.
TEST(MaterialTest, ACopyIsIndependentOfItsSource) {
  auto tex = Texture2D::Solid(Color::red);
  auto other = Texture2D::Solid(Color::blue);
  Material src("Lit", "Rock");
  src.SetColor("_Color", Color(0.5f, 0.4f, 0.3f));
  src.SetFloat("_Glossiness", 0.7f);
  src.SetTexture("_MainTex", tex.get());
  src.SetTextureScale("_MainTex", {2, 3});
  src.EnableKeyword("_EMISSION");
  auto copy = Material::Copy(src);
  EXPECT_EQ(copy->name(), "Rock");
  EXPECT_EQ(copy->shaderName(), "Lit");
  EXPECT_EQ(copy->GetColor("_Color"), Color(0.5f, 0.4f, 0.3f));
  // Compared by address: the copy refers to the same texture object and does not clone it.
  EXPECT_EQ(copy->GetTexture("_MainTex"), tex.get());
  EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
  EXPECT_NE(copy->InstanceId(), src.InstanceId());

  copy->SetColor("_Color", Color::green);
  copy->SetFloat("_Glossiness", 0.1f);
  copy->SetTexture("_MainTex", other.get());
  copy->SetTextureScale("_MainTex", {1, 1});
  copy->DisableKeyword("_EMISSION");
  copy->set_shaderName("Unlit");
  EXPECT_EQ(src.GetColor("_Color"), Color(0.5f, 0.4f, 0.3f));
  EXPECT_FLOAT_EQ(src.GetFloat("_Glossiness"), 0.7f);
  EXPECT_EQ(src.GetTexture("_MainTex"), tex.get());
  EXPECT_EQ(src.GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_TRUE(src.IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(src.shaderName(), "Lit");
}

// HasProperty asks the shader, while the getters prefer a value set on the material. The two can
// therefore disagree for a name the shader does not declare.
TEST(MaterialTest, PropertiesAreThoseTheShaderDeclaresWithItsDefaults) {
  Material lit("Lit");
  EXPECT_TRUE(lit.HasProperty("_Color"));
  EXPECT_TRUE(lit.HasProperty("_EmissionColor"));
  EXPECT_FALSE(lit.HasProperty("_TintColor"));
  EXPECT_EQ(lit.GetColor("_Color"), Color::white);
  EXPECT_EQ(lit.GetColor("_EmissionColor"), Color::black);
  // Values for undeclared properties are kept but do not make the property exist.
  lit.SetColor("_TintColor", Color::red);
  EXPECT_FALSE(lit.HasProperty("_TintColor"));
  EXPECT_EQ(lit.GetColor("_TintColor"), Color::red);

  Material particles("Particles/Additive");
  EXPECT_TRUE(particles.HasProperty("_TintColor"));
  Material ground("Ground");
  for (const char* p : {"_GoodTex", "_GoodColor", "_NormAlbedo", "_BadHeight"}) EXPECT_TRUE(ground.HasProperty(p)) << p;
  Material sky("Skybox/Gradient");
  for (const char* p : {"_SkyColor1", "_SkyColor2", "_SkyColor3"}) EXPECT_TRUE(sky.HasProperty(p)) << p;
  EXPECT_TRUE(Material("Skybox/Panorama").HasProperty("_MainTex"));

  // With no shader to ask, HasProperty falls back to the values set, so the same query turns from
  // false to true once SetColor has run.
  Material unknown("Nope");
  EXPECT_EQ(unknown.shader(), nullptr);
  EXPECT_FALSE(unknown.HasProperty("_Color"));
  unknown.SetColor("_Color", Color::red);
  EXPECT_TRUE(unknown.HasProperty("_Color"));
}

// What a draw reads through the slots resolved at bind equals what the named reads give, after
// values are added, the shader changes, textures die and aliases take over.
TEST(MaterialTest, BoundReadsFollowTheNamedValuesThroughEveryChange) {
  World w;
  // Compares the indexed reads with the named ones for each property and keyword of the current
  // shader. It dereferences shader(), so pass only materials whose shader name is known.
  auto expectSame = [](const Material& m, const char* when) {
    const ShaderInfo& s = *m.shader();
    for (size_t i = 0; i < s.properties.size(); ++i) {
      const ShaderProperty& p = s.properties[i];
      if (p.type != ShaderPropertyType::Texture) {
        EXPECT_EQ(m.BoundVector(i), m.GetVector(p.name)) << when << ": " << p.name;
        continue;
      }
      // A live texture under the alias takes over the whole slot: scale and offset then come from
      // the alias too, not from the property's own name.
      std::string_view name = p.name;
      if (!p.alias.empty() && m.GetTexture(p.alias)) name = p.alias;
      Vector2 scale, offset;
      EXPECT_EQ(m.BoundTexture(i, scale, offset), m.GetTexture(name)) << when << ": " << p.name;
      EXPECT_EQ(scale, m.GetTextureScale(name)) << when << ": " << p.name;
      EXPECT_EQ(offset, m.GetTextureOffset(name)) << when << ": " << p.name;
    }
    for (size_t k = 0; k < s.keywords.size(); ++k)
      EXPECT_EQ(m.BoundKeyword(k), m.IsKeywordEnabled(s.keywords[k].first)) << when << ": " << s.keywords[k].first;
  };
  Material m("Ground");
  // This first comparison resolves the slots while nothing is set. The values added next must make
  // the material resolve them again, or the indexed reads would still give defaults.
  expectSame(m, "shader defaults");
  m.SetColor("_GoodColor", Color::red);
  auto tex = std::make_unique<Texture2D>(2, 2);
  auto albedo = std::make_unique<Texture2D>(2, 2);
  m.SetTexture("_GoodTex", tex.get());
  m.SetTextureScale("_GoodTex", Vector2(2.0f, 3.0f));
  expectSame(m, "values set after a first bind");
  m.SetTexture("_GoodAlbedo", albedo.get());
  m.SetTextureOffset("_GoodAlbedo", Vector2(0.5f, 0.25f));
  m.EnableKeyword("_EMISSION");
  expectSame(m, "an alias texture set");
  // The texture dies without any call to a setter of the material, so no change is recorded there.
  // The indexed read has to notice the dead reference itself and go back to the property's own
  // texture, with scale (2, 3).
  albedo.reset();
  expectSame(m, "the alias texture destroyed");
  // The name already has a value, so its slot stays valid and only the content changes.
  m.SetColor("_GoodColor", Color::blue);
  expectSame(m, "a value changed in place");
  // Under another shader the same index means another property, so slots kept from before would
  // read the wrong values.
  m.set_shaderName("Lit");
  m.SetColor("_Color", Color::green);
  m.DisableKeyword("_EMISSION");
  expectSame(m, "another shader");
}

// The stored -1 means "not set": 3100 overrides the shader's queue, and writing -1 brings the
// shader's own queue back.
TEST(MaterialTest, QueueFollowsTheShaderUnlessSet) {
  EXPECT_EQ(Material("Lit").renderQueue(), kGeometryQueue);
  EXPECT_EQ(Material("Particles/Alpha").renderQueue(), kTransparentQueue);
  Material m("Lit");
  m.set_renderQueue(3100);
  EXPECT_EQ(m.renderQueue(), 3100);
  m.set_renderQueue(-1);
  EXPECT_EQ(m.renderQueue(), kGeometryQueue);
}

TEST(MaterialTest, RendererMaterialIsAnOwnCopyMadeOnce) {
  World world;
  Material shared("Lit", "Shared");
  shared.set_color(Color::red);
  GameObject* a = GameObject::Create("A");
  auto* ra = a->AddComponent<MeshRenderer>();
  ra->sharedMaterials = {&shared};
  GameObject* b = GameObject::Create("B");
  auto* rb = b->AddComponent<MeshRenderer>();
  rb->sharedMaterials = {&shared};

  // The first material() call makes the copy and puts it in the renderer's slot, which is why
  // sharedMaterial() returns it afterwards. The other renderer still points at the shared one.
  Material* own = ra->material();
  EXPECT_NE(own, &shared);
  EXPECT_EQ(ra->material(), own);
  EXPECT_EQ(ra->sharedMaterial(), own);
  EXPECT_EQ(own->GetColor("_Color"), Color::red);
  own->set_color(Color::blue);
  EXPECT_EQ(shared.color(), Color::red);
  EXPECT_EQ(rb->sharedMaterial(), &shared);
  EXPECT_TRUE(ra->HasInstanceMaterial(0));
  EXPECT_FALSE(rb->HasInstanceMaterial(0));
  // Destroying the renderer takes its copy with it.
  ObjectRef<Material> ref(own);
  // From here own dangles; only the ObjectRef, taken while the copy was alive, may still be
  // tested.
  world.DestroyImmediate(a);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace eng
