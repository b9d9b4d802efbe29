#pragma once
// Two ways of doing the same work, measured in one process in alternating rounds
// (the order flips every round), so that drifts of clock speed, cache state and
// machine load hit both sides alike. Each round gives the ratio of the two times
// per operation; the report is the median ratio with its quartiles and range,
// and each side's median time per operation.
//
// Usage: a program's main calls RunPairs; "--rounds=N" changes the round count,
// "--tsv=FILE" appends one line per pair to FILE for scripts/bench: the pair, its
// series and x (empty and 0 outside a series), the ratio's median, quartiles and
// range, each side's median time per operation in seconds, the goal and whether it
// was met (both empty without a goal), the two sides' names, the second side's
// fastest and slowest round per operation in seconds, and its time goal and whether
// it was met (both empty without one), separated by TABs; "--only=K" measures the
// K-th pair alone (from 0), for a profiler.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// One side of a pair: Run(n) does the operation n times.
struct SPairSide
{
    const char* Name;
    std::function<void(int64_t)> Run;
};

// Ratio = time per operation of First / time per operation of Second; the goal is
// met when the median ratio is at least (AtLeast) or at most the goal. A goal of 0
// is none: the pair is there to compare. A time goal is a budget of the second
// side alone (a screen's build, say), met by its median time per operation.
struct SPair
{
    const char* Name;
    SPairSide First;
    SPairSide Second;
    double Goal;
    bool AtLeast;
    // A point of a growth series (the pair's size, say), for the report's plots.
    const char* Series = "";
    double X = 0;
    // Seconds per operation the second side's median must not pass; 0 is none.
    double TimeGoal = 0;
};

namespace PairedRounds {

inline double Seconds(const SPairSide& side, int64_t reps)
{
    const auto start = std::chrono::steady_clock::now();
    side.Run(reps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Repetitions that take about `target` seconds.
inline int64_t Calibrate(const SPairSide& side, double target)
{
    int64_t reps = 1;
    for (;;) {
        const double took = Seconds(side, reps);
        if (took >= target / 8 || reps >= (int64_t(1) << 40))
            return std::max<int64_t>(1, static_cast<int64_t>(target * static_cast<double>(reps) / std::max(took, 1e-9)));
        reps *= 4;
    }
}

inline double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// Nanoseconds, microseconds or milliseconds, whichever reads best.
inline void PrintTime(double seconds)
{
    if (seconds < 1e-6)
        std::printf("%.1f ns", seconds * 1e9);
    else if (seconds < 1e-3)
        std::printf("%.1f us", seconds * 1e6);
    else
        std::printf("%.2f ms", seconds * 1e3);
}

// True when the goal is met. With tsv, the line described at the top goes there.
inline bool Measure(const SPair& pair, int rounds, double roundSeconds, std::FILE* tsv)
{
    // Each side warms up in its own calibration.
    const int64_t firstReps = Calibrate(pair.First, roundSeconds);
    const int64_t secondReps = Calibrate(pair.Second, roundSeconds);
    std::vector<double> ratios, firstTimes, secondTimes;
    for (int round = 0; round < rounds; ++round) {
        double first = 0;
        double second = 0;
        if (round % 2 == 0) {
            first = Seconds(pair.First, firstReps);
            second = Seconds(pair.Second, secondReps);
        } else {
            second = Seconds(pair.Second, secondReps);
            first = Seconds(pair.First, firstReps);
        }
        first /= static_cast<double>(firstReps);
        second /= static_cast<double>(secondReps);
        firstTimes.push_back(first);
        secondTimes.push_back(second);
        ratios.push_back(first / second);
    }
    const double median = Quantile(ratios, 0.5);
    const bool ratioMet = pair.Goal == 0 || (pair.AtLeast ? median >= pair.Goal : median <= pair.Goal);
    const double secondMedian = Quantile(secondTimes, 0.5);
    const bool timeMet = pair.TimeGoal == 0 || secondMedian <= pair.TimeGoal;
    const bool met = ratioMet && timeMet;
    std::printf("%s\n  %s / %s: median %.2fx (quartiles %.2f-%.2f, range %.2f-%.2f, %d rounds)", pair.Name,
        pair.First.Name, pair.Second.Name, median, Quantile(ratios, 0.25), Quantile(ratios, 0.75),
        Quantile(ratios, 0), Quantile(ratios, 1), rounds);
    if (pair.Goal != 0)
        std::printf("; goal %s %.1fx: %s", pair.AtLeast ? ">=" : "<=", pair.Goal, ratioMet ? "met" : "MISSED");
    std::printf("\n");
    std::printf("  per operation (medians): %s ", pair.First.Name);
    PrintTime(Quantile(firstTimes, 0.5));
    std::printf(", %s ", pair.Second.Name);
    PrintTime(secondMedian);
    std::printf(" (range ");
    PrintTime(Quantile(secondTimes, 0));
    std::printf("-");
    PrintTime(Quantile(secondTimes, 1));
    std::printf(")");
    if (pair.TimeGoal != 0) {
        std::printf("; goal <= ");
        PrintTime(pair.TimeGoal);
        std::printf(": %s", timeMet ? "met" : "MISSED");
    }
    std::printf("\n");
    std::fflush(stdout);
    if (tsv) {
        char goal[32] = "";
        if (pair.Goal != 0)
            std::snprintf(goal, sizeof(goal), "%s%.2f", pair.AtLeast ? ">=" : "<=", pair.Goal);
        char timeGoal[32] = "";
        if (pair.TimeGoal != 0)
            std::snprintf(timeGoal, sizeof(timeGoal), "%.6g", pair.TimeGoal);
        std::fprintf(tsv, "%s\t%s\t%g\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.6g\t%.6g\t%s\t%s\t%s\t%s\t%.6g\t%.6g\t%s\t%s\n",
            pair.Name, pair.Series, pair.X, median, Quantile(ratios, 0.25), Quantile(ratios, 0.75),
            Quantile(ratios, 0), Quantile(ratios, 1), Quantile(firstTimes, 0.5), secondMedian, goal,
            pair.Goal == 0 ? "" : (ratioMet ? "met" : "missed"), pair.First.Name, pair.Second.Name,
            Quantile(secondTimes, 0), Quantile(secondTimes, 1), timeGoal,
            pair.TimeGoal == 0 ? "" : (timeMet ? "met" : "missed"));
        std::fflush(tsv);
    }
    return met;
}

} // namespace PairedRounds

// Measures every pair, each made just before it is measured and dropped after, so
// that large pairs are not all in memory at once; the exit status is 0 when every
// goal is met.
inline int RunPairs(int argc, char** argv, const std::vector<std::function<SPair()>>& makers)
{
    int rounds = 21;
    int only = -1;
    std::FILE* tsv = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--tsv=", 6) == 0 && !tsv && !(tsv = std::fopen(argv[i] + 6, "a")))
            std::fprintf(stderr, "cannot append to %s\n", argv[i] + 6);
    }
    bool allMet = true;
    for (size_t k = 0; k < makers.size(); ++k)
        if (only < 0 || static_cast<size_t>(only) == k)
            allMet = PairedRounds::Measure(makers[k](), rounds, 0.02, tsv) && allMet;
    if (tsv)
        std::fclose(tsv);
    return allMet ? 0 : 1;
}

inline int RunPairs(int argc, char** argv, const std::vector<SPair>& pairs)
{
    std::vector<std::function<SPair()>> makers;
    for (const SPair& pair : pairs)
        makers.push_back([pair] { return pair; });
    return RunPairs(argc, argv, makers);
}
