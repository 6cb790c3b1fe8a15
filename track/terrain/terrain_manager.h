#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/types.h"
#include "track/terrain/terrain_chunk.h"

// Streams terrain chunks along +Z: a chunk starts where the last one ended as long as the
// tracked object is less than chunksAhead chunks from the end, and the oldest goes once more
// than chunksAhead + 2 are alive; at most one of each per frame. Chunks are pooled copies of
// chunkPrefab, siblings of this object.
class TerrainManager : public eng::Behaviour {
 public:
  bool useDebug = false;
  eng::ObjectRef<eng::Transform> player;
  // The tracked rider's landing thresholds (degrees), for the slope colours.
  float perfectAngleThreshold = -20.0f;
  float loseAngleThreshold = 20.0f;
  eng::ObjectRef<eng::GameObject> chunkPrefab;  // carries a TerrainChunk
  int32_t chunksAhead = 4;
  int32_t resolution = 30;
  float chunkLength = 50.0f;
  float chunkWidth = 50.0f;
  int32_t smoothSteps = 5;
  float slopeFactor = 0.2f;
  eng::AnimationCurve waveCurve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float waveHeightMin = 2.0f;
  float waveHeightMax = 8.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("useDebug", useDebug);
    v("player", player);
    v("perfectAngleThreshold", perfectAngleThreshold);
    v("loseAngleThreshold", loseAngleThreshold);
    v("chunkPrefab", chunkPrefab);
    v("chunksAhead", chunksAhead);
    v("resolution", resolution);
    v("chunkLength", chunkLength);
    v("chunkWidth", chunkWidth);
    v("smoothSteps", smoothSteps);
    v("slopeFactor", slopeFactor);
    v("waveCurve", waveCurve);
    v("waveHeightMin", waveHeightMin);
    v("waveHeightMax", waveHeightMax);
  }

  const std::vector<eng::ObjectRef<TerrainChunk>>& activeChunks() const { return activeChunks_; }
  float lastChunkZ() const { return lastChunkZ_; }
  const std::vector<eng::Vector3>& previousEndLine() const { return previousEndLine_; }
  // False once the settings were refused (the reason was logged); nothing streams then.
  bool streaming() const { return streaming_; }

  void Start() override;
  void Update() override;

 private:
  void Spawn();

  std::vector<eng::ObjectRef<TerrainChunk>> activeChunks_;
  float lastChunkZ_ = 0.0f;
  std::vector<eng::Vector3> previousEndLine_;
  bool hasPreviousEndLine_ = false;
  bool streaming_ = true;
};
