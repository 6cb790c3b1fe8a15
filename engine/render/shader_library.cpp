/*
 * Holds the GLSL text and draw state of the built-in shaders and looks them up by name.
 * MakeShaders joins the source pieces into one ShaderInfo per shader; All builds that table on its
 * first call and keeps it, and Find searches it. The bodies carry no #version line, so
 * VersionPrefix must go in front before they are compiled. Property and keyword tables are tied to
 * the GLSL uniforms by spelling alone: a name changed on one side must change on the other, and
 * the C++ compiler will not notice a mismatch.
 */
#include "engine/render/shader_library.h"

namespace eng {

namespace {

// Vertex stage shared by every mesh, particle and trail shader. Attribute slots are fixed so one
// vertex layout serves all programs; absent arrays read constant attributes (white, up).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
out vec3 v_WorldPos;
out vec3 v_Light;
out vec2 v_UV;
out vec4 v_Color;
// Diffuse light per vertex: the models are low-poly and flat-shaded, so a vertex's light is its
// face's, and a software rasteriser saves the per-pixel work.
vec3 AmbientLight(vec3 n) {
  return n.y >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, n.y) : mix(u_AmbientEquator, u_AmbientGround, -n.y);
}
void main() {
  vec4 wp = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = wp.xyz;
  vec3 n = normalize(u_NormalMatrix * a_Normal);
  v_Light = AmbientLight(n) + u_LightColor * max(dot(n, -u_LightDir), 0.0);
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_ViewProj * wp;
}
)";

// Lighting and fog of the scene. Fog distance is taken per fragment: interpolating a per-vertex
// fog factor goes wrong on the long triangles of a piste.
const char* kFragmentCommon = R"(
in vec3 v_WorldPos;
in vec3 v_Light;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
uniform vec3 u_CameraPos;
uniform vec3 u_FogColor;
uniform vec3 u_FogParams;
vec3 ApplyLight(vec3 albedo) { return albedo * v_Light; }
float FogFactor() {
  if (u_FogParams.z < 0.5) return 1.0;
  float d = distance(v_WorldPos, u_CameraPos);
  return clamp((u_FogParams.y - d) / max(u_FogParams.y - u_FogParams.x, 0.0001), 0.0, 1.0);
}
vec3 ApplyFog(vec3 c) { return mix(u_FogColor, c, FogFactor()); }
vec2 TexUV(vec4 st) { return v_UV * st.xy + st.zw; }
)";

// Appended to kFragmentCommon, which declares the inputs and helpers used here. _ColorAdd and
// emission join after lighting, so shade does not dim them, but before fog, so distance does. With
// albedo 0.5, light 0.8 and _ColorAdd 0.1 a channel is 0.5 * 0.8 + 0.1 = 0.5 before fog. Alpha
// comes from the albedo alone.
const char* kLitFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ColorAdd;
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionMap_ST;
uniform float _MainTex_On;
uniform float _EmissionMap_On;
uniform float u_Emission;
void main() {
  vec4 albedo = _Color * v_Color;
  if (_MainTex_On > 0.5) albedo *= texture(_MainTex, TexUV(_MainTex_ST));
  vec3 c = ApplyLight(albedo.rgb) + _ColorAdd.rgb;
  if (u_Emission > 0.5) {
    vec3 e = _EmissionColor.rgb;
    if (_EmissionMap_On > 0.5) e *= texture(_EmissionMap, TexUV(_EmissionMap_ST)).rgb;
    c += e;
  }
  o_Color = vec4(ApplyFog(c), albedo.a);
}
)";

// Leaves v_Light unread, though the shared vertex stage still computes it. _ColorAdd goes in
// before the fog and touches only rgb, so added colour does not change the transparency.
const char* kUnlitFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _ColorAdd;
uniform float _MainTex_On;
void main() {
  vec4 c = _Color * v_Color;
  if (_MainTex_On > 0.5) c *= texture(_MainTex, TexUV(_MainTex_ST));
  o_Color = vec4(ApplyFog(c.rgb + _ColorAdd.rgb), c.a);
}
)";

