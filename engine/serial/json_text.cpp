/*
 * Parses JSON text in two passes after a size check. The first pass streams through the tokens
 * with a stack of open containers and stops at the first one nested too deep, noting its path.
 * Only text that gets through is parsed again into a Json value, so that parse meets bounded
 * nesting.
 */
#include "engine/serial/json_text.h"

#include <vector>

namespace eng {

namespace {
// A first pass that only checks nesting, so the parse that builds values never goes deep.
class DepthCheck : public nlohmann::json_sax<Json> {
 public:
  explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // Kept until the next value arrives; if that is a container, the key becomes its path segment.
    // A key occurs only inside an object, so a frame exists.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = std::string("malformed JSON: ") + e.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array;
    size_t next = 0;
    std::string key;
    std::string seg;  // how the parent reaches this container
  };
  std::string SegmentOfNextValue() {
    if (frames_.empty()) return {};
    Frame& f = frames_.back();
    // Reading an array index also advances it, so call this once per container.
    return f.array ? std::to_string(f.next++) : f.key;
  }
  bool Value() {
    // Scalars need no segment but still take up an index: in [0, {}] the object must be reported
    // as 1.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }
  bool Open(bool array) {
    std::string seg = SegmentOfNextValue();
    // Counts the containers already open, so a limit of 2 refuses the third bracket of [[[1]]].
    // The path starts at frame 1 because the root has no segment, giving /0/0.
    if (static_cast<int>(frames_.size()) >= maxDepth_) {
      std::vector<std::string> segs;
      for (size_t i = 1; i < frames_.size(); ++i) segs.push_back(frames_[i].seg);
      segs.push_back(seg);
      error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels at " +
               SerialReader::PointerOf(segs.data(), segs.size());
      return false;
    }
    frames_.push_back(Frame{array, 0, {}, std::move(seg)});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  int maxDepth_;
  std::vector<Frame> frames_;
  std::string error_;
};
}  // namespace

// The error pointer may be null, and its string is left untouched on success.
std::optional<Json> ParseJsonText(const std::string& text, std::string* error, const JsonLimits& limits) {
  auto fail = [&](std::string e) -> std::optional<Json> {
    if (error) *error = std::move(e);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes)
    return fail("larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) + ")");
  DepthCheck check(limits.maxDepth);
  // A handler that returns false ends the pass and makes sax_parse return false, for bad syntax
  // and excess depth alike.
  if (!Json::sax_parse(text, &check)) return fail(check.error().empty() ? "malformed JSON" : check.error());
  try {
    return Json::parse(text);
  } catch (const std::exception& e) {
    return fail(std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace eng
