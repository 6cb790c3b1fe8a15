/*
 * Two flags, listed for a visitor with the names used as JSON keys.
 */
#pragma once

struct TutoData {
  bool started = false;
  bool ended = false;

  template <class V>
  void Reflect(V& v) {
    v("started", started);
    v("ended", ended);
  }
};
