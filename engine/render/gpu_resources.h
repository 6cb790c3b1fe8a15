#pragma once
// Internal to the renderer: GPU copies of meshes and textures, made on first use and refreshed
// when the source's version() changes; freed once the source object is gone.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/render/dynamic_geometry.h"

namespace eng {

class Mesh;
class Texture2D;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = 0;
  struct Range {
    uint32_t first = 0, count = 0;
  };
  std::vector<Range> submeshes;
  ObjectRef<Mesh> source;
};

class GpuMeshCache {
 public:
  ~GpuMeshCache();
  const GpuMesh* Get(const Mesh& mesh);
  // Frees the copies of meshes that no longer exist.
  void Sweep();
  size_t size() const { return meshes_.size(); }

 private:
  void Upload(const Mesh& mesh, GpuMesh& g);
  std::unordered_map<int, GpuMesh> meshes_;
  std::vector<uint8_t> scratch_;
};

class GpuTextureCache {
 public:
  GpuTextureCache();
  ~GpuTextureCache();
  // A texture's GL name; null gives the white texture.
  GLuint Get(const Texture2D* texture);
  // "white", "black", "gray" (anything else: white).
  GLuint Builtin(const std::string& name) const;
  void Sweep();

 private:
  struct Entry {
    GLuint id = 0;
    uint64_t version = 0;
    ObjectRef<Texture2D> source;
  };
  void Upload(const Texture2D& t, Entry& e);
  std::unordered_map<int, Entry> textures_;
  GLuint white_ = 0, black_ = 0, gray_ = 0;
};

// Particles and trails: a vertex and index buffer refilled every frame (orphaned on upload so the driver never waits).
class DynamicBuffer {
 public:
  DynamicBuffer();
  ~DynamicBuffer();
  void Upload(const std::vector<StreamVertex>& vertices, const std::vector<uint32_t>& indices);
  GLuint vao() const { return vao_; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace eng
