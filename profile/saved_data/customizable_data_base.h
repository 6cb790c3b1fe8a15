#pragma once
#include <string>

// Saved state of one customizable item, identified by its definition's asset name.
struct CustomizableDataBase {
  std::string id;
  bool forceUnlock = false;  // made available by a forced unlock
  bool unlocked = false;     // owned

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("forceUnlock", forceUnlock);
    v("unlocked", unlocked);
  }
};
