// Object ids and life tokens.
#include "platform/core/object.h"

namespace pel {
namespace {
int64_t g_nextId = 1;
}
Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::Life>()) {}
Object::~Object() { life_->alive = false; }
}  // namespace pel
