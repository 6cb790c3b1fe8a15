/*
 * Wires the tool row once, in Awake. Two local helpers attach the handlers and skip controls that
 * are not set. Each handler looks its target up when it runs, so a target assigned after Awake is
 * still found.
 */
#include "ui/debug_panel/ui_debug_tools.h"

void UIDebugTools::Awake() {
  using Ovix::MoxaToolkit::LogsDisplay;
  auto onClick = [this](eng::ObjectRef<eng::Button>& b, auto f) {
    if (eng::Button* button = b.get()) button->onClick.Add(this, f);
  };
  onClick(logsButton, [this] {
    if (LogsDisplay* l = logs.get()) l->ToggleUI();
  });
  onClick(copyButton, [this] {
    if (LogsDisplay* l = logs.get()) l->Copy(false);
  });
  onClick(copyStackButton, [this] {
    if (LogsDisplay* l = logs.get()) l->Copy(true);
  });
  onClick(clearButton, [this] {
    if (LogsDisplay* l = logs.get()) l->Clear();
  });
  onClick(fpsButton, [this] {
    if (FpsCounter* f = fps.get()) f->ToggleVisibility();
  });
  onClick(closeButton, [this] {
    if (UIDebugToggle* t = toggle.get()) t->SetEnabled(false);
  });
  // Takes the setter as a member pointer, so the three filters share one handler that differs only
  // in which LogsDisplay method receives the new state.
  auto onToggle = [this](eng::ObjectRef<eng::Toggle>& t, void (LogsDisplay::*set)(bool)) {
    if (eng::Toggle* toggleUi = t.get())
      toggleUi->onValueChanged.Add(this, [this, set](bool on) {
        if (LogsDisplay* l = logs.get()) (l->*set)(on);
      });
  };
  onToggle(logFilter, &LogsDisplay::ToggleShowLogsDefault);
  onToggle(warnFilter, &LogsDisplay::ToggleShowLogsWarn);
  onToggle(errorFilter, &LogsDisplay::ToggleShowLogsError);
}
