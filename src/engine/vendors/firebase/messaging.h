#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/callback_list.h"

namespace engine::vendors::firebase {

struct FirebaseMessage {
  std::string messageId;
  std::string from;
  std::string notificationTitle;
  std::string notificationBody;
  std::map<std::string, std::string> data;
};

struct TokenReceivedEventArgs {
  std::string token;
};

struct MessageReceivedEventArgs {
  FirebaseMessage message;
};

// Cloud Messaging. Subscribing to tokens registers the app: the registration token
// ("firebase.messaging.token", or one made from the installation id when that is empty) reaches
// the new subscriber after "firebase.messaging.delaySeconds". Messages arrive through Receive,
// the stand-in's push. Handlers get a pointer, as the vendor may hand over none. A runtime service.
class Messaging {
 public:
  using TokenHandler = std::function<void(const TokenReceivedEventArgs*)>;
  using MessageHandler = CallbackList<const MessageReceivedEventArgs*>::Fn;
  using Id = uint64_t;

  static Messaging& Instance();

  Id SubscribeTokenReceived(TokenHandler handler);
  void UnsubscribeTokenReceived(Id id);
  Id SubscribeMessageReceived(MessageHandler handler);
  void UnsubscribeMessageReceived(Id id);

  // Delivers a message to the subscribers on the next frame.
  void Receive(FirebaseMessage message);

  static std::string RegistrationToken();

 private:
  std::map<Id, std::shared_ptr<TokenHandler>> tokenHandlers_;
  Id nextTokenId_ = 1;
  CallbackList<const MessageReceivedEventArgs*> messageReceived_;
};

}  // namespace engine::vendors::firebase