// Three texture sets weighted by the vertex colour's r, g and b (good, normal, bad slope).
const char* kGroundFragment = R"(
uniform vec4 _Color;
uniform sampler2D _GoodTex;
uniform vec4 _GoodTex_ST;
uniform vec4 _GoodColor;
uniform sampler2D _NormTex;
uniform vec4 _NormTex_ST;
uniform vec4 _NormColor;
uniform sampler2D _BadTex;
uniform vec4 _BadTex_ST;
uniform vec4 _BadColor;
uniform vec4 _ColorAdd;
uniform vec4 _EmissionColor;
uniform float _GoodTex_On;
uniform float _NormTex_On;
uniform float _BadTex_On;
uniform float u_Emission;
void main() {
  vec3 w = max(v_Color.rgb, vec3(0.0));
  float s = w.r + w.g + w.b;
  w = s > 0.0001 ? w / s : vec3(0.0, 1.0, 0.0);
  // A set whose weight is nil here costs no fetch. The gradients are taken before the branches,
  // where every pixel of a quad still runs, so the mip level stays defined inside them.
  vec4 good = _GoodColor, norm = _NormColor, bad = _BadColor;
  vec2 dx = dFdx(v_UV), dy = dFdy(v_UV);
  if (_GoodTex_On > 0.5 && w.r > 0.001)
    good *= textureGrad(_GoodTex, TexUV(_GoodTex_ST), dx * _GoodTex_ST.xy, dy * _GoodTex_ST.xy);
  if (_NormTex_On > 0.5 && w.g > 0.001)
    norm *= textureGrad(_NormTex, TexUV(_NormTex_ST), dx * _NormTex_ST.xy, dy * _NormTex_ST.xy);
  if (_BadTex_On > 0.5 && w.b > 0.001)
    bad *= textureGrad(_BadTex, TexUV(_BadTex_ST), dx * _BadTex_ST.xy, dy * _BadTex_ST.xy);
  vec4 albedo = (good * w.r + norm * w.g + bad * w.b) * _Color;
  vec3 c = ApplyLight(albedo.rgb) + _ColorAdd.rgb + u_Emission * _EmissionColor.rgb;
  o_Color = vec4(ApplyFog(c), albedo.a);
}
)";

// Additive blending sums the output with what is behind it, so fog must fade it to black: mixing
// in the fog colour would brighten distant particles. That branch also multiplies alpha in here.
// Colour 0.8 with alpha 0.5 and fog factor 0.25 gives 0.8 * 0.5 * 0.25 = 0.1.
const char* kParticlesFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _TintColor;
uniform float _MainTex_On;
void main() {
  vec4 c = _TintColor * v_Color;
  if (_MainTex_On > 0.5) c *= texture(_MainTex, TexUV(_MainTex_ST));
#ifdef PARTICLES_ADDITIVE
  o_Color = vec4(c.rgb * c.a * FogFactor(), 1.0);
#else
  o_Color = vec4(ApplyFog(c.rgb), c.a);
#endif
}
)";

// Full-screen triangle from gl_VertexID; the direction comes from the inverse of the camera's
// rotation-only view-projection, so the sky never moves with the camera's position.
const char* kSkyVertex = R"(
uniform mat4 u_InvViewProj;
out vec3 v_Dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 w = u_InvViewProj * vec4(p, 1.0, 1.0);
  v_Dir = w.xyz / w.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// _SkyColor1 at the zenith, _SkyColor2 at the horizon, _SkyColor3 at the nadir.
const char* kSkyGradientFragment = R"(
in vec3 v_Dir;
layout(location = 0) out vec4 o_Color;
uniform vec4 _SkyColor1;
uniform vec4 _SkyColor2;
uniform vec4 _SkyColor3;
uniform float _SkyExponent1;
uniform float _SkyExponent2;
void main() {
  float y = normalize(v_Dir).y;
  vec3 c = y >= 0.0 ? mix(_SkyColor2.rgb, _SkyColor1.rgb, pow(y, _SkyExponent1))
                    : mix(_SkyColor2.rgb, _SkyColor3.rgb, pow(-y, _SkyExponent2));
  o_Color = vec4(c, 1.0);
}
)";

// Equirectangular panorama: u follows the yaw (+Z at the centre), v the elevation.
const char* kSkyPanoramaFragment = R"(
in vec3 v_Dir;
layout(location = 0) out vec4 o_Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Tint;
uniform float _Exposure;
uniform float _Rotation;
void main() {
  vec3 d = normalize(v_Dir);
  float r = radians(_Rotation);
  d = vec3(d.x * cos(r) - d.z * sin(r), d.y, d.x * sin(r) + d.z * cos(r));
  vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5);
  o_Color = vec4(texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw).rgb * _Tint.rgb * _Exposure, 1.0);
}
)";

// Canvas geometry in pixels (u_ViewProj is an orthographic pixel projection).
const char* kUIVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_ViewProj * vec4(a_Position.xy, 0.0, 1.0);
}
)";

// Stands alone without kFragmentCommon, so no light or fog reaches the canvas. The texture is
// sampled with no _On test, so a quad of plain colour needs a white texel to come out in its
// vertex colour.
const char* kUIFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
uniform sampler2D _MainTex;
void main() { o_Color = texture(_MainTex, v_UV) * v_Color; }
)";

