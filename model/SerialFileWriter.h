#pragma once
#include <functional>
#include <memory>

// Runs file writes on the background queue one after another, in the order they were submitted. A
// write submitted while an earlier one is still waiting replaces it, so a burst of changes to one
// file costs a single write of the latest state. One writer per file.
class SerialFileWriter {
public:
    SerialFileWriter();

    // `write` runs on the background queue, so it must own what it writes (a snapshot taken by the
    // caller), never share it with the thread that keeps changing the original.
    void submit(std::function<void()> write);

private:
    struct Queue;
    static void drain(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;  // shared with the background job, which may outlive the writer
};
