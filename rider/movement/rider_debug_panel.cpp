/*
 * Draws the rider's live state in a debug window and edits one movement flag. Enabling adds a
 * panel whose callback reads the movement component at each draw; disabling removes it by the
 * token kept in between, where zero means no panel.
 */
#include "rider/movement/rider_debug_panel.h"

#include <imgui.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/debuggui/debug_gui.h"
#include "rider/movement/player_movement.h"

void RiderDebugPanel::OnEnable() {
  if (!movement) movement.Reset(GetComponent<PlayerMovement>());
  eng::World* w = world();
  // A nonzero token blocks a second panel, whose token would overwrite the first.
  if (!w || token_ != 0 || !gameObject().IsInLiveScene()) return;
  // The callback captures this, so the panel must be removed before the component is destroyed.
  token_ = eng::DebugGui::Of(*w).AddPanel("Rider", [this] { Draw(); });
}

void RiderDebugPanel::OnDisable() {
  eng::World* w = world();
  if (token_ != 0 && w)
    if (auto* gui = w->GetSystem<eng::DebugGui>()) gui->RemovePanel(token_);
  token_ = 0;
}

void RiderDebugPanel::Draw() {
  PlayerMovement* m = movement.get();
  if (!m) {
    ImGui::TextUnformatted("no movement");
    return;
  }
  ImGui::Text("speed %.2f / %.0f (+%.0f)", static_cast<double>(m->currentSpeed()),
              static_cast<double>(m->GetMaxSpeed()), static_cast<double>(m->speedMaxAdd));
  ImGui::Text("fuel %.2f / %.2f", static_cast<double>(m->currentFuel()), static_cast<double>(m->GetMaxFuel()));
  ImGui::Text("racing %s  grounded %s  diving %s", m->canMove() ? "yes" : "no", m->isGrounded() ? "yes" : "no",
              m->isDiving() ? "yes" : "no");
  // An expired timer can stay slightly negative, so an inactive boost shows zero instead.
  ImGui::Text("boost arrow %.2f  perfect %.2f", static_cast<double>(m->isBoostArrowActive ? m->boostArrowTimer : 0.0f),
              static_cast<double>(m->isBoostPerfectActive ? m->boostPerfectTimer : 0.0f));
  ImGui::Text("distance %d of %.0f", m->positionZ(), static_cast<double>(m->finishPosZ));
  ImGui::Text("last landing %s at %.1f deg", m->lastLandingResult()[0] ? m->lastLandingResult() : "-",
              static_cast<double>(m->lastLandingAngle()));
  ImGui::Text("thresholds perfect < %.1f, bad > %.1f", static_cast<double>(m->perfectAngleThreshold),
              static_cast<double>(m->loseAngleThreshold));
  // Writes straight into the movement component, so the next judged landing already follows it.
  ImGui::Checkbox("showDebug", &m->showDebug);
}
