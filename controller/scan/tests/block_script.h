// Scripted single-block stations for the algorithm tests: one block of a kind in a loaded run
// file, scanned through the real scan and frame, with per scan the run-record fields (input
// constants, parameters) and hold/force bits to set before it and the outputs expected after it.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/testing/run_file_builder.h"
#include "controller/testing/test_station.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace script {

// (offset in the run record, value) of fields to set; int32 fields take the value converted.
using Sets = std::vector<std::pair<std::size_t, double>>;

// int32 fields from `offset` on, 4 bytes apart; float64 fields, 8 bytes apart.
inline Sets ints(std::size_t offset, std::initializer_list<double> values)
{
    Sets s;
    for (double v : values)
        s.emplace_back(offset, v), offset += 4;
    return s;
}
inline Sets reals(std::size_t offset, std::initializer_list<double> values)
{
    Sets s;
    for (double v : values)
        s.emplace_back(offset, v), offset += 8;
    return s;
}

struct ScanStep {
    Sets set{};
    // Expected AO1.., DO1.. after the scan (only as many as given).
    std::vector<double> ao{};
    std::vector<std::int32_t> dout{};
    // Expected statusWord after the scan; -1: not checked.
    std::int64_t status = -1;
    // statusWord written before the scan (hold and force bits); -1: left alone.
    std::int64_t command = -1;
    // Forced values written before the scan, by output slot.
    std::vector<double> forcedAo{};
    std::vector<std::int32_t> forcedDo{};
};

struct KindCase {
    const char* name;
    dcs::runfile::TypeCode code;
    // Run-record fields after the head, in file order.
    std::vector<double> fields;
    std::vector<ScanStep> steps;
    // All trace lines of the routine.
    const char* trace = "";
};

// Cases print as their name in test listings.
inline void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

inline std::string caseName(const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; }

// Scans that only check AO1 / DO1.
inline std::vector<ScanStep> analogOutputs(std::initializer_list<double> values)
{
    std::vector<ScanStep> s;
    for (double v : values)
        s.push_back({.ao = {v}});
    return s;
}
inline std::vector<ScanStep> digitalOutputs(std::initializer_list<std::int32_t> values)
{
    std::vector<ScanStep> s;
    for (std::int32_t v : values)
        s.push_back({.dout = {v}});
    return s;
}

// Sets a run-record field of a loaded block, as the parameter command does.
inline void setRunField(fixture::TestStation& s, dcs::runfile::TypeCode code, std::int32_t id, std::size_t offset, double v)
{
    auto p = s.tables->blocks.parameter(code, s.instance(code, id));
    for (const auto& f : p.kind().fields) {
        if (f.fileOffset != offset)
            continue;
        if (f.isDouble)
            p.setField<double>(offset, v);
        else
            p.setField<std::int32_t>(offset, static_cast<std::int32_t>(v));
        return;
    }
    throw std::invalid_argument("no run-record field at offset " + std::to_string(offset));
}

inline void expectValue(double actual, double expected, const char* what, std::size_t k)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << k + 1 << " = " << actual;
    else
        EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what << k + 1;
}

inline std::uint32_t statusWord(fixture::TestStation& s, dcs::runfile::TypeCode code, std::int32_t id)
{
    const auto at = dcs::controller::algorithmTable().statusWordAt(code);
    return s.runtime(code, id).bytes().get<std::uint32_t>(static_cast<std::size_t>(at));
}

// Runs the steps on a station `s` in which block `id` of kind `code` stands.
inline void runSteps(fixture::TestStation& s, dcs::runfile::TypeCode code, std::int32_t id, const std::vector<ScanStep>& steps)
{
    const auto statusAt = dcs::controller::algorithmTable().statusWordAt(code);
    ASSERT_GE(statusAt, 0) << "no status word registered";
    for (std::size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE("scan " + std::to_string(n + 1));
        const ScanStep& st = steps[n];
        for (const auto& [offset, v] : st.set)
            setRunField(s, code, id, offset, v);
        if (st.command >= 0)
            s.runtime(code, id).bytes().set<std::uint32_t>(static_cast<std::size_t>(statusAt),
                                                          static_cast<std::uint32_t>(st.command));
        for (std::size_t k = 0; k < st.forcedAo.size(); ++k)
            s.value(code, id).setForcedAnalog(static_cast<int>(k), st.forcedAo[k]);
        for (std::size_t k = 0; k < st.forcedDo.size(); ++k)
            s.value(code, id).setForcedDigital(static_cast<int>(k), st.forcedDo[k]);
        s.scans(1);
        for (std::size_t k = 0; k < st.ao.size(); ++k)
            expectValue(s.ao(code, id, static_cast<int>(k)), st.ao[k], "AO", k);
        for (std::size_t k = 0; k < st.dout.size(); ++k)
            EXPECT_EQ(s.dout(code, id, static_cast<int>(k)), st.dout[k]) << "DO" << k + 1;
        if (st.status >= 0) {
            EXPECT_EQ(statusWord(s, code, id), static_cast<std::uint32_t>(st.status));
        }
    }
}

inline constexpr std::int32_t kBlockId = 10;

// The case's block alone in a station.
inline void runCase(const KindCase& c)
{
    fixture::RunFileBuilder b;
    b.add({c.code, kBlockId, {}, c.fields});
    fixture::TestStation s(b.bytes());
    runSteps(s, c.code, kBlockId, c.steps);
    EXPECT_EQ(s.trace.str(), c.trace);
}

// `steps` followed by `more`.
inline std::vector<ScanStep> concat(std::vector<ScanStep> steps, std::vector<ScanStep> more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

} // namespace script
