#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Pelko::Data {

struct Product {
  std::string ID;
  std::string Object;  // template of the item
  std::string displayName;
  int weight = 0;      // chance in a weighted draw

  void Reflect(engine::FieldVisitor& v);
};

// Every product a reward can be, read from "Pelko/ProductsList".
struct ProductsList {
  static constexpr const char* kResourcePath = "Pelko/ProductsList";

  std::vector<Product> products;

  void Reflect(engine::FieldVisitor& v);
  // The first product with that ID; nullptr when none.
  const Product* GetProductByID(const std::string& id) const;
};

}  // namespace Pelko::Data
