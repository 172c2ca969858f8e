#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

// The picture fetches under way, one per address however many views want it. A view holds a ticket for
// as long as it wants the picture; the fetch is given up when the last ticket for its address goes (the
// views scrolled away or their screen closed), and its answer goes to every view still holding one.
// Main thread only.
class ImageUrlFetches : public std::enable_shared_from_this<ImageUrlFetches> {
public:
    // The answer's body, or null when no picture came (a failed fetch or an error status).
    using Answer = std::function<void(std::shared_ptr<const std::string> body)>;

    // Withdraws its want when it goes.
    class Ticket {
    public:
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

    private:
        friend class ImageUrlFetches;
        Ticket(std::weak_ptr<ImageUrlFetches> fetches, std::string url, std::uint64_t waiter);
        std::weak_ptr<ImageUrlFetches> fetches_;
        std::string url_;
        std::uint64_t waiter_;
    };

    static ImageUrlFetches& shared();
    static std::shared_ptr<ImageUrlFetches> create();

    // Joins the fetch of the address under way, or starts one; `answer` runs once, unless the ticket
    // goes first.
    std::unique_ptr<Ticket> fetch(const std::string& url, Answer answer);
    std::size_t fetchesUnderWay() const { return fetches_.size(); }

private:
    struct Fetch {
        std::uint64_t transfer = 0;
        std::uint64_t serial = 0;  // tells this fetch from a later one of the same address
        std::unordered_map<std::uint64_t, Answer> waiters;
    };

    ImageUrlFetches() = default;
    void withdraw(const std::string& url, std::uint64_t waiter);
    void answer(const std::string& url, std::uint64_t serial, std::shared_ptr<const std::string> body);

    std::unordered_map<std::string, Fetch> fetches_;
    std::uint64_t lastId_ = 0;  // waiters and fetch serials alike
};
