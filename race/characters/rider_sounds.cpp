/*
 * Plays one-shot clips in answer to race events. Awake subscribes to the movement for four of them
 * and to the player for the win, and each handler passes its clip to Play.
 */
#include "race/characters/rider_sounds.h"

#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

PlayerMovement* RiderSounds::Movement() const { return player ? player->playerMovement.get() : nullptr; }

void RiderSounds::Awake() {
  if (!player) player.Reset(GetComponent<Player>());
  if (!source) source.Reset(GetComponent<eng::AudioSource>());
  // The movement is reached through player, so player is resolved first. If its playerMovement is
  // still null at this point, the four movement sounds stay unbound.
  if (PlayerMovement* m = Movement()) {
    m->onJump += eng::Bind(this, &RiderSounds::OnJump);
    m->onDive += eng::Bind(this, &RiderSounds::OnDive);
    m->onObstacleHit += eng::Bind(this, &RiderSounds::OnHit);
    m->onGameOverWater += eng::Bind(this, &RiderSounds::OnSplash);
  }
  if (player) player->onWin += eng::Bind(this, &RiderSounds::OnWin);
}

void RiderSounds::OnDestroy() {
  if (PlayerMovement* m = Movement()) {
    m->onJump -= eng::Bind(this, &RiderSounds::OnJump);
    m->onDive -= eng::Bind(this, &RiderSounds::OnDive);
    m->onObstacleHit -= eng::Bind(this, &RiderSounds::OnHit);
    m->onGameOverWater -= eng::Bind(this, &RiderSounds::OnSplash);
  }
  if (player) player->onWin -= eng::Bind(this, &RiderSounds::OnWin);
}

void RiderSounds::Play(eng::AudioClip* clip) {
  // A missing source or clip means silence, so a template may leave a sound empty.
  if (eng::AudioSource* s = source.get(); s && clip) s->PlayOneShot(clip);
}
