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
// How long the walk's thread waits for the next article before it asks the
// watch anyway: well inside the 50 ms that a window may take to answer.
constexpr auto WatchInterval = std::chrono::milliseconds(4);

WalkWatch* installedWatch = nullptr;
std::atomic<bool> walkRunning{false};

// What the workers share during one walk: the next index to work on, how
// far the walk's thread has taken, and which slots hold finished work.
class WalkRun {
  public:
    WalkRun(std::size_t count, WalkSteps* steps)
        : count_(count), slots_(WalkSlots()), steps_(steps), ready_(slots_, 0) {}

    // On every worker: indices in turn, never more than the slots ahead of
    // what has been taken.
    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            roomForWork_.wait(lock,
                              [&] { return stop_ || next_ >= count_ || next_ < taken_ + slots_; });
            if (stop_ || next_ >= count_) {
                return;
            }
            const std::size_t index = next_++;
            lock.unlock();
            steps_->Work(index, index % slots_);
            lock.lock();
            ready_[index % slots_] = 1;
            workDone_.notify_one();
        }
    }

    // On the walk's thread: takes the slots in index order, asking the
    // watch after each and whenever the next is long in coming.
    WalkEnd TakeInOrder(WalkWatch* watch) {
        WalkEnd end = WalkEnd::Finished;
        std::unique_lock lock(mutex_);
        const auto nextIsReady = [&] { return ready_[taken_ % slots_] != 0; };
        while (taken_ < count_) {
            if (nextIsReady()) {
                ready_[taken_ % slots_] = 0;
                lock.unlock();
                const bool more = steps_->Take(taken_, taken_ % slots_);
                lock.lock();
                ++taken_;
                roomForWork_.notify_all();
                if (!more) {
                    end = WalkEnd::Ended;
                    break;
                }
            } else if (watch == nullptr) {
                workDone_.wait(lock, nextIsReady);
                continue;
            } else if (workDone_.wait_for(lock, WatchInterval, nextIsReady)) {
                continue;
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
        stop_ = true;
        roomForWork_.notify_all();
        return end;
    }

    // Once no worker is inside Work: what was done and not taken.
    void DropTheRest() {
        for (std::size_t index = taken_; index < next_; ++index) {
            steps_->Drop(index % slots_);
        }
    }

  private:
    std::mutex mutex_;
    std::condition_variable roomForWork_;
    std::condition_variable workDone_;
    const std::size_t count_;
    const std::size_t slots_;
    WalkSteps* const steps_;
    std::vector<char> ready_;
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    bool stop_ = false;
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

std::size_t WalkSlots() {
    return 2 * WalkWorkers();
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
