#include "controller/tables/block_index.h"

#include <algorithm>

namespace dcs::controller {

namespace {

// Kinds searched for the source of an analog input, in search order.
constexpr TypeCode kAnalogSources[] = {
    TypeCode::STEP, TypeCode::RAMP, TypeCode::SINSIG, TypeCode::SQUEWAVE, TypeCode::HACKLE, TypeCode::REFRACT,
    TypeCode::RECT, TypeCode::RANDOM, TypeCode::ADD, TypeCode::SUB, TypeCode::MULT, TypeCode::DIV,
    TypeCode::SQRT, TypeCode::ABS, TypeCode::EXP, TypeCode::POWER, TypeCode::NL, TypeCode::SIN,
    TypeCode::ASIN, TypeCode::MATHS, TypeCode::ANIN, TypeCode::NETAI, TypeCode::PID, TypeCode::ANMS,
    TypeCode::SETPOINT, TypeCode::BALANCE, TypeCode::LEADLEG, TypeCode::STEPCTL, TypeCode::TRANS2,
    TypeCode::TRANS3, TypeCode::CONST, TypeCode::INTEG, TypeCode::DIFF, TypeCode::DELAY, TypeCode::TIMER,
    TypeCode::TOTAL, TypeCode::INSEL, TypeCode::OPSEL, TypeCode::MED, TypeCode::MAX, TypeCode::MIN,
    TypeCode::RANGE, TypeCode::CTF1, TypeCode::CTF2, TypeCode::DGSUM, TypeCode::DTF, TypeCode::COUNT,
    TypeCode::RATIO, TypeCode::DEAD, TypeCode::SWITCH, TypeCode::GEARBL, TypeCode::HYLOOP, TypeCode::MAGAMP,
    TypeCode::LINE, TypeCode::SNC, TypeCode::IB2
};

// Kinds searched for the source of a digital input, in search order.
constexpr TypeCode kDigitalSources[] = {
    TypeCode::DGIN, TypeCode::NETDI, TypeCode::PID, TypeCode::ANMS, TypeCode::DGMS, TypeCode::BALANCE,
    TypeCode::STEPCTL, TypeCode::TRANS2, TypeCode::TRANS3, TypeCode::ALM, TypeCode::HIALM, TypeCode::AND,
    TypeCode::OR, TypeCode::NOT, TypeCode::XOR, TypeCode::SIGN, TypeCode::TIMER, TypeCode::CYCLETIMER,
    TypeCode::DSETPOINT, TypeCode::DELAYON, TypeCode::DELAYOFF, TypeCode::PULSE, TypeCode::PCM,
    TypeCode::COMP, TypeCode::RSTRIG, TypeCode::DTRIG, TypeCode::COUNT, TypeCode::RANGEALM,
    TypeCode::RATIOALM, TypeCode::DISEL, TypeCode::DOSEL, TypeCode::DG2OF3, TypeCode::SNC, TypeCode::LDI,
    TypeCode::DFQC, TypeCode::DEVICE, TypeCode::DEVICEEX, TypeCode::TIMECOND
};

} // namespace

BlockIdIndex::BlockIdIndex(BlockTables& tables)
{
    std::size_t total = 0;
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code)
        total += static_cast<std::size_t>(tables.count(code));
    m_first.reserve(total);
    for (std::int32_t code = 0; code < kTypeCodeCount; ++code) {
        const std::int32_t n = tables.count(code);
        for (std::int32_t i = 0; i < n; ++i)
            m_first.try_emplace(key(code, tables.parameter(code, i).blockId()), i);
    }
}

void resolveInputs(BlockTables& tables, const BlockIdIndex& index, std::int32_t typeCode, std::int32_t instance)
{
    ParameterRecord p = tables.parameter(typeCode, instance);
    RuntimeRecord r = tables.runtime(typeCode, instance);
    // The head has 20 source slots; inputs behind them (DEVICEEX 21 and 22) are never connected.
    const int slots = std::min(p.kind().inputCount, runfile::kSourceSlots);
    const std::int32_t analog = p.analogInputCount();
    const std::int32_t digital = p.digitalInputCount();
    for (int i = 0; i < analog && i < slots; ++i) {
        ValueHandle h = kNoValue;
        const std::int32_t source = p.sourceBlockId(i);
        for (TypeCode code : kAnalogSources) {
            const std::int32_t at = index.find(code, source);
            if (at >= 0) {
                h = tables.analogOutputHandle(code, at, p.sourcePin(i));
                break;
            }
        }
        r.setResolvedInput(i, h);
    }
    for (int j = 0; j < digital && analog + j < slots; ++j) {
        const int input = analog + j;
        ValueHandle h = kNoValue;
        const std::int32_t source = p.sourceBlockId(input);
        for (TypeCode code : kDigitalSources) {
            const std::int32_t at = index.find(code, source);
            if (at >= 0) {
                h = tables.digitalOutputHandle(code, at, p.sourcePin(input));
                break;
            }
        }
        r.setResolvedInput(input, h);
    }
}

} // namespace dcs::controller
