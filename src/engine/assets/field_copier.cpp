/*
 * Copies a component's fields in two passes over Reflect. Capture flattens the source into a list
 * of entries, with each compound followed by its contents, and CopyVisitor then walks that list
 * while the destination visits its own fields. Fields are matched by position and kind, not by
 * name, so both sides must visit the same sequence. A list of ints {7, 9} becomes three entries:
 * the list with count 2 and end 3, then 7, then 9.
 */
#include "engine/assets/field_copier.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Entry = FieldCopier::Entry;
using Compound = FieldCopier::Compound;

// Records the source's fields: small values by value (enums and vector<bool> elements are
// temporaries), JSON by value too (curves visit a temporary one), strings by address.
class Capture : public FieldVisitor {
 public:
  Capture(std::vector<Entry>& entries, std::vector<std::string>& keys) : entries_(entries), keys_(keys) {}

  void Visit(const char*, bool& v) override { Push(v); }
  void Visit(const char*, int& v) override { Push(v); }
  void Visit(const char*, float& v) override { Push(v); }
  void Visit(const char*, double& v) override { Push(v); }
  // Only the address is kept, so the source string must stay alive and unchanged until the replay
  // has read it.
  void Visit(const char*, std::string& v) override { Push(static_cast<const std::string*>(&v)); }
  void Visit(const char*, Vector2& v) override { Push(v); }
  void Visit(const char*, Vector3& v) override { Push(v); }
  void Visit(const char*, Vector4& v) override { Push(v); }
  void Visit(const char*, Quaternion& v) override { Push(v); }
  void Visit(const char*, Color& v) override { Push(v); }
  void Visit(const char*, nlohmann::json& v) override { Push(v); }
  void Visit(const char*, RefSlot& ref) override { Push(ref.Get()); }
  void VisitEnum(const char*, int& v, EnumNames) override { Push(v); }

  // The elements are recorded through this same visitor, so nested compounds land between the
  // list's entry and its end.
  void VisitList(const char*, size_t& size, const std::function<void(size_t)>&,
                 const std::function<void(size_t, FieldVisitor&)>& element) override {
    const size_t at = Open(Compound::List, size);
    for (size_t i = 0; i < size; ++i) element(i, *this);
    Close(at);
  }
  void VisitRecord(const char*, const std::function<void(FieldVisitor&)>& fields) override {
    const size_t at = Open(Compound::Record, 0);
    fields(*this);
    Close(at);
  }
  void VisitMap(const char*, const std::function<std::vector<std::string>()>& keys, const std::function<void()>&,
                const std::function<void(const std::string&, FieldVisitor&)>& element) override {
    std::vector<std::string> present = keys();
    const size_t at = Open(Compound::Map, present.size());
    for (std::string& key : present) {
      // Remembers where the value will start, since element may add many entries for one key.
      const size_t value = entries_.size();
      element(key, *this);
      // The first entry of each value carries its key.
      if (value < entries_.size()) entries_[value].key = static_cast<uint32_t>(keys_.size());
      // Pushed after the index was taken, so keys_.size() above was this key's own index. The move
      // also has to wait until element has used the key.
      keys_.push_back(std::move(key));
    }
    Close(at);
  }

 private:
  template <class T>
  void Push(const T& v) {
    entries_.push_back({});
    entries_.back().value = v;
  }
  // Returns an index rather than a pointer, because recording the contents can reallocate the
  // vector. Close fills in the end once the contents are known.
  size_t Open(Compound compound, size_t count) {
    entries_.push_back({});
    entries_.back().compound = compound;
    entries_.back().count = count;
    return entries_.size() - 1;
  }
  void Close(size_t at) { entries_[at].end = static_cast<uint32_t>(entries_.size()); }

  std::vector<Entry>& entries_;
  std::vector<std::string>& keys_;
};

// Replays the entries onto the destination, which visits the same fields in the same order.
class CopyVisitor : public FieldVisitor {
 public:
  // Handles the entries from begin up to end. Nested visitors get a smaller range but share the
  // broken flag by reference, so a mismatch deep inside stops the outer levels too.
  CopyVisitor(const std::vector<Entry>& entries, const std::vector<std::string>& keys, const ObjectMap& map, size_t begin,
        size_t end, bool& broken)
      : entries_(entries), keys_(keys), map_(map), next_(begin), end_(end), broken_(broken) {}

  void Visit(const char* name, bool& v) override { Take(name, v); }
  void Visit(const char* name, int& v) override { Take(name, v); }
  void Visit(const char* name, float& v) override { Take(name, v); }
  void Visit(const char* name, double& v) override { Take(name, v); }
  void Visit(const char* name, Vector2& v) override { Take(name, v); }
  void Visit(const char* name, Vector3& v) override { Take(name, v); }
  void Visit(const char* name, Vector4& v) override { Take(name, v); }
  void Visit(const char* name, Quaternion& v) override { Take(name, v); }
  void Visit(const char* name, Color& v) override { Take(name, v); }
  void VisitEnum(const char* name, int& v, EnumNames) override { Take(name, v); }
  void Visit(const char* name, std::string& v) override {
    if (auto* source = Next<const std::string*>(name)) v = **source;
  }
  void Visit(const char* name, nlohmann::json& v) override {
    if (auto* source = Next<nlohmann::json>(name)) v = *source;
  }
  void Visit(const char* name, RefSlot& ref) override {
    auto* source = Next<Object*>(name);
    if (!source) return;
    // A reference inside the copied tree moves to the matching copy; one that points outside it
    // keeps its original target.
    Object* copy = map_.Find(*source);
    ref.Set(copy ? copy : *source);
  }

