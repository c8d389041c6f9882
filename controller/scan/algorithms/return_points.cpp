// Digital return points LDO (96) and LDI (95), the analog point quality check DFQC (97) and the
// two-output balance IB2 (98).
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/tables/block_index.h"
#include "controller/scan/algorithms/control_block_steps.h"
#include "controller/tables/point_states.h"

#include <cmath>

namespace dcs::controller {

namespace {

// Offset in the LDO runtime record that MoLDO writes and MoLDI reads, both as 16 bits; the two
// must change together.
constexpr std::size_t kLdoReturnValue = 0;

// ---- LDO: keeps its input for the LDI blocks that name it ----

std::int32_t MoLDO(AlgorithmContext& c, std::int32_t blockId, double)
{
    // Counter at 8, status word at 4, behind the return value at 0; no held outputs.
    static const FrameSpec s = [] {
        FrameSpec f{8, 4, {}};
        f.counter16 = true;
        return f;
    }();
    BlockFrame f(c, TypeCode::LDO, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    f.countExecution(s);
    const std::int32_t in = f.di(0);
    // Keeps the low 16 bits, so an input of 65537 is stored as 1. It is stored before the range
    // test, so LDI blocks see it even when this pass reports an overflow.
    f.setState(kLdoReturnValue, static_cast<std::int16_t>(static_cast<std::uint32_t>(in) & 0xFFFF));
    // The input is limited like a digital output (output number 0), though nothing else uses it.
    std::uint32_t status = f.statusWord(s);
    // Exactly 1000000 still passes. Beyond it the input pin becomes 1 and the result is -1; below
    // the negative limit the pin becomes 0 and the result is -2. An unknown block also gives -1.
    if (in > 1000000 || in < -1000000) {
        const bool high = in > 0;
        f.value().setDigitalInput(0, high ? 1 : 0);
        f.setStatusWord(s, (status & overflowClearMask(0)) | (high ? overflowHighBit(0) : overflowLowBit(0)));
        c.trace << "Overflow!!!!\n";
        return high ? -1 : -2;
    }
    f.setStatusWord(s, status & overflowClearMask(0));
    return 0;
}

// ---- LDI: reads the value of the LDO it names ----

std::int32_t MoLDI(AlgorithmContext& c, std::int32_t blockId, double)
{
    constexpr std::size_t kHeld = 6;
    static const FrameSpec s = [] {
        FrameSpec f{4, 0, {kHeld}};
        f.limitedAnalog = 0;
        f.limitedDigital = 1;
        return f;
    }();
    static const ParamOffsets<1> p(TypeCode::LDI, {200});
    BlockFrame f(c, TypeCode::LDI, blockId);
    if (!f.found())
        return -1;
    // Looked up by id in each pass. If no such LDO exists, the output keeps its value. An LDO that
    // runs later in the scan than this block delivers its value one pass late.
    const std::int32_t ldo = c.index.find(TypeCode::LDO, paramAt<std::int32_t>(f, p[0]));
    if (ldo >= 0)
        f.setDo(0, c.blocks.runtime(TypeCode::LDO, ldo).bytes().get<std::int16_t>(kLdoReturnValue));
    holdForceDigital(f, s, 0, kHeld, true);
    // Saved after hold and force, so the copy matches what was put out.
    f.setState(kHeld, static_cast<std::int16_t>(f.dout(0)));
    return f.checkRange(s);
}

// ---- DFQC: BadSourceBit of the point behind the ANIN that feeds the input ----

std::int32_t MoDFQC(AlgorithmContext& c, std::int32_t blockId, double)
{
    constexpr std::size_t kHeld = 6;
    static const FrameSpec s = [] {
        FrameSpec f{4, 0, {kHeld}};
        f.limitedAnalog = 0;
        // The held value at 6 leaves just two bytes for the counter at 4.
        f.counter16 = true;
        return f;
    }();
    BlockFrame f(c, TypeCode::DFQC, blockId);
    if (!f.found())
        return -1;
    f.connectInputs(s);
    const std::int32_t analogInputs = f.parameter().analogInputCount();
    // This exit and the one for an input without an ANIN leave the output, the held copy and the
    // execution counter untouched.
    if (analogInputs == 0)
        return -2;
    bool fed = false;
    std::int32_t status = 0;
    // The last source that is an ANIN decides: if slots 0 and 1 both name one, the status of slot
    // 1 is used. The slot bound keeps the lookup within the source list.
    for (int i = 0; i < analogInputs && i < runfile::kSourceSlots; ++i) {
        const std::int32_t anin = c.index.find(TypeCode::ANIN, f.parameter().sourceBlockId(i));
        if (anin >= 0) {
            status = c.blocks.runtime(TypeCode::ANIN, anin).bytes().get<std::int32_t>(kAninStatusCopy);
            fed = true;
        }
    }
    if (!fed)
        return -2;
    f.setDo(0, (status & kBadSourceBit) != 0 ? 1 : 0);
    holdForceDigital(f, s, 0, kHeld, true);
    f.setState(kHeld, static_cast<std::int16_t>(f.dout(0)));
    f.setStatusWord(s, f.statusWord(s) & overflowClearMask(0));
    f.countExecution(s);
    return 0;
}

// ---- IB2: two outputs symmetric around X ----

std::int32_t MoIB2(AlgorithmContext& c, std::int32_t blockId, double)
{
    // The held outputs are eight bytes each, so these offsets leave no gap between Y1 and Y2.
    constexpr std::size_t kStatus = 0, kCounter = 4, kHeldY1 = 8, kHeldY2 = 16;
    static const FrameSpec s = [] {
        FrameSpec f{kCounter, kStatus, {kHeldY1, kHeldY2}};
        f.counter16 = true;
        return f;
    }();
    BlockFrame f(c, TypeCode::IB2, blockId);
    if (!f.found()) {
        c.trace << "wrong the index is -1\n";
        return -1;
    }
    f.connectInputs(s);
    f.countExecution(s);
    const double x = f.ai(0), bias = f.ai(1), yh = f.ai(2), yl = f.ai(3), tr1 = f.ai(4), tr2 = f.ai(5);
    const std::int32_t ts1 = f.di(0), ts2 = f.di(1);
    // Unless both outputs track, they are set so that their mean is X. With X 50 and bias 5 they
    // are 55 and 45; with output 0 tracking 70, output 1 becomes 2 * 50 - 70 = 30. A tracking
    // switch other than 0 or 1 matches no case and leaves both outputs as they were.
    if (ts1 == 1 && ts2 == 1) {
        f.setAo(0, tr1);
        f.setAo(1, tr2);
    } else if (ts1 == 0 && ts2 == 0) {
        f.setAo(0, bias + x);
        f.setAo(1, x - bias);
    } else if (ts1 == 1 && ts2 == 0) {
        f.setAo(0, tr1);
        f.setAo(1, 2 * x - tr1);
    } else if (ts1 == 0 && ts2 == 1) {
        f.setAo(0, 2 * x - tr2);
        f.setAo(1, tr2);
    }
    f.applyHoldForce(s);
    // Each output is limited by itself, so the symmetry around X is lost once one of them meets a
    // limit.
    for (int k = 0; k < 2; ++k) {
        if (f.ao(k) > yh)
            f.setAo(k, yh);
        if (f.ao(k) < yl)
            f.setAo(k, yl);
    }
    f.keepHeldCopy(s);
    // Either output out of range sets the overflow bits of output 0.
    const std::uint32_t status = f.statusWord(s);
    // The first output out of range ends the pass, so output 1 is not tested when output 0 fails.
    for (int k = 0; k < 2; ++k) {
        const double v = f.ao(k);
        if (std::fabs(v) > kOutputLimit) {
            const bool high = v > 0;
            f.setAo(k, high ? kOutputLimit : -kOutputLimit);
            f.setStatusWord(s, (status & overflowClearMask(0)) | (high ? overflowHighBit(0) : overflowLowBit(0)));
            c.trace << "Overflow!!!!!!!\n";
            return high ? -1 : -2;
        }
    }
    f.setStatusWord(s, status & overflowClearMask(0));
    return 0;
}

} // namespace

void registerReturnPointAlgorithms(AlgorithmTable& table)
{
    // Where each kind's runtime record keeps its `statusWord`. LDO has no outputs, but its word
    // carries the overflow marks of its clamped input.
    constexpr std::size_t kLdiStatusWord = 0, kLdoStatusWord = 4, kDfqcStatusWord = 0, kIb2StatusWord = 0;
    table.add(TypeCode::LDI, MoLDI);
    table.add(TypeCode::LDO, MoLDO);
    table.add(TypeCode::DFQC, MoDFQC);
    table.add(TypeCode::IB2, MoIB2);
    // These offsets repeat the status word position given in each block's FrameSpec, 4 for LDO and
    // 0 for the others, and must be changed along with it.
    table.setStatusWordAt(TypeCode::LDI, kLdiStatusWord);
    table.setStatusWordAt(TypeCode::LDO, kLdoStatusWord);
    table.setStatusWordAt(TypeCode::DFQC, kDfqcStatusWord);
    table.setStatusWordAt(TypeCode::IB2, kIb2StatusWord);
}

} // namespace dcs::controller
