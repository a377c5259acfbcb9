/*
 * Turns the list of template paths into item names and filters out those already unlocked.
 */
#include "core/all_market_items_name.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

void AllMarketItemsName::Reflect(engine::FieldVisitor& v) { v.Field("allMarketItems", allMarketItems); }

std::vector<std::string> AllMarketItemsName::GetNames() const {
  std::vector<std::string> names;
  names.reserve(allMarketItems.size());
  for (const std::string& path : allMarketItems) {
    const size_t slash = path.rfind('/');
    // "Market/Milk" gives "Milk"; a path without a slash is its own name.
    names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
  }
  return names;
}

std::vector<std::string> AllMarketItemsName::GetLockedNames(const std::vector<std::string>& unlocked) const {
  std::vector<std::string> locked;
  // GetNames returns a fresh vector that lives for the whole loop, so its strings can be moved
  // out. Each name is searched for linearly, and duplicates in the list stay duplicates.
  for (std::string& name : GetNames())
    if (std::find(unlocked.begin(), unlocked.end(), name) == unlocked.end()) locked.push_back(std::move(name));
  return locked;
}

}  // namespace Pelko::Data
