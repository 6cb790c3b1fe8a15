/*
 * Feeds engine log lines into a shared ring and turns them into panel text on demand. The log
 * handler pushes under the capture's mutex and raises the stale flag; the frame update rebuilds
 * the text only when that flag is set and the panel is active. Filter changes raise the same flag,
 * so they affect what is shown and never what is stored.
 */
#include "toolkit/debug_logs/logs_display.h"

#include "engine/core/prefs.h"
#include "engine/platform/platform.h"

namespace Ovix::MoxaToolkit {

LogsDisplay::LogsDisplay() : capture_(std::make_shared<Capture>()) {}

void LogsDisplay::Awake() {
  {
    std::lock_guard lock(capture_->mutex);
    capture_->ring.SetCapacity(qsize);
  }
  if (eng::Toggle* t = toggle.get()) t->onValueChanged.Add(this, [this](bool on) { SetLogsEnabled(on); });
  // Runs after the lock above is released, because this call logs a line and the handler takes the
  // same non-recursive mutex.
  SetLogsEnabled(eng::Prefs::GetInt(showDebugLogsKey, 0) != 0);
  if (eng::GameObject* u = ui.get()) u->SetActive(false);
  showLogs_ = kAllLogTypes;
}

void LogsDisplay::OnDestroy() { Detach(); }

void LogsDisplay::Detach() {
  if (sink_ != 0) eng::Debug::RemoveSink(sink_);
  sink_ = 0;
}

void LogsDisplay::SetLogsEnabled(bool enabled) {
  eng::Prefs::SetInt(showDebugLogsKey, enabled ? 1 : 0);
  // Detached first, so that enabling twice never attaches the handler twice.
  Detach();
  showDebugLogs_ = enabled;
  if (enabled) {
    // A weak pointer keeps the handler from extending the capture's life: once the component is
    // gone, lock() gives null and the line is dropped.
    std::weak_ptr<Capture> weak = capture_;
    sink_ = eng::Debug::AddSink([weak](const eng::LogEntry& e) {
      std::shared_ptr<Capture> c = weak.lock();
      if (!c) return;
      std::lock_guard lock(c->mutex);
      c->ring.Push(e.type, e.text);
      c->stale = true;
    });
  }
  eng::Debug::Log(std::string("Did set logging enabled to: ") + (enabled ? "True" : "False"));
  // Setting the toggle with notification would call back into this method through the listener
  // added in Awake.
  if (eng::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(enabled);
}

void LogsDisplay::ToggleShowLogsDefault(bool value) {
  showLogs_[static_cast<size_t>(eng::LogType::Log)] = value;
  capture_->stale = true;
}

void LogsDisplay::ToggleShowLogsWarn(bool value) {
  showLogs_[static_cast<size_t>(eng::LogType::Warning)] = value;
  capture_->stale = true;
}

void LogsDisplay::ToggleShowLogsError(bool value) {
  for (eng::LogType t : {eng::LogType::Error, eng::LogType::Exception, eng::LogType::Assert})
    showLogs_[static_cast<size_t>(t)] = value;
  capture_->stale = true;
}

void LogsDisplay::ToggleUI() {
  if (eng::GameObject* u = ui.get()) {
    // The flag may have been left set while hidden; raising it here makes the next update rebuild
    // the text either way.
    u->SetActive(!u->activeSelf());
    capture_->stale = true;
  }
}

void LogsDisplay::Clear() {
  std::lock_guard lock(capture_->mutex);
  capture_->ring.Clear();
  capture_->stale = true;
}

size_t LogsDisplay::entryCount() const {
  std::lock_guard lock(capture_->mutex);
  return capture_->ring.size();
}

std::string LogsDisplay::Text(bool colour, bool fullStack, bool filtered) const {
  std::string out;
  std::lock_guard lock(capture_->mutex);
  WriteLogs(capture_->ring, out, filtered ? showLogs_ : kAllLogTypes, colour, fullStack);
  return out;
}

// Passes false for filtered, so lines hidden in the panel are copied too, and without colour tags.
void LogsDisplay::Copy(bool fullStack) { eng::Platform::set_clipboard(Text(false, fullStack, false)); }

void LogsDisplay::Refresh() {
  {
    std::lock_guard lock(capture_->mutex);
    // Cleared under the lock that guards the read: a push that has to wait raises the flag again
    // afterwards, so its line is picked up by a later update.
    capture_->stale = false;
    WriteLogs(capture_->ring, shown_, showLogs_, true, false, maxShownLines > 0 ? size_t(maxShownLines) : 0);
  }
  if (eng::Text* t = debugLogs.get(); t && t->text != shown_) t->text = shown_;
}

void LogsDisplay::Update() {
  eng::GameObject* u = ui.get();
  if (!u || !u->activeInHierarchy() || !capture_->stale) return;
  Refresh();
}

}  // namespace Ovix::MoxaToolkit
