// A piece of work timed beside its physical reference in the same process: every repetition runs
// both, in turn (the reference first in even repetitions, the work first in odd ones), so that
// both meet the same machine - other programs, clock speed, caches. The figures are the median of
// each and the median of the repetitions' ratios; on a shared machine an absolute time moves
// severalfold between two runs a minute apart, the ratio much less.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

class Interleaved {
public:
    // One repetition inside the benchmark's loop; the work's time is the iteration's (manual) time.
    // `settle`, untimed, runs before each of the two, so that both start from the same state of
    // the caches (what the other left behind would otherwise favour the second).
    template <class Reference, class Work, class Settle>
    void repeat(benchmark::State& state, Reference&& reference, Work&& work, Settle&& settle)
    {
        double r = 0, w = 0;
        if (m_work.size() % 2 == 0) {
            settle();
            r = seconds(reference);
            settle();
            w = seconds(work);
        } else {
            settle();
            w = seconds(work);
            settle();
            r = seconds(reference);
        }
        m_reference.push_back(r);
        m_work.push_back(w);
        state.SetIterationTime(w);
    }
    template <class Reference, class Work>
    void repeat(benchmark::State& state, Reference&& reference, Work&& work)
    {
        repeat(state, reference, work, [] {});
    }

    // The counters `<work>` and `<reference>` (medians, seconds times `scale`, divided by `per`)
    // and `ratio`: the median of the repetitions' own ratios of work over reference. Each
    // repetition's two times met the same state of the machine, which a ratio of the two medians
    // would mix up with other repetitions' states.
    void report(benchmark::State& state, const std::string& work, const std::string& reference, double scale,
                double per = 1) const
    {
        state.counters[work] = workMedian() * scale / per;
        state.counters[reference] = referenceMedian() * scale / per;
        state.counters["ratio"] = ratioMedian();
    }

    // Medians in seconds.
    double workMedian() const { return median(m_work); }
    double referenceMedian() const { return median(m_reference); }
    double ratioMedian() const
    {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < m_work.size(); ++i)
            if (m_reference[i] > 0)
                ratios.push_back(m_work[i] / m_reference[i]);
        return median(std::move(ratios));
    }

    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
        std::nth_element(v.begin(), mid, v.end());
        return *mid;
    }

private:
    template <class F>
    static double seconds(F& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<double> m_work, m_reference;
};

} // namespace bench
