#pragma once
#include <string>
#include <vector>

// Saved state of one kind of customizable item: the selected one and each item's record.
template <class Data>
struct CustomizablesDataBase {
  std::string currentId;
  std::vector<Data> customizablesList;

  template <class V>
  void Reflect(V& v) {
    v("currentId", currentId);
    v("customizablesList", customizablesList);
  }
};
