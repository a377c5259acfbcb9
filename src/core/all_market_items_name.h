#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Pelko::Data {

// Every market item, as the resource paths of their templates, read from "Pelko/AllMarketItemsName".
// An item's identifier is its template's name (the last part of the path).
struct AllMarketItemsName {
  static constexpr const char* kResourcePath = "Pelko/AllMarketItemsName";

  std::vector<std::string> allMarketItems;

  void Reflect(engine::FieldVisitor& v);
  std::vector<std::string> GetNames() const;
  // The names not in unlocked, in list order.
  std::vector<std::string> GetLockedNames(const std::vector<std::string>& unlocked) const;
};

}  // namespace Pelko::Data
