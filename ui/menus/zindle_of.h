#pragma once
#include "app/controller/app_controller.h"
#include "profile/zindle/i_zindle.h"
#include "profile/zindle/meta_zindle.h"

// The SDK door a screen talks to: the application's own (tests set one), else the scene's.
inline IZindle* ZindleOf(const AppController* app) {
  if (app && app->zindle) return app->zindle;
  return MetaZindle::Instance();
}
