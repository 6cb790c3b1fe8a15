/*
 * Registers an ImGui panel whose callback reads and changes live engine state each time it is
 * drawn. The callback holds the world by reference, so the world must outlive the panel.
 */
#include "game/demo_panel.h"

#include <imgui.h>

#include "engine/core/core.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "game/demo_physics.h"

using namespace eng;

void AddDemoPanel(World& world, bool visible) {
  DebugGui& gui = DebugGui::Of(world);
  gui.SetVisible(visible);
  gui.AddPanel("Demo", [&world] {
    // First use: at the bottom left, below the scene window.
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The window is 160 high, so a top edge at 170 above the bottom leaves a gap of 10.
    ImGui::SetWindowPos(ImVec2(8, display.y - 170), ImGuiCond_FirstUseEver);
    ImGui::SetWindowSize(ImVec2(300, 160), ImGuiCond_FirstUseEver);
    // Unscaled, so the frame rate stays true while the slider slows or stops game time.
    float dt = Time::unscaledDeltaTime();
    ImGui::Text("%.0f fps (%.2f ms)", dt > 0 ? 1.0f / dt : 0.0f, dt * 1000.0f);
    ImGui::Text("frame %lld", static_cast<long long>(Time::frameCount()));
    float scale = Time::timeScale();
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 2.0f)) Time::set_timeScale(scale);
    for (auto& root : world.scene().roots())
      for (auto* body : root->GetComponentsInChildren<Rigidbody>()) {
        ImGui::Text("%s: %.1f m/s", body->gameObject().name().c_str(), Vec3::Magnitude(body->velocity()));
        if (ImGui::Button("Drop it again")) ResetDemoBall(world);
      }
    ImGui::TextUnformatted("F1: hide or show this panel");
  });
}
