/*
 * Ties a row of buttons and filters to the three objects they act on: the log display, the frame
 * counter and the panel's toggle. It holds no state beyond these references.
 */
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "toolkit/debug_logs/logs_display.h"
#include "ui/debug_panel/fps_counter.h"
#include "ui/debug_panel/ui_debug_toggle.h"

// The panel's fixed tool row: log viewer (show, copy, copy with stacks, clear, per-type
// filters), frame-rate counter and the close button.
class UIDebugTools : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::LogsDisplay> logs;
  eng::ObjectRef<FpsCounter> fps;
  // Closing goes through the toggle's SetEnabled, which keeps its visibility flag in step with the
  // panels.
  eng::ObjectRef<UIDebugToggle> toggle;
  eng::ObjectRef<eng::Button> logsButton;
  eng::ObjectRef<eng::Button> copyButton;
  eng::ObjectRef<eng::Button> copyStackButton;
  eng::ObjectRef<eng::Button> clearButton;
  eng::ObjectRef<eng::Button> fpsButton;
  eng::ObjectRef<eng::Button> closeButton;
  eng::ObjectRef<eng::Toggle> logFilter;
  eng::ObjectRef<eng::Toggle> warnFilter;
  eng::ObjectRef<eng::Toggle> errorFilter;

  // Works with different visitor types through the template. A new reference needs its line here,
  // or visitors will not see it.
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("logs", logs);
    v("fps", fps);
    v("toggle", toggle);
    v("logsButton", logsButton);
    v("copyButton", copyButton);
    v("copyStackButton", copyStackButton);
    v("clearButton", clearButton);
    v("fpsButton", fpsButton);
    v("closeButton", closeButton);
    v("logFilter", logFilter);
    v("warnFilter", warnFilter);
    v("errorFilter", errorFilter);
  }

  void Awake() override;
};
