/*
 * Fetches the crash reporting service from the current runtime.
 */
#include "engine/vendors/firebase/crashlytics.h"

#include "engine/runtime.h"

namespace engine::vendors::firebase {

Crashlytics& Crashlytics::Instance() { return Runtime::Current().Service<Crashlytics>(); }

}  // namespace engine::vendors::firebase
