#pragma once
// Which objects fill a camera's picture: every enabled mesh renderer's triangles rasterised on
// the CPU into a small object-id buffer, nearest wins, as the GPU would draw them without
// back-face culling. No GPU is needed, so it runs in headless worlds.
#include <vector>

#include "engine/math/types.h"

namespace eng {

class Camera;
class MeshRenderer;
class Transform;

struct ViewCoverage {
  MeshRenderer* renderer = nullptr;
  float share = 0.0f;        // of the picture's pixels, 0..1
  float shareNearer = 0.0f;  // of them, those nearer the camera than ViewCoverageOptions::nearerThan
};

struct ViewCoverageOptions {
  int width = 192;                     // buffer width; the height follows the camera's aspect
  float nearerThan = 0.0f;             // depth along the view (the distance to what the camera looks at)
  const Transform* subject = nullptr;  // what the camera shows: how much of it stays hidden
};

struct ViewCoverageResult {
  std::vector<ViewCoverage> objects;  // each renderer with at least one pixel, largest share first
  int width = 0, height = 0;
  std::vector<MeshRenderer*> pixels;  // the renderer seen at each pixel (null: nothing), rows from the bottom
  // With a subject: the pixels it would cover alone, and those where it is seen.
  int subjectPixels = 0, subjectShown = 0;
  float subjectHidden() const {
    return subjectPixels > 0 ? 1.0f - static_cast<float>(subjectShown) / static_cast<float>(subjectPixels) : 0.0f;
  }
};

ViewCoverageResult MeasureViewCoverage(const Camera& camera, const ViewCoverageOptions& options = {});

}  // namespace eng
