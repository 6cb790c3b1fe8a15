#include "track/sections/check_optionals_helper.h"

#include "engine/core/game_object.h"
#include "toolkit/random/moxa_random.h"
#include "track/sections/optional_element.h"

void CheckOptionalsHelper::RandomOptionals() {
  // A preview, not a level: any seed will do, but not always the same one.
  Ovix::MoxaToolkit::SeededRandom fresh(Ovix::MoxaToolkit::MoxaRandom::Generator().Next());
  OptionalElement::CheckChildrenAppearance(transform(), fresh);
}

void CheckOptionalsHelper::ShowAll() {
  for (OptionalElement* e : GetComponentsInChildren<OptionalElement>(true))
    for (auto& entry : e->instancePool)
      if (eng::GameObject* go = entry.element.get()) go->SetActive(true);
}
