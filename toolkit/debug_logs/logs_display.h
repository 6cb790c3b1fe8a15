#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "toolkit/debug_logs/log_ring.h"

namespace Ovix::MoxaToolkit {

// The on-screen log viewer. While capture is on (a switch kept across launches in the key-value
// store) every engine log line goes into a bounded ring; the viewer panel, when shown, writes
// the newest lines of the types its filters let through into its text. Copy puts every kept
// line on the clipboard.
class LogsDisplay : public eng::Behaviour {
 public:
  static constexpr const char* showDebugLogsKey = "_OVIX.Debug.ShowLogs";

  uint32_t qsize = 150;        // most entries kept
  int32_t maxShownLines = 40;  // lines the viewer's text holds, newest last
  eng::ObjectRef<eng::Text> debugLogs;
  eng::ObjectRef<eng::GameObject> ui;
  eng::ObjectRef<eng::Toggle> toggle;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("qsize", qsize);
    v("maxShownLines", maxShownLines);
    v("debugLogs", debugLogs);
    v("ui", ui);
    v("toggle", toggle);
  }

  LogsDisplay();

  void ToggleShowLogsDefault(bool value);
  void ToggleShowLogsWarn(bool value);
  void ToggleShowLogsError(bool value);
  void SetLogsEnabled(bool enabled);
  void ToggleUI();
  void Clear();
  void Copy(bool fullStack);

  bool showDebugLogs() const { return showDebugLogs_; }
  const LogTypeFilter& showLogs() const { return showLogs_; }
  size_t entryCount() const;
  // The entries as Copy writes them (tests, tools).
  std::string Text(bool colour, bool fullStack, bool filtered) const;
  // What the viewer shows now (rebuilt when stale in the frame update).
  const std::string& shownText() const { return shown_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Shared with the log sink, which may run on another thread and outlive this component.
  struct Capture {
    std::mutex mutex;
    LogRing ring;
    std::atomic<bool> stale{false};
  };
  void Detach();
  void Refresh();

  std::shared_ptr<Capture> capture_;
  LogTypeFilter showLogs_ = kAllLogTypes;
  bool showDebugLogs_ = false;
  int sink_ = 0;
  std::string shown_;
};

}  // namespace Ovix::MoxaToolkit
