/*
 * Holds at most one waiting write and one background job per writer: submit() fills the slot, and
 * the job empties it until nothing waits.
 */
#include "model/SerialFileWriter.h"

#include "platform/core/Dispatch.h"

#include <mutex>
#include <utility>

struct SerialFileWriter::Queue {
    std::mutex mutex;
    std::function<void()> pending;
    bool draining = false;  // a background job is taking the pending writes
};

SerialFileWriter::SerialFileWriter() : queue_(std::make_shared<Queue>()) {}

void SerialFileWriter::submit(std::function<void()> write) {
    std::lock_guard lock(queue_->mutex);
    queue_->pending = std::move(write);
    if (queue_->draining) return;
    queue_->draining = true;
    platform::dispatchBackground([queue = queue_] { drain(queue); });
}

void SerialFileWriter::drain(const std::shared_ptr<Queue>& queue) {
    for (;;) {
        std::function<void()> write;
        {
            std::lock_guard lock(queue->mutex);
            if (!queue->pending) {
                // Cleared under the lock that found the slot empty, so a later submit() starts a
                // new job.
                queue->draining = false;
                return;
            }
            write = std::exchange(queue->pending, nullptr);
        }
        // Runs unlocked, so submit() need not wait for the write.
        write();
    }
}