// Reads none of the vertex outputs, so it links with kMeshVertex, and its magenta does not depend
// on light, fog or material.
const char* kErrorFragment = R"(
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Initialisation goes by position: the values follow the field order of ShaderProperty, so
// reordering that struct breaks these three helpers.
ShaderProperty Col(std::string n, Vector4 v) { return {std::move(n), ShaderPropertyType::Color, v, {}, {}}; }
ShaderProperty Flt(std::string n, float v) {
  return {std::move(n), ShaderPropertyType::Float, Vector4(v, 0, 0, 0), {}, {}};
}
ShaderProperty Tex(std::string n, std::string def, std::string alias = {}) {
  return {std::move(n), ShaderPropertyType::Texture, Vector4(0.0f), std::move(def), std::move(alias)};
}

const Vector4 kWhite(1, 1, 1, 1);
// Default of _EmissionColor, so enabling _EMISSION before a colour is set adds no light.
const Vector4 kBlack(0, 0, 0, 1);
// Default of _ColorAdd: adding zero leaves the shaded colour as it was.
const Vector4 kClear(0, 0, 0, 0);

// push_back copies, so a shader already in the list can serve as the base of a variant, which then
// changes only the fields that differ.
std::vector<ShaderInfo> MakeShaders() {
  // Goes ahead of each body that calls its helpers, since GLSL needs functions declared before
  // use. Being a std::string, it also lets + join the char pointers.
  const std::string meshFs = kFragmentCommon;
  std::vector<ShaderInfo> s;

  ShaderInfo lit;
  lit.name = "Lit";
  lit.properties = {Col("_Color", kWhite),         Tex("_MainTex", "white"),     Col("_ColorAdd", kClear),
                    Col("_EmissionColor", kBlack), Tex("_EmissionMap", "white"), Tex("_DetailNormalMap", "gray")};
  // With the keyword off the uniform is below the 0.5 test and the fragment skips the emission
  // block, texture fetch included, whatever _EmissionColor holds.
  lit.keywords = {{"_EMISSION", "u_Emission"}};
  lit.vertexSource = kMeshVertex;
  lit.fragmentSource = meshFs + kLitFragment;
  s.push_back(lit);

  ShaderInfo unlit;
  unlit.name = "Unlit";
  unlit.properties = {Col("_Color", kWhite), Tex("_MainTex", "white"), Col("_ColorAdd", kClear)};
  unlit.vertexSource = kMeshVertex;
  unlit.fragmentSource = meshFs + kUnlitFragment;
  s.push_back(unlit);

  ShaderInfo unlitT = unlit;
  unlitT.name = "Unlit/Transparent";
  unlitT.renderQueue = kTransparentQueue;
  unlitT.blend = BlendMode::Alpha;
  // A transparent surface that wrote depth would hide whatever is drawn later behind it instead of
  // blending with it.
  unlitT.depthWrite = false;
  s.push_back(unlitT);

  ShaderInfo ground;
  ground.name = "Ground";
  ground.properties = {Col("_Color", kWhite), Col("_ColorAdd", kClear), Col("_EmissionColor", kBlack)};
  // The prefixes must match the uniforms of kGroundFragment. Each pass declares six properties, so
  // with the three above the shader has 3 + 3 * 6 = 21.
  for (const char* set : {"_Good", "_Norm", "_Bad"}) {
    std::string p = set;
    // Texture sets may also arrive as <set>Albedo (with Metallic, Normal and Height beside it);
    // the albedo, when set, is what the blend samples.
    ground.properties.push_back(Tex(p + "Tex", "white", p + "Albedo"));
    ground.properties.push_back(Col(p + "Color", kWhite));
    // Declared in its own right as well as being the alias above, because ShaderInfo::Find
    // compares names and not aliases.
    ground.properties.push_back(Tex(p + "Albedo", "white"));
    ground.properties.push_back(Tex(p + "Metallic", "black"));
    ground.properties.push_back(Tex(p + "Normal", "gray"));
    ground.properties.push_back(Tex(p + "Height", "black"));
  }
  // The ground shader multiplies by this uniform instead of branching on it: there is no emission
  // map here whose fetch could be saved.
  ground.keywords = {{"_EMISSION", "u_Emission"}};
  ground.vertexSource = kMeshVertex;
  ground.fragmentSource = meshFs + kGroundFragment;
  s.push_back(ground);

  ShaderInfo pa;
  pa.name = "Particles/Alpha";
  pa.properties = {Tex("_MainTex", "white"), Col("_TintColor", kWhite)};
  pa.renderQueue = kTransparentQueue;
  pa.blend = BlendMode::Alpha;
  pa.depthWrite = false;
  // Both faces are drawn, so a flat particle or ribbon does not vanish when seen from behind.
  pa.cullBack = false;
  pa.vertexSource = kMeshVertex;
  pa.fragmentSource = meshFs + kParticlesFragment;
  s.push_back(pa);

  // The same shader as Particles/Alpha under a second name. It is a copy, so a change made to pa
  // below this point would not reach it.
  ShaderInfo pp = pa;
  pp.name = "Particles";
  s.push_back(pp);

  ShaderInfo padd = pa;
  padd.name = "Particles/Additive";
  padd.blend = BlendMode::Additive;
  // The define has to come before the body whose #ifdef tests it. VersionPrefix still goes in
  // front of this, as GLSL wants #version first.
  padd.fragmentSource = "#define PARTICLES_ADDITIVE 1\n" + meshFs + kParticlesFragment;
  s.push_back(padd);

  ShaderInfo grad;
  grad.name = "Skybox/Gradient";
  // An exponent of 1 blends evenly with the height of the view direction: at y = 0.5 the zenith
  // colour has weight 0.5. An exponent of 2 gives 0.5 * 0.5 = 0.25, keeping the horizon colour
  // higher up.
  grad.properties = {Col("_SkyColor1", Vector4(0.25f, 0.5f, 0.95f, 1)), Col("_SkyColor2", Vector4(0.85f, 0.9f, 1, 1)),
                     Col("_SkyColor3", Vector4(0.9f, 0.9f, 0.9f, 1)), Flt("_SkyExponent1", 1.0f),
                     Flt("_SkyExponent2", 1.0f)};
  grad.renderQueue = kBackgroundQueue;
  // The sky triangle lies on the far plane and comes before the geometry queue, so meshes simply
  // draw over it and it has no depth to record.
  grad.depthWrite = false;
  grad.skybox = true;
  grad.vertexSource = kSkyVertex;
  grad.fragmentSource = kSkyGradientFragment;
  s.push_back(grad);

  ShaderInfo pano;
  pano.name = "Skybox/Panorama";
  // White tint and exposure 1 leave the panorama's colours unchanged. _Rotation is in degrees: at
  // 90, a view along +Z turns to -X and samples u = -0.25 + 0.5 = 0.25 instead of the centre.
  pano.properties = {Tex("_MainTex", "gray"), Col("_Tint", kWhite), Flt("_Exposure", 1.0f), Flt("_Rotation", 0.0f)};
  pano.renderQueue = kBackgroundQueue;
  pano.depthWrite = false;
  pano.skybox = true;
  pano.vertexSource = kSkyVertex;
  pano.fragmentSource = kSkyPanoramaFragment;
  s.push_back(pano);

  ShaderInfo ui;
  ui.name = "UI";
  ui.properties = {Tex("_MainTex", "white")};
  ui.renderQueue = kTransparentQueue;
  ui.blend = BlendMode::Alpha;
  ui.depthWrite = false;
  // A quad mirrored by a negative scale has its winding reversed and would be culled otherwise.
  ui.cullBack = false;
  ui.vertexSource = kUIVertex;
  ui.fragmentSource = kUIFragment;
  s.push_back(ui);
  return s;
}

}  // namespace

