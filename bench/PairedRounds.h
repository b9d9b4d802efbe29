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
// it was met (both empty without one), and what the work check found (empty
// without one), separated by TABs; "--only=K" measures the K-th pair alone (from
// 0), for a profiler; "--round-ms=N" sets how long a side's round takes (default
// 20 or the program's own; for sides doing the same work, the slower side's). The first line says
// which CPUs the program may run on: pin it (taskset) so that it does not move
// between cores mid-round.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// What a pair's check found after its rounds: whether both sides did the same work,
// and what was compared (counts, checksums).
struct SWorkCheck
{
    bool Same;
    std::string Text;
};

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
    // Set when both sides must do the very same work (the same timers fired on the
    // same ticks, say): both then run the same number of operations every round,
    // so each round compares the same stretch of work, and this is asked after the
    // rounds; a pair whose sides differ has not met its goal.
    std::function<SWorkCheck()> SameWork = {};
    // Every round runs a multiple of this many operations, so that work coming in
    // steps of a fixed period (the timing wheel moves its far triggers every 2048
    // ticks) weighs the same in each round: a round of fewer operations than a
    // period holds a step or none, and its ratio swings with that.
    int64_t RepsStep = 1;
};

namespace PairedRounds {

inline double Seconds(const SPairSide& side, int64_t reps)
{
    const auto start = std::chrono::steady_clock::now();
    side.Run(reps);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Repetitions after which the slower of the sides given has taken about `target`
// seconds. Every side runs the same counts, so sides that must do the same work
// stay in step.
inline int64_t Calibrate(std::initializer_list<const SPairSide*> sides, double target)
{
    int64_t reps = 1;
    for (;;) {
        double took = 0;
        for (const SPairSide* side : sides)
            took = std::max(took, Seconds(*side, reps));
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
    // Each side warms up in its calibration; sides that must do the same work are
    // calibrated together and take the same count.
    int64_t firstReps = 0;
    int64_t secondReps = 0;
    if (pair.SameWork) {
        firstReps = secondReps = Calibrate({ &pair.First, &pair.Second }, roundSeconds);
    } else {
        firstReps = Calibrate({ &pair.First }, roundSeconds);
        secondReps = Calibrate({ &pair.Second }, roundSeconds);
    }
    const int64_t step = std::max<int64_t>(1, pair.RepsStep);
    firstReps = (firstReps + step - 1) / step * step;
    secondReps = (secondReps + step - 1) / step * step;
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
    const SWorkCheck work = pair.SameWork ? pair.SameWork() : SWorkCheck { true, "" };
    const bool met = ratioMet && timeMet && work.Same;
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
    if (pair.SameWork)
        std::printf("  same work: %s (%s)\n", work.Same ? "yes" : "NO", work.Text.c_str());
    std::fflush(stdout);
    if (tsv) {
        char goal[32] = "";
        if (pair.Goal != 0)
            std::snprintf(goal, sizeof(goal), "%s%.2f", pair.AtLeast ? ">=" : "<=", pair.Goal);
        char timeGoal[32] = "";
        if (pair.TimeGoal != 0)
            std::snprintf(timeGoal, sizeof(timeGoal), "%.6g", pair.TimeGoal);
        std::string checked;
        if (pair.SameWork)
            checked = (work.Same ? "same work: " : "DIFFERENT work: ") + work.Text;
        std::fprintf(tsv, "%s\t%s\t%g\t%.4f\t%.4f\t%.4f\t%.4f\t%.4f\t%.6g\t%.6g\t%s\t%s\t%s\t%s\t%.6g\t%.6g\t%s\t%s\t%s\n",
            pair.Name, pair.Series, pair.X, median, Quantile(ratios, 0.25), Quantile(ratios, 0.75),
            Quantile(ratios, 0), Quantile(ratios, 1), Quantile(firstTimes, 0.5), secondMedian, goal,
            pair.Goal == 0 ? "" : (ratioMet ? "met" : "missed"), pair.First.Name, pair.Second.Name,
            Quantile(secondTimes, 0), Quantile(secondTimes, 1), timeGoal,
            pair.TimeGoal == 0 ? "" : (timeMet ? "met" : "missed"), checked.c_str());
        std::fflush(tsv);
    }
    return met;
}

// "pinned to CPU 3" or "on any of 15 CPUs (not pinned)".
inline void PrintPlacement()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        std::printf("CPU placement unknown\n");
        return;
    }
    const int count = CPU_COUNT(&set);
    if (count == 1) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                std::printf("pinned to CPU %d\n", cpu);
    } else {
        std::printf("on any of %d CPUs (not pinned)\n", count);
    }
}

} // namespace PairedRounds

// Measures every pair, each made just before it is measured and dropped after, so
// that large pairs are not all in memory at once; the exit status is 0 when every
// goal is met. roundMs is the default of --round-ms.
inline int RunPairs(int argc, char** argv, const std::vector<std::function<SPair()>>& makers, int roundMs = 20)
{
    int rounds = 21;
    int only = -1;
    std::FILE* tsv = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--round-ms=", 11) == 0)
            roundMs = std::max(1, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--only=", 7) == 0)
            only = std::atoi(argv[i] + 7);
        else if (std::strncmp(argv[i], "--tsv=", 6) == 0 && !tsv && !(tsv = std::fopen(argv[i] + 6, "a")))
            std::fprintf(stderr, "cannot append to %s\n", argv[i] + 6);
    }
    PairedRounds::PrintPlacement();
    bool allMet = true;
    for (size_t k = 0; k < makers.size(); ++k)
        if (only < 0 || static_cast<size_t>(only) == k)
            allMet = PairedRounds::Measure(makers[k](), rounds, roundMs / 1000.0, tsv) && allMet;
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
