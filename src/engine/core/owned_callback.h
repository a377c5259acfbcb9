#pragma once

#include <utility>

#include "engine/core/object.h"

namespace engine {

// For APIs that take a plain function (completion callbacks, results delivered later): the
// returned function calls fn only while owner exists, so fn may capture `this` of the owner.
//   client.Send(request, OwnedCallback(*this, [this](const HttpResponse& r) { Show(r); }));
template <class Fn>
auto OwnedCallback(const Object& owner, Fn fn) {
  return [owner = Ref<Object>(&owner), fn = std::move(fn)](auto&&... args) mutable {
    if (owner) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
