// MedianReporter: picks the "median" aggregate out of each repeated benchmark.
#include "MedianReporter.h"

void MedianReporter::ReportRuns(const std::vector<Run>& reports)
{
    // The base class prints the console table, so this override must still call it.
    benchmark::ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
            // Keyed by function name alone, so a later median with the same function name replaces
            // the earlier one.
            medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
}

double MedianReporter::Median(const std::string& name) const
{
    const auto found = medians.find(name);
    return found == medians.end() ? 0.0 : found->second;
}
