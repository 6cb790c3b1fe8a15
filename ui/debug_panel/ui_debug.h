#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/controller/app_controller.h"
#include "app/controller/debug_function.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/debug_panel/ui_debug_dynamic_list.h"
#include "ui/widgets/text_wrapper.h"

// The developer panel: rows of buttons built at run time from the application controller's
// debug functions (a function with a sub-list opens it as a sub-panel), the version and A/B
// cohort line with a cohort picker, and the data reset.
class UIDebug : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> infos;
  eng::ObjectRef<eng::CanvasGroup> ui;
  eng::ObjectRef<eng::GameObject> videoMask;
  eng::ObjectRef<AppController> app;  // found in the scene at creation when not set
  eng::ObjectRef<eng::Transform> dynamicParentLayout;
  eng::ObjectRef<eng::GameObject> dynamicLinePrefab;
  eng::ObjectRef<eng::GameObject> dynamicButtonPrefab;     // a Button, its Label's text below it
  eng::ObjectRef<eng::GameObject> dynamicDebugListPrefab;  // carries a UIDebugDynamicList
  eng::ObjectRef<eng::RectTransform> dynamicDebugListsContainer;
  eng::ObjectRef<eng::Button> cohortsButton;
  eng::ObjectRef<eng::Button> resetButton;
  DebugFunction abCohortFunction;  // the cohort picker, built when opened

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("infos", infos);
    v("ui", ui);
    v("videoMask", videoMask);
    v("app", app);
    v("dynamicParentLayout", dynamicParentLayout);
    v("dynamicLinePrefab", dynamicLinePrefab);
    v("dynamicButtonPrefab", dynamicButtonPrefab);
    v("dynamicDebugListPrefab", dynamicDebugListPrefab);
    v("dynamicDebugListsContainer", dynamicDebugListsContainer);
    v("cohortsButton", cohortsButton);
    v("resetButton", resetButton);
  }

  void UpdateInfo();
  void ResetData();
  void ToggleUI(bool value);
  void OpenAbCohorts();
  void FillDynamicDebugs(const std::vector<DebugFunction>& debugFunctions, eng::Transform* layout);
  // Opens `functions` as a sub-panel; returns it (null without a sub-panel template).
  UIDebugDynamicList* OpenSubPanel(const std::vector<DebugFunction>& functions);

  void Awake() override;
  void OnEnable() override;

 private:
  std::function<void()> HandlerOf(const DebugFunction& f);
  bool built_ = false;
};
