// The fault dialog "故障编辑\添加对话框" as a model without widgets: the values and the enabled
// state of its controls, its three ways of opening (adding for a selected block, editing a fault,
// free), its reactions and its "确定" check; then the new fault, or the edit written back. Every
// refusal is shown through the log.
#pragma once

#include "diagram/online/failure_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace dcs::diagram {

// An entry of a combo box: its text and item data.
struct ComboEntry {
    std::string text;
    int data = 0;
    friend bool operator==(const ComboEntry&, const ComboEntry&) = default;
};

class FailureEditDialog {
public:
    enum class Mode { Add, Edit, Free };

    // The controls' values.
    std::vector<ComboEntry> groups;   // "所属故障组": name, ID
    int groupId = -1;
    bool groupEnabled = true;
    int blockSequence = 0;            // "故障模块号"
    bool blockSequenceReadOnly = false;
    int station = 0;                  // "故障模块所在站号"
    std::string pageText;             // "故障模块所在页"
    int page = 0;
    std::string pageEntry;
    std::vector<ComboEntry> outputPins; // "故障对应输出端口": "输出%d", pin
    int outputPin = 1;
    int mode = 0;                     // 0 "直接", 1 "渐变", 2 "条件"
    int conditionObject = 0;          // 0 "本模块输入或输出", 1 "对于某个数据点"
    std::vector<ComboEntry> conditionPorts; // "输入%d" (+i), "输出%d" (-j)
    int conditionPort = 0;            // 0: none chosen
    std::string pointTag;             // beside "选择点"
    int pointKind = -1;
    int pointNumber = 0;
    int digitalComparison = -1;       // "=0", "=1"
    int analogComparison = -1;        // ">", ">=", "=", "<=", "<"
    double forcedValue = 0;
    double rampInitial = 0;
    double rampFinal = 0;
    int startTime = 0;                // 0..1000000
    int endTime = 0;

    // Enabled controls.
    bool forcedEnabled = true;
    bool rampEnabled = false;
    bool objectRadiosEnabled = false;
    bool portComboEnabled = false;
    bool choosePointEnabled = false;
    bool digitalPairEnabled = false;
    bool analogFiveEnabled = false;

    FailureEditDialog(const CDovoDoc& doc, const PointDatabase& points, FaultSimulation& sim, Log& log);

    // Opening for a selected block of the open station: false when it cannot be set up (shown).
    bool OpenAdd(int sequence);
    // Opening on an existing fault, its fields shown: false when it cannot be set up (shown).
    bool OpenEdit(CFailureObj& fault);
    // Opening with neither: only the group lookup of `groupId`.
    bool OpenFree(int groupId);

    // Reactions.
    void ChooseGroup(int id);
    void ChooseMode(int newMode);
    void ChooseConditionObject(int object);
    void LeaveBlockSequence();
    void TakeChosenPoint(const ChosenPoint& point);
    void ChooseConditionPort(int port);
    void ChooseOutputPin(int pin);

    // "确定": true when the dialog closes with OK.
    bool Confirm();

    // After OK in add mode: the new fault at the tail of the list, or nothing when the mapping
    // refuses it (shown).
    CFailureObj* AddFault();
    // After OK in edit mode: the values written into the fault; on a mapping error the fault gets
    // its previous contents back (shown). True when written.
    bool WriteBack();

    Mode DialogMode() const { return m_mode; }
    const CQvObj* Block() const { return m_block; }

private:
    void Show(const std::string& text) const;
    bool FillGroups(bool selectFirst);
    void FillOutputPins();
    // The inputs, then the outputs other than `skipOutput` (0: all outputs).
    void FillConditionPorts(int skipOutput);
    void ConditionControls(bool conditional, const CFailureObj* fault);
    void ObjectReaction();
    void ComparisonsFor(bool digital);
    bool PortInList(int port) const;
    bool FindBlockAndPage(const char* noBlock, const char* noPage);
    void WriteInto(CFailureObj& f) const;
    FaultChoices Choices() const;

    const CDovoDoc& m_doc;
    const PointDatabase& m_points;
    FaultSimulation& m_sim;
    Log& m_log;
    Mode m_mode = Mode::Free;
    CFailureObj* m_fault = nullptr;
    const CQvObj* m_block = nullptr;
};

} // namespace dcs::diagram
