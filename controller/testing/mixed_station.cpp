/*
 * Generates run files of any length from a list of block kinds. A mix gives the type codes with
 * their fields, and mixedStation() walks it round and round, numbers the blocks, chains each to
 * the one before and hands them to RunFileBuilder, which knows the record layouts. The mixes are
 * built once, on first use, and returned by reference, so they stay valid for the whole run.
 */
#include "controller/testing/mixed_station.h"

#include "controller/testing/run_file_builder.h"

namespace fixture {

using dcs::runfile::TypeCode;

// Order and length count as much as the fields: the kind of a block is its index modulo the 84
// entries, so an entry inserted, removed or moved changes which kinds feed each other. Fields are
// matched by position, and those left out are written as 0.
const std::vector<MixedKind>& firstMix()
{
    // Fixed: the scan benchmark's figures of every commit are figures of this mix.
    static const std::vector<MixedKind> kinds = {
        {TypeCode::ADD, {0, 1, 0.5, 0.25, 0.5, 0.1, 0.1, 0.1}},
        {TypeCode::SUB, {0, 1, 1, 0.5}},
        {TypeCode::MULT, {0, 1, 1, 0.5, 0.1}},
        {TypeCode::DIV, {0, 3, 1, 1, 0}},
        {TypeCode::SQRT, {0, 0, 1, 0.5}},
        {TypeCode::ABS, {0, 0.5, 1}},
        {TypeCode::EXP, {0, 1.1, 1, 0}},
        {TypeCode::POWER, {0, 2, 0.1, 0}},
        {TypeCode::NL, {0, 10, 1, 2}},
        {TypeCode::SIN, {0, 0, 2, 0}},
        {TypeCode::ASIN, {0, 2, 1, 0}},
        {TypeCode::MATHS, {0, 1, 0.5, 0.1, 0.01, 0, 0}},
        {TypeCode::STEP, {1, 1, 5, 0}},
        {TypeCode::RAMP, {1, 0, 0.01, 0}},
        {TypeCode::SINSIG, {1, 1, 1, 0, 0}},
        {TypeCode::SQUEWAVE, {1, 1, 0, 2}},
        {TypeCode::HACKLE, {1, 1, 0, 2}},
        {TypeCode::REFRACT, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {TypeCode::RECT, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {TypeCode::RANDOM, {1, 1, 0}},
        {TypeCode::ANIN, {1, 0}}, // no point tables: the lookup finds nothing
        {TypeCode::ANOP, {0, 1}},
        {TypeCode::DGIN, {1}},
        {TypeCode::DGOP, {0, 1}},
        {TypeCode::IOAM, {0, 1}},
        {TypeCode::IODM, {0, 1}},
        {TypeCode::IOTM, {0, 1}},
        {TypeCode::NETAI, {1, 1}},
        {TypeCode::NETAO, {0}},
        {TypeCode::NETDI, {1, 1}},
        {TypeCode::NETDO, {0}},
        {TypeCode::AND, {1, 1, 1, 1}},
        {TypeCode::OR, {0, 0, 0, 1}},
        {TypeCode::NOT, {0}},
        {TypeCode::XOR, {1, 0}},
        {TypeCode::SIGN, {0}},
        {TypeCode::RSTRIG, {0, 1}},
        {TypeCode::DTRIG, {0, 0, 1, 1, 2}},
        {TypeCode::COUNT, {1, 0, 2, 0, 100}},
        {TypeCode::COMP, {1, 0, 0, 0.1}},
        {TypeCode::ALM, {0, 0, 10, -10, 1}},
        {TypeCode::DGSUM, {1, 0, 1, 0, 1, 1, 1, 1}},
        {TypeCode::INSEL, {0, 1, 1, 1, 1}},
        {TypeCode::OPSEL, {0, 1, 0.1}},
        {TypeCode::DISEL, {1, 0, 1}},
        {TypeCode::DOSEL, {1, 1}},
        {TypeCode::MED, {0, 1, 2}},
        {TypeCode::MAX, {0, 1, 2, 3}},
        {TypeCode::MIN, {0, 1, 2, 3}},
        {TypeCode::DG2OF3, {1, 1, 0}},
        {TypeCode::RANGE, {0, 10, -10}},
        {TypeCode::RANGEALM, {0, 1, 10, -10}},
        {TypeCode::RATIO, {0, 1, 1}},
        {TypeCode::RATIOALM, {0, 10, -10, 1}},
        {TypeCode::DEAD, {0, 1, -1, 1}},
        {TypeCode::SWITCH, {0, 1, 1, 0}},
        {TypeCode::GEARBL, {0, 1, 1}},
        {TypeCode::HYLOOP, {0, 1, 1, -1}},
        {TypeCode::MAGAMP, {0, 1, 2, 1}},
        {TypeCode::LINE, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // Control and dynamic kinds with their parameters at 0 (outputs stay finite).
        {TypeCode::PID, {}},
        {TypeCode::ANMS, {}},
        {TypeCode::DGMS, {}},
        {TypeCode::SETPOINT, {}},
        {TypeCode::DSETPOINT, {}},
        {TypeCode::LEADLEG, {}},
        {TypeCode::BALANCE, {}},
        {TypeCode::TRANS2, {}},
        {TypeCode::TRANS3, {}},
        {TypeCode::TIMER, {}},
        {TypeCode::CYCLETIMER, {}},
        {TypeCode::TOTAL, {}},
        {TypeCode::CONST, {}},
        {TypeCode::DELAY, {}},
        {TypeCode::INTEG, {}},
        {TypeCode::CTF1, {}},
        {TypeCode::CTF2, {}},
        {TypeCode::DTF, {}},
        {TypeCode::LDI, {}},
        {TypeCode::LDO, {}},
        {TypeCode::DFQC, {}},
        {TypeCode::IB2, {}},
        {TypeCode::STEPCTL, {}},
        {TypeCode::DEVICE, {}},
    };
    return kinds;
}

// With empty field lists, the builder writes every field of these kinds as 0.
const std::vector<MixedKind>& secondMix()
{
    // Kinds with an algorithm that the first mix lacks; later kinds join them here.
    static const std::vector<MixedKind> kinds = {
        {TypeCode::DIFF, {}},
        {TypeCode::SNC, {}},
        {TypeCode::DEVICEEX, {}},
    };
    return kinds;
}

dcs::Bytes mixedStation(int blocks, const std::vector<MixedKind>& mix)
{
    RunFileBuilder b;
    for (int i = 0; i < blocks; ++i) {
        // The mix must not be empty, as its size is the divisor. Index 84 starts the first mix
        // again with ADD.
        const MixedKind& k = mix[static_cast<std::size_t>(i) % mix.size()];
        // Ids start at 1 and pages hold 100 blocks: index 99 is id 100 on page 1, index 100 is id
        // 101 on page 2.
        BlockSpec s{k.code, i + 1, {}, k.fields, 1 + i / 100};
        // Because ids are one ahead of the index, `i` is the id of the block before. Index 100 of
        // the first mix is a HACKLE block, id 101, with source (100, 1). The first block has no
        // predecessor and keeps source 0.
        if (i > 0)
            s.sources.push_back({i, 1});
        // Blocks execute in the order they are added, so each runs after the block it reads.
        b.add(s);
    }
    return b.bytes();
}

} // namespace fixture
