/*
 * Opens a web page on press, at once or, with delayed set, after kDelaySeconds.
 */
#include "framework/ui/custom_url_button.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/browser.h"
#include "engine/tween/tweens.h"

namespace Pelko::UI {

void CustomURLButton::Reflect(engine::FieldVisitor& v) {
  CustomButtonBase::Reflect(v);
  v.Field("url", url);
}

void CustomURLButton::OnButtonPressed() {
  PlayPressAnimation();
  if (!delayed) {
    engine::Browser::OpenURL(url);
    return;
  }
  // The address is copied into the callback, so a later change to url does not affect it.
  engine::Tweens::DelayedCall(kDelaySeconds, [page = url] { engine::Browser::OpenURL(page); }).SetTarget(this);
}

}  // namespace Pelko::UI
