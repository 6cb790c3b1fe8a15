#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "track/level_builder/level_builder_base.h"

// Keeps only the current section built, at the origin; the next one replaces it.
class LevelBuilderSingleSections : public LevelBuilderBase {
 public:
  int32_t CurrentSectionIndex = 0;

  ::Section* CurrentSection() const override { return _CurrentSection.get(); }
  bool NextSection() override;

 protected:
  void _GenerateLevel(int64_t levelIdx, Ovix::MoxaToolkit::SeededRandom& random) override;

 private:
  void CreateSection();

  Ovix::MoxaToolkit::SeededRandom* random_ = nullptr;
  eng::ObjectRef<::Section> _CurrentSection;
};
