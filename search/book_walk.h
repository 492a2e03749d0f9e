// The search's walk over many articles, spread over worker threads. The
// workers only load article texts and match them; everything the user sees
// (the view, windows, messages, settings) is done on the thread that started
// the walk, article by article in the walk's own order.
#pragma once

#include <cstddef>

#include "base/app_state.h"

// How many worker threads the walk uses: the machine's cores, at most 8.
// The threads are made at the first walk and kept.
std::size_t WalkWorkers();

// How many consecutive articles of a walk of `count` a worker takes at once.
std::size_t WalkChunk(std::size_t count);

// How many articles of a walk of `count` may be in hand at once (being
// searched, or done and not yet taken): two chunks per worker. A chunk holds
// at most one article text at a time (it ends at a result that keeps one),
// so the walk holds at most two texts per worker.
std::size_t WalkSlots(std::size_t count);

// One walk's steps. Work runs on a worker for each index of the walk, the
// indices of a chunk in turn; Take runs on the walk's own thread, in index
// order, with the slot that Work filled; Drop releases a slot that will not
// be taken (the walk ended before it). Slots are reused: index i uses slot
// i % WalkSlots(count).
class WalkSteps {
  public:
    // True when the result may end the walk (a hit): the rest of its chunk
    // is left undone, and the chunk is taken soon.
    virtual bool Work(std::size_t index, std::size_t slot) = 0;
    // `worked` false: Work did not run for this index (its chunk ended
    // early) and the walk goes on to it, so Take does it. False ends the
    // walk here.
    virtual bool Take(std::size_t index, std::size_t slot, bool worked) = 0;
    virtual void Drop(std::size_t slot) = 0;

  protected:
    ~WalkSteps() = default;
};

// Watches a walk from the window's thread: keeps the window answering and
// may stop the walk. The Win32 shell installs one; without one the walk's
// thread simply waits.
class WalkWatch {
  public:
    virtual ~WalkWatch() = default;
    // The walk starts, on behalf of `owner` (the window that asked for it).
    virtual void Begin(WindowHandle owner) = 0;
    // Called after each article taken and every few milliseconds while the
    // next one is awaited, with the articles taken so far and the walk's
    // length. False stops the walk at once.
    virtual bool Continue(std::size_t taken, std::size_t total) = 0;
    // The walk is over (finished, ended by Take, or stopped).
    virtual void End() = 0;
};

// Installs the watch used by every walk; returns the previous one.
WalkWatch* SetWalkWatch(WalkWatch* watch);

enum class WalkEnd {
    Finished,  // every index was taken
    Ended,     // Take returned false
    Stopped,   // the watch stopped it
    Busy,      // another walk was running (started from inside its watch): nothing done
};

// Runs a walk of `count` indices for `owner`. Returns once no worker is
// inside Work any more and every slot not taken has been dropped.
WalkEnd RunWalk(std::size_t count, WalkSteps* steps, WindowHandle owner);

// True while a walk runs (a request from inside the watch's message loop
// must not start another).
bool WalkIsRunning();
