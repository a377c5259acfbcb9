#pragma once

#include <string>

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

// What a customer's identity card shows.
struct IDConfig {
  std::string Name;
  std::string correctPhoto;  // sprite: the customer's own face
  std::string wrongPhoto;    // sprite: the face on a borrowed card

  void Reflect(engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("correctPhoto", correctPhoto);
    v.Field("wrongPhoto", wrongPhoto);
  }
};

// A customer's card as configuration.
struct CustomerIDData {
  IDConfig idConfig;

  void Reflect(engine::FieldVisitor& v) { v.Field("IDConfig", idConfig); }
};

}  // namespace Pelko::Runtime
