#pragma once
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "ui/widgets/text_wrapper.h"

// One line of the leaderboard: "#rank", a name and an optional score.
class UILeaderBoardSlot : public eng::Behaviour {
 public:
  bool isPlayer = false;  // this line is the player's
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> nameText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> rank;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> info;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("isPlayer", isPlayer);
    v("nameText", nameText);
    v("rank", rank);
    v("info", info);
  }

  // The info text changes only when a score is given.
  void Setup(int rankId, const std::string& name, const std::optional<std::string>& score = std::nullopt);
};
