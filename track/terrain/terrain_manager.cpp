/*
 * Settings are checked once in Start, which lays the first chunks; Update then keeps the track
 * moving with the rider. Spawn must run in track order, because each chunk is built from the end
 * line the one before returned. lastChunkZ_ is both the end of the terrain so far and the place of
 * the next chunk.
 */
#include "track/terrain/terrain_manager.h"

#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/random/moxa_random.h"

using Ovix::MoxaToolkit::MoxaRandom;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

void TerrainManager::Start() {
  TerrainChunkParams p;
  p.resolution = resolution;
  p.width = chunkWidth;
  p.length = chunkLength;
  p.slopeFactor = slopeFactor;
  std::string why = p.Check();
  // Each further test runs only while why is empty, so the log gives the first failure.
  if (why.empty() && (chunksAhead < 1 || chunksAhead > 64))
    why = "chunksAhead must be 1 to 64, got " + std::to_string(chunksAhead);
  if (why.empty() && !(std::isfinite(waveHeightMin) && std::isfinite(waveHeightMax) && waveHeightMin <= waveHeightMax))
    why = "waveHeightMin and waveHeightMax must be finite with min <= max";
  if (why.empty() && (!chunkPrefab || !chunkPrefab->GetComponent<TerrainChunk>()))
    why = "chunkPrefab must be a template with a TerrainChunk";
  if (!why.empty()) {
    eng::Debug::LogError("TerrainManager " + gameObject().name() + ": " + why + "; the terrain stays empty", this);
    streaming_ = false;
    return;
  }
  for (int32_t i = 0; i < chunksAhead; ++i) Spawn();
}

void TerrainManager::Spawn() {
  eng::GameObject* prefab = chunkPrefab.get();
  eng::Transform* parent = transform().parent();
  eng::GameObject* copy =
      PoolsManager::InstantiatePrefab(prefab, parent, eng::Vector3(0, 0, lastChunkZ_), eng::Quaternion(1, 0, 0, 0));
  // Without a copy, lastChunkZ_ and the end line stay as they were, so a later Update tries the
  // same place again.
  if (!copy) return;
  // In world space, whatever the parent's placement.
  copy->transform().SetPositionAndRotation(eng::Vector3(0, 0, lastChunkZ_), eng::Quaternion(1, 0, 0, 0));
  copy->SetActive(true);
  auto* chunk = copy->GetComponent<TerrainChunk>();
  TerrainChunkParams p;
  p.resolution = resolution;
  p.width = chunkWidth;
  p.length = chunkLength;
  p.slopeFactor = slopeFactor;
  p.waveHeight = MoxaRandom::MinMax(waveHeightMin, waveHeightMax);
  // The pointer is read during Generate; the member is overwritten only after that call returns.
  p.previousEndLine = hasPreviousEndLine_ ? &previousEndLine_ : nullptr;
  p.smoothSteps = smoothSteps;
  p.goodSlope = perfectAngleThreshold;
  p.badSlope = loseAngleThreshold;
  p.useDebug = useDebug;
  p.waveCurve = &waveCurve;
  previousEndLine_ = chunk->Generate(p);
  hasPreviousEndLine_ = true;
  lastChunkZ_ += chunkLength;
  activeChunks_.emplace_back(chunk);
}

void TerrainManager::Update() {
  if (!streaming_) return;
  const float riderZ = player ? player->position().z : 0.0f;
  // With 4 chunks of 50 laid, the end is at 200: a rider at 0 adds nothing, one at 2 does.
  if (lastChunkZ_ < riderZ + chunkLength * static_cast<float>(chunksAhead)) Spawn();
  if (activeChunks_.size() > static_cast<size_t>(chunksAhead) + 2) {
    // An empty reference has nothing to release, but its slot is still removed.
    if (TerrainChunk* oldest = activeChunks_.front().get()) PoolsManager::ReleaseObject(&oldest->gameObject());
    activeChunks_.erase(activeChunks_.begin());
  }
}
