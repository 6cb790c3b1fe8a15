#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

class Player;
class PlayerMovement;

// The rider's own sounds: the take-off of a jump, the start of a dive, a knock from an obstacle,
// the splash into the water and the finish. One source on the rider (set to the effects group
// in the template) plays them all, so a race makes no sound object per sound.
class RiderSounds : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::AudioSource> source;
  eng::ObjectRef<Player> player;
  eng::ObjectRef<eng::AudioClip> jump;
  eng::ObjectRef<eng::AudioClip> dive;
  eng::ObjectRef<eng::AudioClip> hit;
  eng::ObjectRef<eng::AudioClip> splash;
  eng::ObjectRef<eng::AudioClip> win;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("source", source);
    v("player", player);
    v("jump", jump);
    v("dive", dive);
    v("hit", hit);
    v("splash", splash);
    v("win", win);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  PlayerMovement* Movement() const;
  void Play(eng::AudioClip* clip);
  void OnJump() { Play(jump.get()); }
  void OnDive() { Play(dive.get()); }
  void OnHit() { Play(hit.get()); }
  void OnSplash() { Play(splash.get()); }
  void OnWin() { Play(win.get()); }
};
