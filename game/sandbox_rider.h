#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "race/camera/cam_controller.h"
#include "race/characters/player.h"
#include "track/terrain/terrain_manager.h"

// The riding sandbox's rider controller: puts a copy of the real rider template on the endless
// terrain, starts it with a full tank, hands it the first touch as the race's input does, and
// puts it back on the slope (refuelled, where it had got to) when it loses or falls off. The
// terrain streams ahead of it and the race camera follows it.
class SandboxRider : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> riderPrefab;
  eng::ObjectRef<TerrainManager> terrain;
  eng::ObjectRef<CamController> cam;
  float respawnDelay = 1.0f;  // seconds of game time after a loss
  float spawnHeight = 8.0f;   // above the slope: the ride starts with a drop to dive on
  float fallDepth = 40.0f;    // below the slope's height, a rider has fallen off
  bool endlessFuel = true;    // keep the tank full, so a ride ends only by a fall or an obstacle

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("riderPrefab", riderPrefab);
    v("terrain", terrain);
    v("cam", cam);
    v("respawnDelay", respawnDelay);
    v("spawnHeight", spawnHeight);
    v("fallDepth", fallDepth);
    v("endlessFuel", endlessFuel);
  }

  Player* player() const { return player_.get(); }
  int respawns() const { return respawns_; }

  // Puts the rider back on the slope at once, where it has got to.
  void Respawn();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Spawn(float z);
  void DrawPanel();
  void OnLost();
  // Height of the terrain's surface under the middle of the slope at z, or none.
  bool SurfaceAt(float z, float& y) const;

  eng::ObjectRef<Player> player_;
  bool downValid_ = false;
  float lostAt_ = -1.0f;
  int respawns_ = 0;
  int panel_ = 0;
  int panelFrames_ = 0;
};

void RegisterSandboxRider();
