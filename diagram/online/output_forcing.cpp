// The forcing and holding commands and their dialogs' rules.
#include "diagram/online/output_forcing.h"

#include "diagram/online/command_frames.h"
#include "diagram/online/message_format.h"
#include "diagram/online/online_texts.h"
#include "runfile/type_codes.h"

#include <algorithm>
#include <charconv>

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// Turns the force, hold and release commands into frames for a station. CanForceOrHold and
// CanRelease judge the selection, and CommandBlock picks the block from it. ForceOutput,
// HoldOutput and ReleaseOutput then settle on one output number, asking a dialog only where there
// is a choice, let ClassifyOutput translate it, and pass frame and log text to send. An empty
// result means that nothing was sent. Blocks come in as const, so the output states stay as they
// are until ApplyOutputStates writes them from a monitoring record.
bool isPageInput(const CQvObj& obj)
{
    return obj.m_typeCode == code(TypeCode::PAGEAI) || obj.m_typeCode == code(TypeCode::PAGEDI);
}

// A selected object the commands may act on: no line, outputs, no page input connector.
bool actsOn(const CQvObj& obj) { return !obj.IsLine() && obj.m_outputCount > 0 && !isPageInput(obj); }

// Null entries and objects with sequence number 0 are not counted, so a block selected together
// with unnumbered objects still qualifies, while two numbered objects do not.
bool oneNumberedObject(const std::vector<CQvObj*>& selection)
{
    int n = 0;
    for (const CQvObj* obj : selection)
        if (obj && obj->rectCount != 0)
            ++n;
    return n == 1;
}

// The number before the colon is the output number that OutputNumberOfEntry reads back, so it must
// stay in step with the block's outputs when entries are changed.
constexpr const char* kStepEntries[] = {"1:Step",  "2:Trun",  "3:Trst",  "4:Run",   "5:Fail",  "6:End",   "7:Step1",
                                        "8:Step2", "9:Step3", "10:Step4", "11:Step5", "12:Step6", "13:Step7", "14:Step8"};
constexpr const char* kDeviceEntries[] = {"1:Out1", "2:Out2", "3:Out3", "4:M", "5:A", "6:Stat", "7:FL", "8:Trip", "9:OpFL"};
constexpr const char* kEdeviceEntries[] = {"1:CLS1", "2:OPN1", "3:CLS2", "4:OPN2", "5:Mod",
                                           "6:Stat", "7:FL",   "8:Trip", "9:LOCK"};

// The array length is deduced from the argument, so a table can grow without a separate count to
// maintain.
template <std::size_t N>
std::vector<std::string> entries(const char* const (&texts)[N])
{
    return std::vector<std::string>(std::begin(texts), std::end(texts));
}

const char* logPattern(ForcingRequest request, bool digital)
{
    switch (request) {
    case ForcingRequest::Force: return digital ? kLogForceDigital : kLogForceAnalog;
    case ForcingRequest::Hold: return digital ? kLogHoldDigital : kLogHoldAnalog;
    case ForcingRequest::ReleaseForce: return digital ? kLogReleaseForceDigital : kLogReleaseForceAnalog;
    case ForcingRequest::ReleaseHold: return digital ? kLogReleaseHoldDigital : kLogReleaseHoldAnalog;
    }
    // Reached only if request holds no named enumerator; it gives every path a return value.
    return kLogForceAnalog;
}

// The output a force or hold works on: the only one, or the one chosen.
std::optional<int> chosenOutput(const CQvObj& block, const ForcingDialogs& dialogs)
{
    // With a single output there is nothing to choose, so no dialog opens.
    if (block.m_outputCount == 1)
        return 1;
    if (!dialogs.chooseOutput)
        return std::nullopt;
    const auto n = dialogs.chooseOutput(block.m_typeCode, block.m_outputCount);
    if (!n || *n < 1)
        return std::nullopt;
    return n;
}

ForcingResult send(ControllerLink& link, int station, ByteView frame, const std::string& logText,
                   const ForcingDialogs& dialogs)
{
    // Asked here, after the dialogs have returned, because debugging may have ended while one was
    // open. Moving this check ahead of the dialogs would let a late frame through.
    if (dialogs.debugging && !dialogs.debugging())
        return {};
    ForcingResult r;
    // Means that the link was asked to send; it is true even when the outcome then reports the
    // station offline.
    r.sent = true;
    r.outcome = link.SendToStation(station, frame, logText);
    // An offline station gives no repaint. Otherwise the view is repainted if the main copy
    // failed, or if it went out and the log line was written; a main copy sent without its log
    // line gives none.
    r.repaint = !r.outcome.offline && (!r.outcome.mainSent || r.outcome.logged);
    return r;
}

} // namespace

CQvObj* CommandBlock(const std::vector<CQvObj*>& selection)
{
    for (CQvObj* obj : selection)
        if (obj && obj->rectCount != 0)
            return obj;
    return nullptr;
}

bool CanForceOrHold(const std::vector<CQvObj*>& selection, bool debugRunning)
{
    if (!debugRunning || !oneNumberedObject(selection))
        return false;
    for (const CQvObj* obj : selection)
        if (obj && actsOn(*obj))
            return true;
    return false;
}

