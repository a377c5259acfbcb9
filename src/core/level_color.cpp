/*
 * Lists the eight colours for a reflection visitor, each under a key equal to its member name.
 */
#include "core/level_color.h"

namespace Pelko::Data {

void LevelColor::Reflect(engine::FieldVisitor& v) {
  v.Field("background", background);
  v.Field("player", player);
  v.Field("ground", ground);
  v.Field("obstacle", obstacle);
  v.Field("safe", safe);
  v.Field("props_1", props_1);
  v.Field("props_2", props_2);
  v.Field("props_3", props_3);
}

}  // namespace Pelko::Data
