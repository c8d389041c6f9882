// Forcing and holding block outputs while debugging: what the four commands offer and check,
// the rules of their dialogs ("请指定模块输出", "设置强制值" analog and digital, "请选择输出序号"),
// and the requests they send. The states shown change only with the next monitoring datagram.
#pragma once

#include "diagram/online/command_frames.h"
#include "diagram/online/controller_link.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

// Output states of m_outputStates.
inline constexpr int kOutputNormal = 0;
inline constexpr int kOutputForced = 1;
inline constexpr int kOutputHeld = 2;

// The block a command works on: the first selected object whose sequence number is not 0.
CQvObj* CommandBlock(const std::vector<CQvObj*>& selection);

// "强制模块输出(&F)" and "保持模块输出(&M)": debugging on, exactly one selected object with a sequence
// number, and a selected object that is no line, has an output and is no page input connector.
bool CanForceOrHold(const std::vector<CQvObj*>& selection, bool debugRunning);
// "取消模块输出强制(&U)" (state 1) and "取消模块输出保持(&R)" (state 2): debugging on, exactly one
// selected object with a sequence number, and the first selected object that is no line, has
// outputs and is no page input connector has an output in that state.
bool CanRelease(const std::vector<CQvObj*>& selection, bool debugRunning, int state);

// "请指定模块输出": the entries offered for a block kind and its output count (the first is selected
// when it opens), and the output number an entry names.
std::vector<std::string> ChooseOutputEntries(int typeCode, int outputCount);
int OutputNumberOfEntry(const std::string& entry);
// "设置强制值" of a digital output: "0" and "1", "0" selected; the value is the entry's number.
std::vector<std::string> ForceDigitalEntries();
// "请选择输出序号": one "%d" entry per output number.
std::vector<std::string> ReleaseOutputEntries(const std::vector<int>& outputs);

// The outputs (1-based) whose state is `state`, in output order.
std::vector<int> OutputsInState(const CQvObj& block, int state);

// The dialogs, as the window shows them; nothing means the dialog was cancelled.
struct ForcingDialogs {
    // "请指定模块输出" with ChooseOutputEntries: the output number chosen.
    std::function<std::optional<int>(int typeCode, int outputCount)> chooseOutput;
    // "设置强制值" (analog): the value, 0 when it opens.
    std::function<std::optional<double>()> analogValue;
    // "设置强制值" (digital): 0 or 1.
    std::function<std::optional<int>()> digitalValue;
    // "请选择输出序号": one of the outputs offered. "确定" without a choice is a cancel.
    std::function<std::optional<int>(const std::vector<int>& outputs)> releaseOutput;
    // Whether the editor still debugs once the dialogs have closed (debugging may end while one is
    // open: then nothing is sent); unset: it does.
    std::function<bool()> debugging;
};

struct ForcingResult {
    bool sent = false;    // a request went to the station (see `outcome`)
    bool repaint = false; // the view is repainted without erasing
    SendOutcome outcome;
};

enum class ReleaseKind { Force, Hold };

// The commands on the block; `station` is the document's station.
ForcingResult ForceOutput(ControllerLink& link, int station, const CQvObj& block, const ForcingDialogs& dialogs);
ForcingResult HoldOutput(ControllerLink& link, int station, const CQvObj& block, const ForcingDialogs& dialogs);
ForcingResult ReleaseOutput(ControllerLink& link, int station, const CQvObj& block, ReleaseKind kind,
                            const ForcingDialogs& dialogs);

// The log text of a request.
enum class ForcingRequest { Force, Hold, ReleaseForce, ReleaseHold };
std::string ForcingLogText(ForcingRequest request, int station, const CQvObj& block, const OutputRef& output);

} // namespace dcs::diagram
