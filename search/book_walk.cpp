#include "search/book_walk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t MostWorkers = 8;
// A walk is cut into about this many chunks per worker, so that the workers
// finish close together, each chunk at most this many articles.
constexpr std::size_t ChunksPerWorker = 16;
constexpr std::size_t LongestChunk = 32;
// How long the walk's thread waits for the next article before it asks the
// watch anyway: well inside the 50 ms that a window may take to answer.
constexpr auto WatchInterval = std::chrono::milliseconds(4);

WalkWatch* installedWatch = nullptr;
std::atomic<bool> walkRunning{false};

// What the workers share during one walk. Work is handed out in chunks of
// consecutive articles, so that handing it over (a thread woken, which
// under Wine is a round trip to its server) is rare next to the work
// itself: the next chunk to start, how far the walk's thread has taken, and
// which chunks in hand are finished.
class WalkRun {
  public:
    WalkRun(std::size_t count, WalkSteps* steps)
        : count_(count),
          chunk_(WalkChunk(count)),
          chunks_((count + chunk_ - 1) / chunk_),
          chunkSlots_(2 * WalkWorkers()),
          slots_(WalkSlots(count)),
          steps_(steps),
          state_(chunkSlots_, Waiting),
          workedEnd_(chunkSlots_, 0) {}

    // On every worker: chunks in turn, never more than the chunk slots
    // ahead of what has been taken.
    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++workersWaiting_;
            roomForWork_.wait(lock, [&] {
                return stop_.load() || nextChunk_ >= chunks_ ||
                       nextChunk_ < takenChunks_ + chunkSlots_;
            });
            --workersWaiting_;
            if (stop_.load() || nextChunk_ >= chunks_) {
                return;
            }
            WorkNextChunk(lock);
        }
    }

    // With the lock held: claims the next chunk and works it unlocked. A
    // chunk ends early at an index whose result may end the walk.
    void WorkNextChunk(std::unique_lock<std::mutex>& lock) {
        const std::size_t chunk = nextChunk_++;
        lock.unlock();
        const std::size_t begin = chunk * chunk_;
        const std::size_t end = std::min(count_, begin + chunk_);
        std::size_t worked = end;
        bool endsEarly = false;
        for (std::size_t index = begin; index < end; ++index) {
            if (stop_.load(std::memory_order_relaxed)) {
                worked = index;
                break;
            }
            if (steps_->Work(index, index % slots_)) {
                worked = index + 1;
                endsEarly = true;
                break;
            }
        }
        lock.lock();
        workedEnd_[chunk % chunkSlots_] = worked;
        state_[chunk % chunkSlots_] = endsEarly ? Urgent : Done;
        if (callerWaits_ && WorthTaking()) {
            callerWaits_ = false;
            workDone_.notify_one();
        }
    }

    // On the walk's thread: takes the indices in order, asking the watch
    // after each and whenever the next is long in coming.
    WalkEnd TakeInOrder(WalkWatch* watch) {
        WalkEnd end = WalkEnd::Finished;
        std::unique_lock lock(mutex_);
        while (taken_ < count_) {
            const std::size_t slot = (taken_ / chunk_) % chunkSlots_;
            if (state_[slot] != Waiting) {
                const bool worked = taken_ < workedEnd_[slot];
                lock.unlock();
                const bool more = steps_->Take(taken_, taken_ % slots_, worked);
                lock.lock();
                ++taken_;
                if (taken_ % chunk_ == 0 || taken_ == count_) {
                    state_[slot] = Waiting;
                    ++takenChunks_;
                    // One chunk's room: one worker, not all of them to fight
                    // over the lock and sleep again.
                    if (workersWaiting_ > 0) {
                        roomForWork_.notify_one();
                    }
                }
                if (!more) {
                    end = WalkEnd::Ended;
                    break;
                }
            } else if (nextChunk_ < chunks_ && nextChunk_ < takenChunks_ + chunkSlots_) {
                // Rather than wait, work a chunk too: the walk goes on even
                // when the workers are slow to be scheduled (a busy core).
                WorkNextChunk(lock);
            } else {
                // Woken once a batch of chunks is ready (or a hit, or the
                // end), not for every one.
                callerWaits_ = true;
                if (watch == nullptr) {
                    workDone_.wait(lock, [&] { return !callerWaits_; });
                    continue;
                }
                const bool woken =
                    workDone_.wait_for(lock, WatchInterval, [&] { return !callerWaits_; });
                callerWaits_ = false;
                if (woken) {
                    continue;
                }
            }
            if (watch != nullptr) {
                const std::size_t taken = taken_;
                lock.unlock();
                const bool goOn = watch->Continue(taken, count_);
                lock.lock();
                if (!goOn) {
                    end = WalkEnd::Stopped;
                    break;
                }
            }
        }
        stop_.store(true);
        roomForWork_.notify_all();
        return end;
    }

    // Once no worker is inside Work: what was handed out and not taken.
    void DropTheRest() {
        const std::size_t handedOut = std::min(count_, nextChunk_ * chunk_);
        for (std::size_t index = taken_; index < handedOut; ++index) {
            steps_->Drop(index % slots_);
        }
    }

  private:
    enum ChunkState : char { Waiting, Done, Urgent };

    // The run of finished chunks from the next to take is worth waking the
    // walk's thread for: half the chunk slots, one that ended early, or
    // nothing left to start (the end, or every slot in hand).
    bool WorthTaking() const {
        std::size_t run = 0;
        bool urgent = false;
        while (run < chunkSlots_ && state_[(takenChunks_ + run) % chunkSlots_] != Waiting) {
            urgent = urgent || state_[(takenChunks_ + run) % chunkSlots_] == Urgent;
            ++run;
        }
        return run > 0 && (urgent || 2 * run >= chunkSlots_ || nextChunk_ >= chunks_ ||
                           nextChunk_ >= takenChunks_ + chunkSlots_);
    }

    std::mutex mutex_;
    std::condition_variable roomForWork_;
    std::condition_variable workDone_;
    const std::size_t count_;
    const std::size_t chunk_;
    const std::size_t chunks_;
    const std::size_t chunkSlots_;
    const std::size_t slots_;
    WalkSteps* const steps_;
    std::vector<ChunkState> state_;
    std::vector<std::size_t> workedEnd_;  // per chunk slot: its indices worked below this
    std::size_t nextChunk_ = 0;
    std::size_t takenChunks_ = 0;
    std::size_t taken_ = 0;
    std::size_t workersWaiting_ = 0;
    std::atomic<bool> stop_{false};
    bool callerWaits_ = false;
};

