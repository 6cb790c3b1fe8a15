/*
 * Polls the keyboard each frame and runs the debug functions whose key went down, provided the
 * toggle reports the password as entered.
 */
#include "ui/debug_panel/ui_debug_keys.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

void UIDebugKeys::Awake() {
  if (app) return;
  for (const auto& root : eng::World::Get().scene().roots())
    if (auto* a = root->GetComponentInChildren<AppController>(true)) {
      app.Reset(a);
      return;
    }
}

void UIDebugKeys::Update() {
  UIDebugToggle* t = toggle.get();
  AppController* a = app.get();
  if (!t || !a || t->passwordLocked()) return;
  if (eng::EventSystem* es = eng::EventSystem::current(); es && es->textInputActive()) return;
  // Entries that only hold a sub-list have no function to run and are passed over.
  for (const DebugFunction& f : a->debugFunctions())
    if (f.keyToTrigger != eng::KeyCode::None && f.function && eng::Input::GetKeyDown(f.keyToTrigger)) f.function();
}
