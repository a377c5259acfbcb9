#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;

// Runs the routines of all components. Stopping only marks a routine; frames are destroyed at a
// point where none is executing, so a routine may stop itself or its owner safely.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return entries_.size(); }

  // Called by the runtime: after Update (per frame) and after each fixed step.
  void TickFrame();
  void TickFixed();

  // Used by Routine::await_suspend to start a child for the routine being resumed.
  bool StartChild(Routine::Handle parent, Routine::Handle child);

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
    uint64_t parent = 0;
    bool stopped = false;
  };
  Entry* Find(uint64_t id);
  const Entry* Find(uint64_t id) const;
  bool Ready(const Entry& e, bool fixedPhase);
  void Resume(size_t index);
  void MarkStopped(Entry& e);
  void Sweep();
  void Tick(bool fixedPhase);

  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;              // > 0 while a routine is executing
  uint64_t current_ = 0;       // id of the routine executing now
};

}  // namespace engine
