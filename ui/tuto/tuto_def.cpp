/*
 * Reads the numbers written as text in a tutorial script and checks the script's steps, actions
 * and exits. CheckBounds walks the steps with a StepChecker, which sends each fault to the reader
 * and also stores it in the definition, where TutoController finds it and refuses the script. The
 * checks and the controller share the same parsers, so data accepted here can be read again when
 * the step runs.
 */
#include "ui/tuto/tuto_def.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/serial/json_io.h"

namespace {

using Cond = TutoStepValidateConditionType;

// Accepts the text only as a whole and leaves out untouched on failure: "+50" gives 50, while
// "2.5", "50 " and a number too large for T are refused.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
  if (first != last && *first == '+') ++first;
  T v{};
  auto [p, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || p != last || first == last) return false;
  out = v;
  return true;
}

bool ParsePositive(const std::string& text, float& out) {
  float v = 0;
  // The fixed format stops at an exponent, so "1e3" is refused for its unread end. Words such as
  // "inf" do parse, hence the isfinite test below.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty() || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

class StepChecker {
 public:
  StepChecker(TutoDef& def, eng::SerialReader& r) : def_(def), r_(r) {}

  void Fault(const std::string& where, const std::string& what) {
    const std::string text = where + ": " + what;
    r_.Error(text);
    def_.AddFault(text);
  }

  // The condition's data, as the controller will read it.
  void Condition(const std::string& where, Cond c, const std::string& data, bool inExit) {
    switch (c) {
      case Cond::Unset:
        Fault(where, "validateCondition is missing or unknown");
        break;
      case Cond::TVC_REACH_COINS: {
        int64_t n = 0;
        if (!ParseTutoCoins(data, n))
          Fault(where, "TVC_REACH_COINS needs a whole number of coins, found \"" + data + "\"");
        break;
      }
      case Cond::TVC_DURATION: {
        float s = 0;
        // The controller sets its timer from the step's own condition and fires no duration event,
        // so an exit of this kind could not be taken.
        if (inExit)
          Fault(where, "TVC_DURATION times a step's own condition only, not an exit");
        else if (!ParseTutoSeconds(data, s))
          Fault(where, "TVC_DURATION needs a positive number of seconds such as \"2.5\", found \"" + data + "\"");
        break;
      }
      case Cond::TVC_PLAYER_STEER: {
        float s = 0;
        if (!ParsePositive(data, s))
          Fault(where, "TVC_PLAYER_STEER needs a positive number of degrees, found \"" + data + "\"");
        break;
      }
      default:
        break;
    }
  }

  void Actions(const std::string& where, const char* list, const std::vector<TutoAction>& actions) {
    for (size_t i = 0; i < actions.size(); ++i) {
      if (actions[i].action == TutoStepActionType::Unset) {
        // The two scopes add the list's name and the index to the reader's path while the fault is
        // reported.
        eng::SerialReader::Scope s(r_, list);
        eng::SerialReader::Scope at(r_, std::to_string(i));
        Fault(where, std::string(list) + " " + std::to_string(i) + ": action is missing or unknown");
      }
    }
  }

 private:
  TutoDef& def_;
  eng::SerialReader& r_;
};

}  // namespace

bool ParseTutoCoins(const std::string& text, int64_t& out) { return ParseWhole(text, out); }

bool ParseTutoSeconds(const std::string& text, float& out) { return ParsePositive(text, out); }

int32_t ParseTutoGift(const std::string& text) {
  int32_t n = 0;
  // "12" gives 12; "12a", an empty text or a value beyond 32 bits gives 0.
  return ParseWhole(text, n) ? n : 0;
}

int32_t TutoDef::StepIndex(const std::string& id) const {
  for (size_t i = 0; i < steps.size(); ++i)
    if (steps[i].id == id) return static_cast<int32_t>(i);
  return -1;
}

void TutoDef::CheckBounds(eng::SerialReader& r) {
  // A repeated check starts clean, without the faults of the one before.
  faults_.clear();
  StepChecker check(*this, r);
  std::set<std::string> ids;
  eng::SerialReader::Scope s(r, "steps");
  for (size_t i = 0; i < steps.size(); ++i) {
    const TutoStep& step = steps[i];
    eng::SerialReader::Scope at(r, std::to_string(i));
    const std::string where = "step " + std::to_string(i) + " '" + step.id + "'";
    // Steps may share an empty id; only a named step has to be unique, since exits find their goal
    // by name.
    if (!step.id.empty() && !ids.insert(step.id).second) check.Fault(where, "another step has the same id");
    check.Actions(where, "startActions", step.startActions);
    check.Actions(where, "leaveActions", step.leaveActions);
    {
      // The inner block closes this scope before the exits, which have a path of their own.
      eng::SerialReader::Scope c(r, "validateCondition");
      check.Condition(where, step.validateCondition, step.validateConditionData, false);
    }
    for (size_t e = 0; e < step.exits.size(); ++e) {
      const TutoStepExit& exit = step.exits[e];
      eng::SerialReader::Scope ex(r, "exits");
      eng::SerialReader::Scope ei(r, std::to_string(e));
      const std::string exitWhere = where + " exit " + std::to_string(e);
      check.Condition(exitWhere, exit.validateCondition, exit.validateConditionData, true);
      check.Actions(exitWhere, "actions", exit.actions);
      // An empty goToStep is valid: TakeExit then waits for the next warm-up.
      if (!exit.goToStep.empty() && StepIndex(exit.goToStep) < 0)
        check.Fault(exitWhere, "goToStep names no step: \"" + exit.goToStep + "\"");
    }
  }
}
