#pragma once
#include <algorithm>
#include <vector>

namespace eng {

class Camera;
class Light;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class TrailRenderer;

// What the renderer walks each frame, per world: the enabled cameras, lights, renderers (also
// per kind, so drawing needs no cast) and particle systems, registered by the components
// themselves in OnEnable/OnDisable so that a frame never scans the whole scene.
class RenderScene {
 public:
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<Renderer*> renderers;  // every kind
  std::vector<MeshRenderer*> meshRenderers;
  std::vector<TrailRenderer*> trailRenderers;
  std::vector<ParticleSystem*> particleSystems;

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
};

}  // namespace eng
