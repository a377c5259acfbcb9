#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"

namespace Pelko::UI {

// Base of every screen of the game. A panel's object is active exactly while it is open.
class UIPanel : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  virtual void Open();
  virtual void Close();
  bool isOpen() const;

  // The group whose object is shown and hidden; the panel's own when not set.
  engine::Ref<engine::CanvasGroup> canvasGroup;

 protected:
  engine::CanvasGroup* Group();
};

}  // namespace Pelko::UI
