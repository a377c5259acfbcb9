#include "engine/platform/application_info.h"

#include "engine/assets/resources.h"

namespace engine {
namespace {

// A missing resource or field is logged by the loader or here, and the fallback stands in.
std::string Field(const char* name, const char* fallback) {
  auto json = Resources::LoadJson(ApplicationInfo::kResourcePath);
  if (!json) return fallback;
  const auto it = (*json)->find(name);
  if (it == (*json)->end() || !it->is_string()) {
    Log::Warn(Resources::SourceName(ApplicationInfo::kResourcePath) + " has no text \"" + name + "\"; using \"" +
              fallback + "\"");
    return fallback;
  }
  return it->get<std::string>();
}

}  // namespace

std::string ApplicationInfo::productName() { return Field("productName", "Shopfloor"); }

std::string ApplicationInfo::version() { return Field("version", "0.0.0"); }

}  // namespace engine
