#pragma once

#include <string>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace PelkoSdk {

struct RemoteElement {
  std::string key;
  std::string value;

  void Reflect(engine::FieldVisitor& v);
};

// Local defaults of the remote values, read from "Pelko/RemoteData".
struct RemoteData {
  static constexpr const char* kResourcePath = "Pelko/RemoteData";

  std::vector<RemoteElement> remoteElements;

  void Reflect(engine::FieldVisitor& v);
  // The first element with exactly this key; nullptr when none.
  const RemoteElement* Find(const std::string& key) const;
};

}  // namespace PelkoSdk
