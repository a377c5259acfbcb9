#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;

// Runs the routines of all components. Stopping only marks a routine; frames are destroyed at a
// point where none is executing, so a routine may stop itself or its owner safely. Routines live
// in slots named by their handles, and each owner links its own, so finding one and stopping an
// owner's routines take time in what is found, not in how many routines run.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return running_; }

  // Called by the runtime: after Update (per frame) and after each fixed step.
  void TickFrame();
  void TickFixed();

  // Used by Routine::await_suspend to start a child for the routine being resumed.
  bool StartChild(Routine::Handle parent, Routine::Handle child);

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Entry {
    uint32_t generation = 1;
    bool used = false;
    bool stopped = false;
    Ref<Component> owner;
    Routine::Handle handle;
    uint32_t parent = kNone;  // the routine awaiting this one
    uint32_t prevOfOwner = kNone, nextOfOwner = kNone;
  };
  static uint64_t IdOf(uint32_t slot, uint32_t generation) { return (uint64_t{generation} << 32) | slot; }
  uint64_t IdOf(uint32_t slot) const { return IdOf(slot, entries_[slot].generation); }
  // The slot of a live (possibly stopped, not yet swept) routine, or kNone.
  uint32_t Find(uint64_t id) const;
  uint32_t Add(Component& owner, Routine::Handle handle, uint32_t parent);
  bool Ready(uint32_t slot, bool fixedPhase);
  void Resume(uint32_t slot);
  void MarkStopped(uint32_t slot);
  void Release(uint32_t slot);
  void Sweep();
  void Tick(bool fixedPhase);
  void CompactOrder();

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint64_t> order_;     // ids in start order; ids that no longer resolve are dropped lazily
  std::vector<uint32_t> stopped_;   // stopped, waiting for the sweep
  size_t running_ = 0;
  int depth_ = 0;                   // > 0 while a routine is executing
  uint32_t current_ = kNone;        // slot of the routine executing now
};

}  // namespace engine
