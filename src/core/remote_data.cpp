/*
 * Binds the key and value pairs to their field names and finds one by scanning in list order, so
 * an earlier duplicate hides later ones.
 */
#include "core/remote_data.h"

#include "engine/assets/field_visitor.h"

namespace PelkoSdk {

void RemoteElement::Reflect(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("value", value);
}

void RemoteData::Reflect(engine::FieldVisitor& v) { v.Field("remoteElements", remoteElements); }

const RemoteElement* RemoteData::Find(const std::string& key) const {
  for (const RemoteElement& e : remoteElements)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace PelkoSdk
