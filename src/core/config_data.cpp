/*
 * Hands each setting to the field visitor under a fixed name, which must match the name in the
 * data.
 */
#include "core/config_data.h"

#include "engine/assets/field_visitor.h"

namespace PelkoSdk {

void ConfigData::Reflect(engine::FieldVisitor& v) {
  v.Field("reviewStartLevel", reviewStartLevel);
  v.Field("reviewLoopCount", reviewLoopCount);
  v.Field("manualDisableLoading", manualDisableLoading);
  v.Field("loadingScreen", loadingScreen);
}

}  // namespace PelkoSdk