// Exact, case-sensitive match on the name; an alias is not found this way. The pointer reaches
// into `properties`, so it lasts only while that vector is left unchanged.
const ShaderProperty* ShaderInfo::Find(std::string_view property) const {
  for (auto& p : properties)
    if (p.name == property) return &p;
  return nullptr;
}

const std::vector<ShaderInfo>& ShaderLibrary::All() {
  // Built once, even if several threads make the first call together, and const afterwards, so
  // pointers into the table stay valid until the program's statics are destroyed.
  static const std::vector<ShaderInfo> shaders = MakeShaders();
  return shaders;
}

// Returns the first match, so names must stay unique in the table. The error shader is not in it:
// looking up "Hidden/Error" gives null, and callers reach it through Error().
const ShaderInfo* ShaderLibrary::Find(std::string_view name) {
  for (auto& s : All())
    if (s.name == name) return &s;
  return nullptr;
}

// Declares no properties or keywords and keeps the default state: opaque, in the geometry queue,
// with depth writes and back-face culling. Using kMeshVertex puts the magenta exactly where the
// mesh would have been.
const ShaderInfo& ShaderLibrary::Error() {
  static const ShaderInfo error = [] {
    ShaderInfo e;
    e.name = "Hidden/Error";
    e.vertexSource = kMeshVertex;
    e.fragmentSource = kErrorFragment;
    return e;
  }();
  return error;
}

std::string ShaderLibrary::VersionPrefix(bool gles) {
  // GLSL ES gives fragment shaders no default float precision, so without the precision lines the
  // bodies would not compile there.
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

}  // namespace eng
