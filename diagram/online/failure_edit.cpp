// The fault dialog's model.
#include "diagram/online/failure_edit.h"

#include "diagram/online/message_format.h"

#include <cmath>
#include <limits>

namespace dcs::diagram {

namespace {

// Show passes these texts to the log as warnings. Some serve several checks, so a change of
// wording shows in more than one place: kMsgNoFaultBlock belongs to OpenEdit and Confirm,
// kMsgBadPoint likewise.
constexpr const char* kMsgNoGroup = "见鬼!竟然找不到对应索引号的故障组!";
constexpr const char* kMsgNoBlockAdd = "邪了!找不到指定模块!";
constexpr const char* kMsgNoPageAdd = "奇怪!找不到模块所在页!";
constexpr const char* kMsgNoFault = "该故障不存在!";
constexpr const char* kMsgNoFaultBlock = "找不到故障对应的QV模块!";
constexpr const char* kMsgBadOutputPin = "故障输出端口号错误!";
constexpr const char* kMsgBadInputPort = "故障条件输入端口索引错误!";
constexpr const char* kMsgBadOutputPort = "故障条件输出端口索引错误!";
constexpr const char* kMsgBadPoint = "针对点数据索引号错误!请重新选择数据点!";
constexpr const char* kMsgBadPointKind = "针对点数据类型错误!请重新选择数据点!";
constexpr const char* kMsgBadComparison = "条件类型错误!";
constexpr const char* kMsgBadFaultData = "故障针对数据类型错误!";
constexpr const char* kMsgBadFaultMode = "故障加入类型错误!";
constexpr const char* kMsgEmptyFault = "编辑故障为空!";
constexpr const char* kMsgBadConditionPointKind = "条件针对数据点类型错误!";
constexpr const char* kMsgBadConditionObject = "条件针对对象类型错误!";
constexpr const char* kMsgNoBlock = "找不到模块!";
constexpr const char* kMsgNoPage = "找不到模块所在的页描述!";
constexpr const char* kMsgPortIsOutput = "不能跟故障输出端口号重复!";
constexpr const char* kMsgPortClash = "故障条件端口号跟故障输出端口号重复,无效!请更改!";
constexpr const char* kMsgNoPortSelected = "iCurSelIndex==CB_ERR";
constexpr const char* kMsgInputAboveCount = "输入端口号大于实际输入个数!";
constexpr const char* kMsgOutputAboveCount = "输出端口号大于实际输出个数!";

// The comparison index of a stored comparison: digital 0/1, analog 0..4; nothing for others.
struct ComparisonIndex {
    // -1 marks the half that the comparison does not belong to; comparisonIndex sets exactly one
    // of the two.
    int digital = -1;
    int analog = -1;
};
// The analog indices follow the order of the dialog's radio buttons (">", ">=", "=", "<=", "<"),
// so 'B' stands for ">=" and 'S' for "<=". '>' gives digital -1, analog 0.
std::optional<ComparisonIndex> comparisonIndex(char c)
{
    switch (c) {
    case '0': return ComparisonIndex{0, -1};
    case '1': return ComparisonIndex{1, -1};
    case '>': return ComparisonIndex{-1, 0};
    case 'B': return ComparisonIndex{-1, 1};
    case '=': return ComparisonIndex{-1, 2};
    case 'S': return ComparisonIndex{-1, 3};
    case '<': return ComparisonIndex{-1, 4};
    default: return std::nullopt;
    }
}

// Cuts towards zero: 3.9 gives 3 and -2.7 gives -2.
std::int32_t truncated(double v)
{
    // The condition is written negated so that NaN, which fails both comparisons, also ends in 0.
    // Both limits are excluded, and larger values never reach the cast, whose result would be
    // undefined for them.
    if (!(v > std::numeric_limits<std::int32_t>::min() && v < std::numeric_limits<std::int32_t>::max()))
        return 0;
    return static_cast<std::int32_t>(std::trunc(v));
}

} // namespace

// The document, points, simulation and log are kept by reference and must outlive the dialog.
FailureEditDialog::FailureEditDialog(const CDovoDoc& doc, const PointDatabase& points, FaultSimulation& sim, Log& log)
    : m_doc(doc), m_points(points), m_sim(sim), m_log(log)
{
}

void FailureEditDialog::Show(const std::string& text) const { m_log.Show(Message{text, "", MessageKind::Warning}); }

// With `selectFirst` the combo starts on the first group and the call succeeds even when there are
// none. Without it the combo is locked and `groupId`, which the caller must have set before, has
// to be among the groups.
bool FailureEditDialog::FillGroups(bool selectFirst)
{
    groups.clear();
    for (const auto& g : m_sim.m_failureGroups)
        if (g)
            groups.push_back({g->m_name, g->m_id});
    if (selectFirst) {
        // With no groups `groupId` keeps its value, -1 in a new dialog.
        if (!groups.empty())
            groupId = groups.front().data;
        return true;
    }
    groupEnabled = false;
    for (const auto& e : groups)
        if (e.data == groupId)
            return true;
    Show(kMsgNoGroup);
    return false;
}

void FailureEditDialog::FillOutputPins()
{
    outputPins.clear();
    if (!m_block)
        return;
    for (int k = 1; k <= m_block->m_outputCount; ++k)
        outputPins.push_back({FormatOnlineText("输出%d", k), k});
}

// The sign tells inputs from outputs, and numbering from 1 leaves 0 free for "none chosen". A
// block with 2 inputs and 3 outputs and `skipOutput` 2 gives the data 1, 2, -1, -3.
void FailureEditDialog::FillConditionPorts(int skipOutput)
{
    conditionPorts.clear();
    if (!m_block)
        return;
    for (int i = 1; i <= m_block->m_inputCount; ++i)
        conditionPorts.push_back({FormatOnlineText("输入%d", i), i});
    for (int j = 1; j <= m_block->m_outputCount; ++j)
        if (j != skipOutput)
            conditionPorts.push_back({FormatOnlineText("输出%d", j), -j});
}

bool FailureEditDialog::PortInList(int port) const
{
    for (const auto& e : conditionPorts)
        if (e.data == port)
            return true;
    return false;
}

void FailureEditDialog::ComparisonsFor(bool digital)
{
    digitalPairEnabled = digital;
    analogFiveEnabled = !digital;
}

// Exactly one of the two ways to name the condition's source is open for object 0 or 1; another
// value closes both.
void FailureEditDialog::ObjectReaction()
{
    portComboEnabled = conditionObject == 0;
    choosePointEnabled = conditionObject == 1;
}

// Sets the enabled state of the condition controls, and with a fault also takes `conditionObject`
// from it. The callers pass a fault in edit mode only; adding and free opening pass null.
void FailureEditDialog::ConditionControls(bool conditional, const CFailureObj* fault)
{
    // The branch below reads m_block without a further check, so an edit lacking its fault or
    // block must end here; the controls then stay as they were.
    if (m_mode == Mode::Edit && (!fault || !m_block)) {
        Show(kMsgEmptyFault);
        return;
    }
    if (conditional && fault) {
        if (fault->m_conditionObject == 'i' || fault->m_conditionObject == 'o') {
            conditionObject = 0;
            choosePointEnabled = false;
            portComboEnabled = true;
            const int port = fault->m_conditionPort;
            // The port's sign picks the list and its size the place: port -2 reads
            // m_outputKinds[1]. Kind 1 is digital. A place outside the list, such as -1 from port
            // 0, enables the analog comparisons.
            const std::vector<int>& kinds = port > 0 ? m_block->m_inputKinds : m_block->m_outputKinds;
            const int at = (port > 0 ? port : -port) - 1;
            ComparisonsFor(at >= 0 && at < static_cast<int>(kinds.size()) && kinds[static_cast<std::size_t>(at)] == 1);
        } else if (fault->m_conditionObject == 'v') {
            conditionObject = 1;
            portComboEnabled = false;
            choosePointEnabled = true;
            if (!IsPointKind(fault->m_pointKind))
                Show(kMsgBadConditionPointKind);
            else
                ComparisonsFor(IsDigitalPointKind(fault->m_pointKind));
        } else {
            Show(kMsgBadConditionObject);
        }
        objectRadiosEnabled = true;
        return;
    }
    // Without a fault the condition starts empty: only the object radios follow `conditional`, and
    // the rest stays closed until ObjectReaction opens the port list or the point button, and
    // TakeChosenPoint a comparison group.
    objectRadiosEnabled = conditional;
    digitalPairEnabled = analogFiveEnabled = false;
    portComboEnabled = choosePointEnabled = false;
}

bool FailureEditDialog::OpenAdd(int sequence)
{
    m_mode = Mode::Add;
    m_fault = nullptr;
    station = m_doc.m_station;
    blockSequence = sequence;
    if (!FillGroups(true))
        return false;
    blockSequenceReadOnly = true;
    // The block is looked up before the page, because the page number comes from it. A failure on
    // the way leaves the fields set so far, so a false result means the dialog must not be used.
    m_block = BlockWithSequence(m_doc, sequence);
    if (!m_block) {
        Show(kMsgNoBlockAdd);
        return false;
    }
    const auto entry = PageEntryOf(m_doc, m_block->m_page);
    if (!entry) {
        Show(kMsgNoPageAdd);
        return false;
    }
    page = m_block->m_page;
    pageEntry = *entry;
    pageText = *entry;
    FillOutputPins();
    outputPin = 1;
    // A new fault starts as a direct one: the forced value can be entered, the ramp and the
    // condition cannot.
    mode = 0;
    forcedEnabled = true;
    rampEnabled = false;
    ConditionControls(false, nullptr);
    return true;
}

bool FailureEditDialog::OpenFree(int id)
{
    m_mode = Mode::Free;
    // FillGroups(false) searches for `groupId`, so it has to be stored first. No block or fault is
    // looked up here.
    groupId = id;
    return FillGroups(false);
}

bool FailureEditDialog::OpenEdit(CFailureObj& fault)
{
    m_mode = Mode::Edit;
    // The caller's fields: everything of the fault.
    groupId = fault.m_groupId;
    blockSequence = fault.m_targetSequence;
    station = fault.m_targetStation;
    page = fault.m_targetPage;
    pageEntry = fault.m_pageEntry;
    outputPin = fault.m_outputPin;
    conditionPort = fault.m_conditionPort;
    pointKind = fault.m_pointKind;
    pointNumber = fault.m_pointNumber;
    forcedValue = fault.m_forcedValue;
    rampInitial = fault.m_rampInitial;
    rampFinal = fault.m_rampFinal;
    startTime = fault.m_startTime;
    endTime = fault.m_endTime;
    if (!FillGroups(false))
        return false;
    m_fault = nullptr;
    // The fault is found again in the simulation's list by station, block sequence and group, and
    // the first match is taken. The checks below and WriteBack work on this entry, not on the
    // argument.
    for (const auto& f : m_sim.m_failures)
        if (f && f->m_targetStation == fault.m_targetStation && f->m_targetSequence == fault.m_targetSequence &&
            f->m_groupId == fault.m_groupId) {
            m_fault = f.get();
            break;
        }
    if (!m_fault) {
        Show(kMsgNoFault);
        return false;
    }
    m_block = nullptr;
    // `rectCount` is compared as the block's sequence number; the page must agree as well.
    for (const auto& obj : m_doc.Objects())
        if (obj && obj->rectCount == m_fault->m_targetSequence && obj->m_page == m_fault->m_targetPage) {
            m_block = obj.get();
            break;
        }
    if (!m_block) {
        Show(kMsgNoFaultBlock);
        return false;
    }
    // Page 3 with the entry "A" reads "3A" here, while adding shows the entry alone.
    pageText = std::to_string(page) + pageEntry;
    FillOutputPins();
    // A pin outside 1 to the output count does not stop the opening. It is set to 1 in the stored
    // fault as well as in the control, so this change stays even if the dialog is cancelled.
    if (m_fault->m_outputPin < 1 || m_fault->m_outputPin > m_block->m_outputCount) {
        Show(kMsgBadOutputPin);
        m_fault->m_outputPin = 1;
        outputPin = 1;
    }
    switch (m_fault->m_mode) {
    case 'd':
    case 's':
        // 'd' is the direct mode with a forced value, 's' the ramp with its initial and final
        // value; neither has a condition, so the opening ends here.
        mode = m_fault->m_mode == 'd' ? 0 : 1;
        rampEnabled = mode == 1;
        forcedEnabled = mode == 0;
        ConditionControls(false, m_fault);
        return true;
    case 'c':
        break;
    default:
        Show(kMsgBadFaultMode);
        return false;
    }
    mode = 2;
    rampEnabled = false;
    forcedEnabled = true;
    ConditionControls(true, m_fault);
    if (m_fault->m_conditionObject == 'i' || m_fault->m_conditionObject == 'o') {
        const int port = m_fault->m_conditionPort;
        // With 2 inputs and 3 outputs, an 'i' fault may hold 1 or 2 and an 'o' fault -1 to -3; 0
        // is refused for both.
        if (m_fault->m_conditionObject == 'i' && (port < 1 || port > m_block->m_inputCount)) {
            Show(kMsgBadInputPort);
            return false;
        }
        if (m_fault->m_conditionObject == 'o' && (port > -1 || port < -m_block->m_outputCount)) {
            Show(kMsgBadOutputPort);
            return false;
        }
        FillConditionPorts(outputPin);
        // The list leaves out the fault's own output, so a stored port -2 with output pin 2 is not
        // found and becomes 0.
        conditionPort = PortInList(port) ? port : 0;
    } else if (m_fault->m_conditionObject == 'v') {
        // A point that no longer exists is only reported; the dialog still opens so that another
        // can be chosen.
        if (!PointExists(m_points, pointKind, pointNumber))
            Show(kMsgBadPoint);
        if (const auto c = comparisonIndex(m_fault->m_comparison)) {
            digitalComparison = c->digital;
            analogComparison = c->analog;
        } else {
            Show(kMsgBadComparison);
            Show(kMsgBadFaultData);
        }
    }
    return true;
}

void FailureEditDialog::ChooseGroup(int id)
{
    // An existing fault stays in its group, in keeping with the combo that FillGroups locks
    // outside add mode.
    if (m_mode == Mode::Add)
        groupId = id;
}

void FailureEditDialog::ChooseMode(int newMode)
{
    mode = newMode;
    if (mode != 2) {
        ConditionControls(false, m_mode == Mode::Edit ? m_fault : nullptr);
        rampEnabled = mode == 1;
        forcedEnabled = mode == 0;
        return;
    }
    ConditionControls(true, m_mode == Mode::Edit ? m_fault : nullptr);
    rampEnabled = false;
    forcedEnabled = true;
    // This has to follow ConditionControls, which without a fault closes both the port list and
    // the point button; here the one matching `conditionObject` is opened again.
    ObjectReaction();
    if (conditionObject == 0 && m_block) {
        FillConditionPorts(outputPin);
        // A port still in the list is kept. Otherwise the first entry is taken: with port 0 and a
        // block that has inputs, that is input 1.
        if (!PortInList(conditionPort))
            conditionPort = conditionPorts.empty() ? 0 : conditionPorts.front().data;
    }
}

void FailureEditDialog::ChooseConditionObject(int object)
{
    conditionObject = object;
    ObjectReaction();
}

// Looks the block up anew, by the stored sequence when editing and by the entered one otherwise. A
// null `noBlock` keeps a missing block quiet; a null `noPage` leaves out the page lookup and the
// page fields altogether.
bool FailureEditDialog::FindBlockAndPage(const char* noBlock, const char* noPage)
{
    const int sequence = m_mode == Mode::Edit && m_fault ? m_fault->m_targetSequence : blockSequence;
    const CQvObj* block = BlockWithSequence(m_doc, sequence);
    if (!block) {
        if (noBlock)
            Show(noBlock);
        return false;
    }
    // m_block changes before the page is looked up, so it points to the new block even when the
    // page is then not found. A missing block leaves the former one in place.
    m_block = block;
    if (!noPage)
        return true;
    const auto entry = PageEntryOf(m_doc, block->m_page);
    if (!entry) {
        Show(noPage);
        return false;
    }
    page = block->m_page;
    pageEntry = *entry;
    return true;
}

void FailureEditDialog::LeaveBlockSequence()
{
    if (!FindBlockAndPage(kMsgNoBlock, kMsgNoPage))
        return;
    pageText = pageEntry;
    if (mode == 2 && conditionObject == 0)
        FillConditionPorts(0);
    // The block may have another number of outputs, so the pin list is rebuilt and the choice
    // starts again at 1.
    FillOutputPins();
    outputPin = 1;
}

void FailureEditDialog::TakeChosenPoint(const ChosenPoint& point)
{
    // The point is stored before its kind is checked. A refused kind therefore stays in the
    // fields, and Confirm refuses it again when the condition is on a point.
    pointKind = point.kind;
    pointNumber = point.number;
    pointTag = point.tag;
    if (!IsPointKind(point.kind)) {
        Show(kMsgBadConditionObject);
        return;
    }
    ComparisonsFor(IsDigitalPointKind(point.kind));
}

void FailureEditDialog::ChooseConditionPort(int port)
{
    conditionPort = port;
    // Outputs are negative in the port list, so output pin 2 clashes with port -2. The fault's own
    // output cannot be its condition.
    if (port == -outputPin) {
        Show(kMsgPortIsOutput);
        conditionPort = 0;
    }
}

void FailureEditDialog::ChooseOutputPin(int pin)
{
    outputPin = pin;
    const int remembered = conditionPort;
    if (remembered == 0)
        Show(kMsgNoPortSelected);
    FillConditionPorts(pin);
    // With pin 2 newly chosen, a remembered port -2 gives the message and the first entry of the
    // list, a port 1 still listed stays, and 0 stays 0 because the list never holds it.
    if (remembered == -pin) {
        Show(kMsgPortClash);
        conditionPort = conditionPorts.empty() ? 0 : conditionPorts.front().data;
    } else {
        conditionPort = PortInList(remembered) ? remembered : 0;
    }
}

bool FailureEditDialog::Confirm()
{
    if (!FindBlockAndPage(kMsgNoFaultBlock, nullptr))
        return false;
    if (mode != 2)
        return true;
    if (conditionObject == 0) {
        if (conditionPort == 0)
            return true;
        const char* refusal = nullptr;
        // One chain serves both signs: a negative port can't exceed the input count, nor a negated
        // positive one the output count. With 2 inputs and 3 outputs, 3 and -4 are refused.
        if (conditionPort == -outputPin)
            refusal = kMsgPortIsOutput;
        else if (conditionPort > m_block->m_inputCount)
            refusal = kMsgInputAboveCount;
        else if (-conditionPort > m_block->m_outputCount)
            refusal = kMsgOutputAboveCount;
        if (refusal) {
            Show(refusal);
            conditionPort = 0;
            return false;
        }
        return true;
    }
    if (conditionObject == 1) {
        // The kind is checked first, so that PointExists is asked only about a known kind.
        if (!IsPointKind(pointKind)) {
            Show(kMsgBadPointKind);
            return false;
        }
        if (!PointExists(m_points, pointKind, pointNumber)) {
            Show(kMsgBadPoint);
            return false;
        }
        return true;
    }
    Show(kMsgBadFaultData);
    return true;
}

FaultChoices FailureEditDialog::Choices() const
{
    return {mode, conditionObject, pointKind, digitalComparison, analogComparison, conditionPort};
}

// Mode, condition object and comparison are left alone: the callers pass the fault's present ones
// to MapFaultChoices and store the result afterwards.
void FailureEditDialog::WriteInto(CFailureObj& f) const
{
    f.m_targetSequence = blockSequence;
    // Station, page, pin, group and port are stored in 16 bits, so the dialog's int values must
    // fit that range.
    f.m_targetStation = static_cast<std::int16_t>(station);
    f.m_targetPage = static_cast<std::int16_t>(page);
    // At most 199 bytes of the page entry are stored.
    f.m_pageEntry = pageEntry.substr(0, 199);
    f.m_outputPin = static_cast<std::int16_t>(outputPin);
    f.m_groupId = static_cast<std::int16_t>(groupId);
    f.m_forcedValue = forcedValue;
    f.m_forcedValueInt = truncated(forcedValue);
    f.m_rampInitial = rampInitial;
    f.m_rampFinal = rampFinal;
    f.m_startTime = startTime;
    f.m_endTime = endTime;
    f.m_conditionPort = static_cast<std::int16_t>(conditionPort);
    f.m_pointKind = pointKind;
    f.m_pointNumber = pointNumber;
}

CFailureObj* FailureEditDialog::AddFault()
{
    auto f = std::make_shared<CFailureObj>();
    WriteInto(*f);
    const auto mapped = MapFaultChoices(Choices(), FaultMode{f->m_mode, f->m_conditionObject, f->m_comparison}, false);
    if (const auto* error = std::get_if<std::string>(&mapped)) {
        Show(*error);
        return nullptr;
    }
    const FaultMode& m = std::get<FaultMode>(mapped);
    f->m_mode = m.mode;
    f->m_conditionObject = m.conditionObject;
    f->m_comparison = m.comparison;
    // The fault joins the list only after the mapping accepted it, so a refusal leaves the list
    // unchanged. The returned pointer does not own the fault and is good only while the list keeps
    // it.
    m_sim.m_failures.AddTail(f);
    return f.get();
}

bool FailureEditDialog::WriteBack()
{
    if (!m_fault)
        return false;
    // WriteInto changes the fault before the mapping can refuse, so the whole fault is copied
    // first and put back on an error.
    const CFailureObj before = *m_fault;
    WriteInto(*m_fault);
    const auto mapped = MapFaultChoices(
        Choices(), FaultMode{m_fault->m_mode, m_fault->m_conditionObject, m_fault->m_comparison}, true);
    if (const auto* error = std::get_if<std::string>(&mapped)) {
        Show(*error);
        *m_fault = before;
        return false;
    }
    const FaultMode& m = std::get<FaultMode>(mapped);
    m_fault->m_mode = m.mode;
    m_fault->m_conditionObject = m.conditionObject;
    m_fault->m_comparison = m.comparison;
    return true;
}

} // namespace dcs::diagram
