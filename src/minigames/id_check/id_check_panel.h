#pragma once

#include <functional>

#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_panel.h"
#include "minigames/id_check/customer_id.h"
#include "minigames/id_check/id_check_config.h"

namespace Pelko::UI {

// The customer's identity card with a sell and a refuse (police) button. It only reports the
// decision; the shop decides what a wrong one costs and then asks for the matching failure view.
class IdCheckPanel : public UIPanel {
 public:
  // Ages on the cards, [min, max).
  static constexpr int kMinorAgeMin = 15, kMinorAgeMax = 17;
  static constexpr int kAdultAgeMin = 23, kAdultAgeMax = 28;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);

  void Show(const Pelko::Runtime::IdCheckConfig& idCheckConfig, const Pelko::Runtime::CustomerID* customerID,
            std::function<void()> onSell, std::function<void()> onDontSell);
  void OnSellButtonClick();
  void OnPoliceButtonClick();
  // Sold to a minor.
  void ShowFailIllegal();
  // Refused an adult.
  void ShowFaiLegal();

  engine::Ref<engine::Text> actualAgeText, fakeAgeText, nameText;
  engine::Ref<engine::Image> photoImage, fakePhotoImage;
  engine::Ref<engine::GameObject> idCheckParent, failParent, failIllegalParent, failLegalParent;

 private:
  void ShowFail(bool illegal);
  // A decision is taken once: the callbacks go before they run, so a second tap does nothing.
  void Decide(std::function<void()>& decision);

  std::function<void()> _onSell, _onDontSell;
  Pelko::Runtime::IdCheckScenarioType _idCheckScenarioType = Pelko::Runtime::IdCheckScenarioType::CorrectID;
};

}  // namespace Pelko::UI
