// Google Benchmark's console output, plus the median CPU time of each benchmark kept by name
// for the summary table.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    // Median CPU time per call in microseconds; 0 when the benchmark did not run.
    double Median(const std::string& name) const;

private:
    std::map<std::string, double> medians;
};
