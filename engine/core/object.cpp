#include "engine/core/object.h"

#include <atomic>

namespace eng {

namespace {
// Ids only need to be unique per process; objects are created on the main thread,
// atomics keep asset loading on other threads safe should it come.
std::atomic<int> g_nextId{1};
}  // namespace

Object::Object() : instanceId_(g_nextId.fetch_add(1)), life_(std::make_shared<detail::Life>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace eng
