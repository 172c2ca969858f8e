#include "platform/net/OffMainCompletions.h"

namespace platform {

OffMainCompletions::OffMainCompletions(int threadCount) {
    for (int i = 0; i < threadCount; ++i) threads_.emplace_back([this] { work(); });
}

OffMainCompletions::~OffMainCompletions() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notifyAll();
    for (auto& thread : threads_) thread.join();
}

void OffMainCompletions::run(Task completion) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(completion), RunLoop::main().workGeneration()});
    }
    wake_.notifyOne();
}

// A thread takes the next job straight away and sleeps only when there is none.
std::optional<OffMainCompletions::Job> OffMainCompletions::nextJob() {
    for (;;) {
        const std::uint32_t ticket = wake_.ticket();
        {
            std::lock_guard lock(mutex_);
            if (!jobs_.empty()) {
                Job job = std::move(jobs_.front());
                jobs_.pop_front();
                return job;
            }
            if (stopping_) return std::nullopt;
        }
        wake_.wait(ticket);
    }
}

// The completion's captures go within the scope too, so whatever they post belongs to its generation.
void OffMainCompletions::work() {
    while (std::optional<Job> job = nextJob()) {
        RunLoop::GenerationScope scope(job->generation);
        job->completion();
        job->completion = nullptr;
    }
}

}  // namespace platform
