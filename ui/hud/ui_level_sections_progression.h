#pragma once
#include <vector>

#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "match/fwd.h"
#include "ui/hud/ui_section.h"

class AppController;

// The strip of section markers: the level's number, one marker per section, the next level's
// number on the last one; markers before the current section are complete.
class UILevelSectionsProgression : public eng::Behaviour {
 public:
  eng::ObjectRef<UISection> startSection;
  eng::ObjectRef<UISection> sectionPrefab;
  eng::ObjectRef<eng::Transform> sectionsCont;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("startSection", startSection);
    v("sectionPrefab", sectionPrefab);
    v("sectionsCont", sectionsCont);
  }

  const std::vector<eng::ObjectRef<UISection>>& sections() const { return sections_; }

  void Setup(AppController* app);
  void InitSections();
  void RefreshSections(bool currentComplete);

  void OnDestroy() override;

 private:
  // Scales the strip (the parent of sectionsCont) down until it fits this object's width.
  void FitToWidth();
  void OnSectionCompleted() { RefreshSections(true); }
  void OnSectionChanged() { RefreshSections(false); }
  void Unsubscribe();
  AppController* app_ = nullptr;
  eng::ObjectRef<CoreController> core_;
  std::vector<eng::ObjectRef<UISection>> sections_;
};