bool CanRelease(const std::vector<CQvObj*>& selection, bool debugRunning, int state)
{
    if (!debugRunning || !oneNumberedObject(selection))
        return false;
    for (const CQvObj* obj : selection)
        if (obj && actsOn(*obj))
            return !OutputsInState(*obj, state).empty();
    return false;
}

std::vector<std::string> ChooseOutputEntries(int typeCode, int outputCount)
{
    if (typeCode == code(TypeCode::STEPCTL))
        return entries(kStepEntries);
    if (typeCode == code(TypeCode::DEVICE) || typeCode == code(TypeCode::DEVICEEX))
        return entries(kDeviceEntries);
    if (typeCode == code(TypeCode::EDEVICE))
        return entries(kEdeviceEntries);
    // Other kinds have no named outputs and get plain numbers; only here does outputCount matter.
    std::vector<std::string> out;
    for (int i = 1; i <= outputCount; ++i)
        out.push_back(std::to_string(i));
    return out;
}

int OutputNumberOfEntry(const std::string& entry)
{
    int n = 0;
    // Parsing stops at the first character that is no digit, so "10:Step4" gives 10 and "3" gives
    // 3. A text without a leading number leaves n at 0, which chosenOutput refuses.
    std::from_chars(entry.data(), entry.data() + entry.size(), n);
    return n;
}

std::vector<std::string> ForceDigitalEntries() { return {"0", "1"}; }

std::vector<std::string> ReleaseOutputEntries(const std::vector<int>& outputs)
{
    std::vector<std::string> out;
    for (int n : outputs)
        out.push_back(std::to_string(n));
    return out;
}

std::vector<int> OutputsInState(const CQvObj& block, int state)
{
    std::vector<int> out;
    // Bounded by both the output count and the state table, so a block without states yields an
    // empty list and CanRelease turns false.
    const int n = std::min(block.m_outputCount, static_cast<int>(block.m_outputStates.size()));
    for (int k = 1; k <= n; ++k)
        if (block.m_outputStates[static_cast<std::size_t>(k - 1)] == state)
            out.push_back(k);
    return out;
}

std::string ForcingLogText(ForcingRequest request, int station, const CQvObj& block, const OutputRef& output)
{
    // The last number is the index from ClassifyOutput, counted within the analog or digital
    // outputs, not the output number chosen in the dialog.
    return FormatOnlineText(logPattern(request, output.digital), station, block.m_page, block.m_blockNumber,
                            block.rectCount, output.index);
}

ForcingResult ForceOutput(ControllerLink& link, int station, const CQvObj& block, const ForcingDialogs& dialogs)
{
    const auto number = chosenOutput(block, dialogs);
    if (!number)
        return {};
    const OutputRef output = ClassifyOutput(block, *number);
    double value = 0;
    if (output.digital) {
        // A callback that is not set counts as a cancelled dialog: no value, and nothing is sent.
        const auto v = dialogs.digitalValue ? dialogs.digitalValue() : std::nullopt;
        if (!v)
            return {};
        value = *v;
    } else {
        const auto v = dialogs.analogValue ? dialogs.analogValue() : std::nullopt;
        if (!v)
            return {};
        value = *v;
    }
    return send(link, station, ForceFrame(station, block, output, value),
                ForcingLogText(ForcingRequest::Force, station, block, output), dialogs);
}

ForcingResult HoldOutput(ControllerLink& link, int station, const CQvObj& block, const ForcingDialogs& dialogs)
{
    const auto number = chosenOutput(block, dialogs);
    if (!number)
        return {};
    // Output numbers start at 1 and the state table at 0. An output already held is not sent
    // again, while one without an entry in the table is treated as not held.
    const auto at = static_cast<std::size_t>(*number - 1);
    if (at < block.m_outputStates.size() && block.m_outputStates[at] == kOutputHeld)
        return {};
    const OutputRef output = ClassifyOutput(block, *number);
    return send(link, station, HoldFrame(station, block, output),
                ForcingLogText(ForcingRequest::Hold, station, block, output), dialogs);
}

ForcingResult ReleaseOutput(ControllerLink& link, int station, const CQvObj& block, ReleaseKind kind,
                            const ForcingDialogs& dialogs)
{
    const std::vector<int> candidates = OutputsInState(block, kind == ReleaseKind::Force ? kOutputForced : kOutputHeld);
    if (candidates.empty())
        return {};
    // A single candidate is released without asking. With several, the answer must be one of those
    // offered, so an output in another state cannot be released by a wrong answer.
    std::optional<int> number = candidates.front();
    if (candidates.size() > 1) {
        number = dialogs.releaseOutput ? dialogs.releaseOutput(candidates) : std::nullopt;
        if (!number || std::find(candidates.begin(), candidates.end(), *number) == candidates.end())
            return {};
    }
    const OutputRef output = ClassifyOutput(block, *number);
    // The frame is built without the release kind; force and hold differ only in the candidates
    // above and in the log text.
    return send(link, station, ReleaseFrame(station, block, output),
                ForcingLogText(kind == ReleaseKind::Force ? ForcingRequest::ReleaseForce : ForcingRequest::ReleaseHold,
                               station, block, output),
                dialogs);
}

} // namespace dcs::diagram