// The worker threads, made once. Each walk hands them its run; the walk
// returns only after every worker has left it.
class WalkPool {
  public:
    WalkPool() {
        for (std::size_t i = 0; i < WalkWorkers(); ++i) {
            threads_.emplace_back([this] { Serve(); });
        }
    }
    ~WalkPool() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    WalkPool(const WalkPool&) = delete;
    WalkPool& operator=(const WalkPool&) = delete;

    void Start(WalkRun* run) {
        {
            std::lock_guard lock(mutex_);
            run_ = run;
            busy_ = threads_.size();
            ++round_;
        }
        wake_.notify_all();
    }

    void Finish() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return busy_ == 0; });
        run_ = nullptr;
    }

  private:
    void Serve() {
        std::size_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quit_ || round_ != seen; });
            if (quit_) {
                return;
            }
            seen = round_;
            WalkRun* run = run_;
            lock.unlock();
            run->WorkerLoop();
            lock.lock();
            if (--busy_ == 0) {
                idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::thread> threads_;
    WalkRun* run_ = nullptr;
    std::size_t busy_ = 0;
    std::size_t round_ = 0;
    bool quit_ = false;
};

WalkPool& Pool() {
    static WalkPool pool;
    return pool;
}

}  // namespace

std::size_t WalkWorkers() {
    static const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MostWorkers);
    return workers;
}

std::size_t WalkChunk(std::size_t count) {
    return std::clamp<std::size_t>(count / (WalkWorkers() * ChunksPerWorker), 1, LongestChunk);
}

std::size_t WalkSlots(std::size_t count) {
    return 2 * WalkWorkers() * WalkChunk(count);
}

WalkWatch* SetWalkWatch(WalkWatch* watch) {
    WalkWatch* previous = installedWatch;
    installedWatch = watch;
    return previous;
}

bool WalkIsRunning() {
    return walkRunning.load();
}

WalkEnd RunWalk(std::size_t count, WalkSteps* steps, WindowHandle owner) {
    if (walkRunning.exchange(true)) {
        return WalkEnd::Busy;
    }
    WalkWatch* watch = installedWatch;
    if (watch != nullptr) {
        watch->Begin(owner);
    }
    WalkEnd end = WalkEnd::Finished;
    if (count > 0) {
        WalkRun run(count, steps);
        WalkPool& pool = Pool();
        pool.Start(&run);
        end = run.TakeInOrder(watch);
        pool.Finish();
        run.DropTheRest();
    }
    if (watch != nullptr) {
        watch->End();
    }
    walkRunning.store(false);
    return end;
}
