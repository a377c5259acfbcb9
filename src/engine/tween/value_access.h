/*
 * Lets tweens of different value types share one representation, a Vector4. TweenValue defines the
 * packing for each supported type, and TypedValueAccess applies it around a getter and setter
 * pair, so code holding a ValueAccess sees only four floats. Spare components are packed as zero
 * and dropped on unpacking. A type without a TweenValue specialisation does not compile.
 */
#pragma once

#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/math/types.h"

namespace engine {

// How a value type travels through a generic tween: packed into a Vector4, interpolated per
// component (quaternions spherically) and unpacked again.
template <class T> struct TweenValue;

template <> struct TweenValue<float> {
  static constexpr bool kSpherical = false;
  static Vector4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(const Vector4& v) { return v.x; }
};
template <> struct TweenValue<int> {
  static constexpr bool kSpherical = false;
  // A float holds integers exactly only up to 16,777,216 in magnitude; larger ones may be rounded
  // here.
  static Vector4 Pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  // Rounds to the nearest integer instead of truncating, so a value of 4.9999 reaches 5 rather
  // than sticking at 4.
  static int Unpack(const Vector4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <> struct TweenValue<Vector2> {
  static constexpr bool kSpherical = false;
  static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0, 0}; }
  static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};
template <> struct TweenValue<Vector3> {
  static constexpr bool kSpherical = false;
  static Vector4 Pack(const Vector3& v) { return {v, 0}; }
  static Vector3 Unpack(const Vector4& v) { return Vector3(v); }
};
template <> struct TweenValue<Vector4> {
  static constexpr bool kSpherical = false;
  static Vector4 Pack(const Vector4& v) { return v; }
  static Vector4 Unpack(const Vector4& v) { return v; }
};
template <> struct TweenValue<Color> {
  static constexpr bool kSpherical = false;
  static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <> struct TweenValue<Quaternion> {
  static constexpr bool kSpherical = true;
  static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
  // The constructor takes w first while the packed order is x, y, z, w, so the reordering is
  // needed to get the same rotation back.
  static Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
};

// Reads and writes the property a generic tween animates.
class ValueAccess {
 public:
  // Virtual so that deleting through the base also destroys the getter and setter with whatever
  // they captured.
  virtual ~ValueAccess() = default;
  virtual Vector4 Get() const = 0;
  virtual void Set(const Vector4& value) = 0;
};

template <class T, class Getter, class Setter>
class TypedValueAccess final : public ValueAccess {
 public:
  TypedValueAccess(Getter getter, Setter setter) : getter_(std::move(getter)), setter_(std::move(setter)) {}
  Vector4 Get() const override { return TweenValue<T>::Pack(getter_()); }
  void Set(const Vector4& value) override { setter_(TweenValue<T>::Unpack(value)); }

 private:
  // Mutable because Get is const, while the getter may have a non-const call operator, as a
  // mutable lambda does.
  mutable Getter getter_;
  Setter setter_;
};

// The value type a getter returns.
template <class Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;

}  // namespace engine
