#pragma once

#include <string>
#include <vector>

namespace engine {

// Walks every registered component type: a default instance's fields are written to JSON, read
// into a fresh instance and written again, and an object holding it goes through a template
// document and back. Returns one line per type that does not come back as it went.
std::vector<std::string> RoundTripRegisteredTypes();

}  // namespace engine
