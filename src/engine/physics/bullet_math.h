/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's. Bullet's
 * quaternion constructor takes w last and the engine's takes it first, hence the differing order.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/types.h"

namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine
