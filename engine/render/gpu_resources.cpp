/*
 * Keeps GL copies of meshes and textures in step with their CPU sources, and streams geometry that
 * changes every frame. Both caches are keyed by the source's instance id: Get creates the GL names
 * on first request and uploads when the stored version differs from the source's. Sweep drops
 * entries whose source reference has become empty. Meshes and DynamicBuffer share attribute slots
 * (0 position, 1 normal, 2 uv, 3 colour), so one shader can draw either. Everything here that
 * touches GL, destructors included, needs the context to be current.
 */
#include "engine/render/gpu_resources.h"

#include <cstddef>
#include <cstring>

#include "engine/mesh/mesh.h"
#include "engine/render/texture2d.h"

namespace eng {

namespace {
// Interleaved mesh vertex: position, normal, uv, colour (bytes).
struct MeshVertex {
  float p[3];
  float n[3];
  float uv[2];
  uint8_t c[4];
};
// 12 + 12 + 8 + 4 bytes, so the attributes start at 0, 12, 24 and 32. Padding or a changed field
// would break this and the raw write into scratch_.
static_assert(sizeof(MeshVertex) == 36);

// A single texel with nearest filtering. The default minification filter expects mipmaps, and
// without them the texture would be incomplete.
GLuint MakeSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  const uint8_t px[4] = {r, g, b, a};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}
}  // namespace

// ---------------------------------------------------------------- meshes

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not a Sweep that erases the entry.
const GpuMesh* GpuMeshCache::Get(const Mesh& mesh) {
  GpuMesh& g = meshes_[mesh.InstanceId()];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // Sweep tests this reference to learn that the mesh is gone. The const_cast is only there
    // because the reference type is non-const.
    g.source.Reset(const_cast<Mesh*>(&mesh));
  }
  // A new entry has version 0, so the first upload relies on the mesh's version being something
  // else.
  if (g.version != mesh.version()) Upload(mesh, g);
  return &g;
}

// Rebuilds the whole copy: vertices are interleaved into scratch_, which is reused between meshes
// to save allocations, and the submeshes' triangles are joined into one index buffer.
void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& g) {
  const size_t n = mesh.vertices.size();
  scratch_.resize(n * sizeof(MeshVertex));
  auto* out = reinterpret_cast<MeshVertex*>(scratch_.data());
  for (size_t i = 0; i < n; ++i) {
    MeshVertex& v = out[i];
    const Vector3& p = mesh.vertices[i];
    // Arrays shorter than the vertex list are filled in per vertex: normal up, uv zero, colour
    // white. With 4 vertices and 2 normals, vertices 2 and 3 point up.
    Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
    Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
    Color32 c = i < mesh.colors.size() ? Color32(mesh.colors[i]) : Color32(255, 255, 255, 255);
    v.p[0] = p.x, v.p[1] = p.y, v.p[2] = p.z;
    v.n[0] = nn.x, v.n[1] = nn.y, v.n[2] = nn.z;
    v.uv[0] = uv.x, v.uv[1] = uv.y;
    v.c[0] = c.r, v.c[1] = c.g, v.c[2] = c.b, v.c[3] = c.a;
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  // GL_TRUE maps the bytes 0..255 to 0..1 in the shader.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, c)));

  std::vector<uint32_t> all;
  all.reserve(mesh.triangleCount() * 3);
  g.submeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& tri = mesh.GetTriangles(s);
    // The range is in indices, not bytes: submeshes of 36 and 6 indices give {0, 36} and {36, 6}.
    // Index values are copied unchanged, because the submeshes share one vertex buffer.
    g.submeshes.push_back({static_cast<uint32_t>(all.size()), static_cast<uint32_t>(tri.size())});
    all.insert(all.end(), tri.begin(), tri.end());
  }
  // The vertex array records the element buffer binding, so this must happen while g.vao is bound,
  // and g.vao must be unbound before any other index buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  g.version = mesh.version();
}

void GpuMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.source) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next element, so the iterator advances only in the other branch.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- textures

GpuTextureCache::GpuTextureCache() {
  white_ = MakeSolid(255, 255, 255, 255);
  black_ = MakeSolid(0, 0, 0, 255);
  gray_ = MakeSolid(128, 128, 128, 255);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &black_);
  glDeleteTextures(1, &gray_);
}

GLuint GpuTextureCache::Builtin(const std::string& name) const {
  if (name == "black") return black_;
  if (name == "gray") return gray_;
  return white_;
}

// Leaves the texture bound to the active unit if it had to upload, and untouched otherwise, so
// callers must bind the result themselves.
GLuint GpuTextureCache::Get(const Texture2D* texture) {
  if (!texture) return white_;
  Entry& e = textures_[texture->InstanceId()];
  if (!e.id) {
    glGenTextures(1, &e.id);
    e.source.Reset(const_cast<Texture2D*>(texture));
  }
  if (e.version != texture->version()) Upload(*texture, e);
  return e.id;
}

void GpuTextureCache::Upload(const Texture2D& t, Entry& e) {
  glBindTexture(GL_TEXTURE_2D, e.id);
  // Rows are tightly packed. With the default alignment of 4, a 5-pixel-wide Alpha8 image would be
  // read as 8 bytes per row. The default is restored after the upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.format() == TextureFormat::Alpha8) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width(), t.height(), 0, GL_RED, GL_UNSIGNED_BYTE, t.data().data());
    // Read as white with the stored alpha, so one UI shader serves glyphs and images.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.data().data());
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  bool linear = t.filterMode == FilterMode::Bilinear;
  // A 1x1 texture has no smaller levels, so it takes the plain filters.
  bool mips = t.mipmaps && (t.width() > 1 || t.height() > 1);
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(
      GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
      mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
  // Magnification has no mipmap modes, so only the linear or nearest choice applies.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = t.version();
}

void GpuTextureCache::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.source) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- dynamic geometry

DynamicBuffer::DynamicBuffer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(StreamVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
  // StreamVertex has no normal, so draws read the constant below. That value is context state, not
  // part of the vertex array, so setting it elsewhere changes these draws too.
  glDisableVertexAttribArray(1);
  glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(StreamVertex, color)));
  glBindVertexArray(0);
}

DynamicBuffer::~DynamicBuffer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void DynamicBuffer::Upload(const std::vector<StreamVertex>& vertices, const std::vector<uint32_t>& indices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  GLsizeiptr vb = static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex));
  // The buffers are sized to exactly this frame's data. Empty lists leave them with zero bytes and
  // skip the copy.
  glBufferData(GL_ARRAY_BUFFER, vb, nullptr, GL_STREAM_DRAW);
  if (vb) glBufferSubData(GL_ARRAY_BUFFER, 0, vb, vertices.data());
  GLsizeiptr ib = static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t));
  // No bind is needed for the index buffer: binding vao_ above brought ibo_ with it.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, ib, nullptr, GL_STREAM_DRAW);
  if (ib) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ib, indices.data());
  glBindVertexArray(0);
}

}  // namespace eng
