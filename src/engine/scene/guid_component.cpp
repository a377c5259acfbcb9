/*
 * Maps GUID strings to the components that hold them, in one table per runtime. Awake brings the
 * component's GUID to its normal form and claims the entry, OnDestroy gives it up, and Find
 * normalises its argument the same way before the lookup.
 */
#include "engine/scene/guid_component.h"

#include <unordered_map>

#include "engine/assets/field_visitor.h"
#include "engine/platform/guid.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// The holders of each runtime; a handle reads empty once its holder is gone.
struct GuidHolders {
  std::unordered_map<std::string, Ref<GuidComponent>> byGuid;
};

}  // namespace

void GuidComponent::Reflect(FieldVisitor& v) { v.Field("guid", guid); }

void GuidComponent::Awake() {
  if (guid.empty()) {
    guid = Guid::NewGuid().ToString();
    Log::Warn("GuidComponent on '" + gameObject().name() + "' has no guid in its data; it has " + guid +
              " for this run only");
  } else if (auto parsed = Guid::Parse(guid)) {
    guid = parsed->ToString();
  } else {
    // The malformed text is kept and still registered below, so Find matches it only by the exact
    // same string.
    Log::Error("GuidComponent on '" + gameObject().name() + "': \"" + guid + "\" is not a GUID (8-4-4-4-12 hex digits)");
  }
  auto& holders = Runtime::Current().Service<GuidHolders>().byGuid;
  Ref<GuidComponent>& holder = holders[guid];
  // An entry whose holder is gone reads empty and can be taken over; a live holder keeps it.
  if (holder && holder.get() != this) {
    Log::Error("GuidComponent on '" + gameObject().name() + "': " + guid + " is already held by '" +
               holder->gameObject().name() + "'");
    return;
  }
  holder = this;
}

void GuidComponent::OnDestroy() {
  auto* holders = Runtime::Current().FindService<GuidHolders>();
  if (!holders) return;
  auto it = holders->byGuid.find(guid);
  // A duplicate that was refused the entry must not erase the holder's.
  if (it != holders->byGuid.end() && it->second.get() == this) holders->byGuid.erase(it);
}

GuidComponent* GuidComponent::Find(const std::string& guid) {
  auto* holders = Runtime::Current().FindService<GuidHolders>();
  if (!holders) return nullptr;
  auto parsed = Guid::Parse(guid);
  auto it = holders->byGuid.find(parsed ? parsed->ToString() : guid);
  return it == holders->byGuid.end() ? nullptr : it->second.get();
}

}  // namespace engine
