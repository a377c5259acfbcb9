#include "engine/testing/app.h"
#include "publisher_sdk/orvane_sdk_initializer.h"

int main(int argc, char** argv) {
  return engine::App::Main({argv, argv + argc}, engine::DefaultScenes(), {Orvane::OrvaneSDKInitializer::Run});
}
