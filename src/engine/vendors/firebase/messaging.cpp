/*
 * Delivers the registration token and incoming messages to subscribers through VendorDeliveries.
 * Each token subscription gets one delivery of its own, while a message goes to the callback list
 * as it stands when the delivery runs.
 */
#include "engine/vendors/firebase/messaging.h"

#include <utility>

#include "engine/runtime.h"
#include "engine/vendors/firebase/installations.h"
#include "engine/vendors/vendor_config.h"
#include "engine/vendors/vendor_deliveries.h"

namespace engine::vendors::firebase {

Messaging& Messaging::Instance() { return Runtime::Current().Service<Messaging>(); }

std::string Messaging::RegistrationToken() {
  const std::string configured = VendorConfig::Instance().String("firebase.messaging.token", "");
  return configured.empty() ? Installations::InstallationId() + ":APA91b-standin" : configured;
}

Messaging::Id Messaging::SubscribeTokenReceived(TokenHandler handler) {
  // Only the new subscriber hears the registration; others already have the token.
  const Id id = nextTokenId_++;
  tokenHandlers_[id] = std::make_shared<TokenHandler>(std::move(handler));
  // The lambda captures the id and not the handler, so unsubscribing during the delay cancels the
  // delivery.
  VendorDeliveries::After(VendorConfig::Instance().Seconds("firebase.messaging.delaySeconds", 0), [this, id] {
    auto it = tokenHandlers_.find(id);
    if (it == tokenHandlers_.end() || !*it->second) return;
    const std::shared_ptr<TokenHandler> handler = it->second;  // the handler may unsubscribe itself
    // The token is read at delivery time, and args lasts only for the call, so a handler must copy
    // what it keeps.
    const TokenReceivedEventArgs args{RegistrationToken()};
    (*handler)(&args);
  });
  return id;
}

void Messaging::UnsubscribeTokenReceived(Id id) { tokenHandlers_.erase(id); }

// This id comes from the callback list, not from nextTokenId_, so it is no use for
// UnsubscribeTokenReceived.
Messaging::Id Messaging::SubscribeMessageReceived(MessageHandler handler) { return messageReceived_.Add(std::move(handler)); }

void Messaging::UnsubscribeMessageReceived(Id id) { messageReceived_.Remove(id); }

void Messaging::Receive(FirebaseMessage message) {
  VendorDeliveries::After(0, [this, args = MessageReceivedEventArgs{std::move(message)}] { messageReceived_.Invoke(&args); });
}

}  // namespace engine::vendors::firebase
