#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Base of everything a handle can point at. Each live object owns one slot of the registry;
// destroying it bumps the slot's generation so old handles read as empty.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

class ObjectRegistry {
 public:
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    return slot < entries_.size() && entries_[slot].generation == generation ? entries_[slot].object : nullptr;
  }
  static size_t LiveCount() { return entries_.size() - free_.size(); }

 private:
  friend class Object;
  struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static inline std::vector<Entry> entries_;
  static inline std::vector<uint32_t> free_;
};

// Generation-checked handle: safe to keep across frames, empty once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    }
  }
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(slot_, generation_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return slot_ == other.slot_ && generation_ == other.generation_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // generations start at 1, so a default handle never resolves
};

}  // namespace engine
