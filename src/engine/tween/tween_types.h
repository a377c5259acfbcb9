#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace engine {

class Object;

// How a tween with more than one loop starts its next loop.
enum class LoopType : uint8_t {
  Restart,      // from the start value again
  Yoyo,         // backwards, then forwards again
  Incremental,  // from where the last loop ended, by the same change (moves, scales, values)
};
// "restart", "yoyo", "incremental" for reflected fields (field_visitor.h).
struct EnumName;
std::span<const EnumName> ReflectEnumNames(LoopType);

// How a rotation to euler angles travels.
enum class RotateMode : uint8_t {
  Fast,           // the shortest way on each axis
  FastBeyond360,  // the literal difference of the angles, so 720 on one axis spins twice
  WorldAxisAdd,   // turns by the angles about the world axes, on top of the start rotation
  LocalAxisAdd,   // the same about the object's own axes
};

// The name a tween is controlled by: a string, a number or none.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int id) : value_(static_cast<int64_t>(id)) {}
  TweenId(int64_t id) : value_(id) {}
  TweenId(std::string id) : value_(std::move(id)) {}
  TweenId(const char* id) : value_(std::string(id)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool operator==(const TweenId&) const = default;
  std::string ToString() const;

 private:
  std::variant<std::monostate, int64_t, std::string> value_;
};

// Picks the tweens a manager operation applies to: all, those with an id, or those of a target.
// Tweens nested in a sequence are never picked: they belong to their sequence.
struct TweenFilter {
  enum class By : uint8_t { All, Id, Target };
  By by = By::All;
  TweenId id;
  uint32_t slot = 0, generation = 0;

  static TweenFilter All() { return {}; }
  static TweenFilter Id(TweenId id) { return {By::Id, std::move(id)}; }
  static TweenFilter Target(const Object& target);
};

}  // namespace engine
