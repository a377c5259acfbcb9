/*
 * Binds products to their field names and finds one by a linear scan; the pointer returned points
 * into the vector, so resizing that vector can invalidate it.
 */
#include "core/products_list.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Data {

void Product::Reflect(engine::FieldVisitor& v) {
  v.Field("ID", ID);
  v.Field("Object", Object);
  v.Field("displayName", displayName);
  v.Field("weight", weight);
}

void ProductsList::Reflect(engine::FieldVisitor& v) { v.Field("products", products); }

const Product* ProductsList::GetProductByID(const std::string& id) const {
  for (const Product& p : products)
    if (p.ID == id) return &p;
  return nullptr;
}

}  // namespace Pelko::Data
