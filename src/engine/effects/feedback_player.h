#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

class MethodTable;
struct FeedbackEffect;

// Plays a named feedback of assets/Feedbacks.json on its object: its sounds, punches, shakes,
// particles and haptics together, each after its own delay. Playing again while a punch or shake
// still runs ends that one at its rest value first, so repeated feedback never drifts.
class FeedbackPlayer : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void OnDestroy() override;

  void Play() { PlayFeedback(feedback); }
  // An unknown name is logged.
  void PlayFeedback(const std::string& name);

  std::string feedback;

 private:
  void Run(const FeedbackEffect& effect);
  Tween Move(const FeedbackEffect& effect, Transform& target);

  std::vector<TweenRef> moves_;    // punches and shakes: ended at their rest value by a replay
  std::vector<TweenRef> delayed_;  // effects still waiting: dropped by a replay
};

}  // namespace engine
