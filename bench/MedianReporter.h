#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, then a summary that sets the medians side by side. Runs are named as on the
// console without the repetition details: "BM_RenderFullFrame", "BM_TableFling/1000".
class MedianReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const MedianReporter&)>;

    explicit MedianReporter(Summary summary) : summary_(std::move(summary)) {}

    // Real time per iteration in the benchmark's unit; 0 for a run that did not happen.
    double median(const std::string& run) const {
        const auto found = medians_.find(run);
        return found == medians_.end() ? 0 : found->second.time;
    }
    double counter(const std::string& run, const std::string& name) const {
        const auto found = medians_.find(run);
        if (found == medians_.end()) return 0;
        const auto value = found->second.counters.find(name);
        return value == found->second.counters.end() ? 0 : value->second.value;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") continue;
            const std::string& args = run.run_name.args;
            medians_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
                run.GetAdjustedRealTime(), run.counters};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        summary_(*this);
    }

    // Runs the benchmarks named on the command line (all by default) with this report.
    static int run(int argc, char** argv, Summary summary) {
        benchmark::Initialize(&argc, argv);
        MedianReporter reporter(std::move(summary));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }

private:
    struct Median {
        double time = 0;
        benchmark::UserCounters counters;
    };

    Summary summary_;
    std::map<std::string, Median> medians_;
};

}  // namespace bench