  void VisitList(const char* name, size_t&, const std::function<void(size_t)>& resize,
                 const std::function<void(size_t, FieldVisitor&)>& element) override {
    const Entry* list = Open(name, Compound::List);
    if (!list) return;
    // The destination gets its final size before any element is visited, so element(i) has
    // something to write to. An empty list resizes to 0 and skips the loop.
    resize(list->count);
    size_t at = next_;
    for (size_t i = 0; i < list->count && !broken_; ++i) {
      const size_t itemEnd = SubtreeEnd(at);
      // Each item sees only its own entries, so an element that visits too many fields breaks the
      // copy instead of reading into its neighbour.
      CopyVisitor item(entries_, keys_, map_, at, itemEnd, broken_);
      element(i, item);
      at = itemEnd;
    }
    // Continues after the whole list, since the item visitors advanced their own positions and not
    // this one.
    next_ = list->end;
  }
  void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) override {
    const Entry* record = Open(name, Compound::Record);
    if (!record) return;
    CopyVisitor members(entries_, keys_, map_, next_, record->end, broken_);
    fields(members);
    next_ = record->end;
  }
  void VisitMap(const char* name, const std::function<std::vector<std::string>()>&, const std::function<void()>& clear,
                const std::function<void(const std::string&, FieldVisitor&)>& element) override {
    const Entry* map = Open(name, Compound::Map);
    if (!map) return;
    // Cleared first, so keys that exist only in the destination do not survive the copy.
    clear();
    size_t at = next_;
    for (size_t i = 0; i < map->count && !broken_; ++i) {
      const size_t valueEnd = SubtreeEnd(at);
      CopyVisitor value(entries_, keys_, map_, at, valueEnd, broken_);
      // The key was stored on the first entry of the value, which is where at points.
      element(keys_[entries_[at].key], value);
      at = valueEnd;
    }
    next_ = map->end;
  }

 private:
  // Finds where the item starting at this index ends: a plain value at 4 ends at 5, while a
  // compound at 4 with end 9 ends at 9.
  size_t SubtreeEnd(size_t at) const {
    return entries_[at].compound == Compound::None ? at + 1 : entries_[at].end;
  }
  // Only the first mismatch is logged; once the flag is set, later visits return without touching
  // their fields. Fields copied before it keep their new values.
  void Break(const char* name) {
    if (!broken_) Log::Error(std::string("copy: the fields differ between original and copy at '") + name + "'");
    broken_ = true;
  }
  // Returns the next plain value and steps past it. Running out of entries, meeting a compound or
  // finding another stored type all count as a mismatch.
  template <class T>
  const T* Next(const char* name) {
    if (broken_) return nullptr;
    const T* v = next_ < end_ && entries_[next_].compound == Compound::None ? std::get_if<T>(&entries_[next_].value)
                                                                            : nullptr;
    if (!v) {
      Break(name);
      return nullptr;
    }
    ++next_;
    return v;
  }
  template <class T>
  void Take(const char* name, T& v) {
    if (const T* source = Next<T>(name)) v = *source;
  }
  const Entry* Open(const char* name, Compound compound) {
    if (broken_) return nullptr;
    if (next_ >= end_ || entries_[next_].compound != compound) {
      Break(name);
      return nullptr;
    }
    // Steps onto the first entry of the contents. The pointer stays valid because the entries do
    // not change during the replay.
    return &entries_[next_++];
  }

  const std::vector<Entry>& entries_;
  const std::vector<std::string>& keys_;
  const ObjectMap& map_;
  size_t next_, end_;
  bool& broken_;
};

}  // namespace

// Sorts by the original's address, which the binary search in Find depends on; a pair added later
// needs another Seal.
void ObjectMap::Seal() { std::sort(pairs_.begin(), pairs_.end()); }

Object* ObjectMap::Find(const Object* original) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                             [](const std::pair<const Object*, Object*>& p, const Object* o) { return p.first < o; });
  return it != pairs_.end() && it->first == original ? it->second : nullptr;
}

void FieldCopier::Copy(Component& from, Component& to, const ObjectMap& map) {
  // Clearing empties the vectors but keeps their capacity for the next component.
  entries_.clear();
  keys_.clear();
  Capture capture(entries_, keys_);
  from.Reflect(capture);
  bool broken = false;
  CopyVisitor apply(entries_, keys_, map, 0, entries_.size(), broken);
  to.Reflect(apply);
}

}  // namespace engine
