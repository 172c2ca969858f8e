#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

// Transfers queued, under way or still handing their answer over, by the run loop generation that
// asked for them.
class UnfinishedTransfers : public std::enable_shared_from_this<UnfinishedTransfers> {
public:
    // Counts one transfer for as long as it lives. It travels with the answer: a completion carries it,
    // so the transfer ends once the completion has run (or has been dropped), and the main loop needs no
    // second wake-up to see the count fall.
    class Mark {
    public:
        Mark(std::shared_ptr<UnfinishedTransfers> transfers, std::uint64_t generation);
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;

    private:
        std::shared_ptr<UnfinishedTransfers> transfers_;  // kept alive by its marks, past the transport
        std::uint64_t generation_;
    };

    std::shared_ptr<Mark> mark(std::uint64_t generation);
    int of(std::uint64_t generation) const;

private:
    void remove(std::uint64_t generation);

    mutable std::mutex mutex_;
    std::map<std::uint64_t, int> counts_;
};

}  // namespace platform
