// The rules of the record dialogs as plain functions: titles and help topics, which statistic combo
// a point kind uses and the statistic code from its index, the value checks of the fields, the
// check of a browsed point, and the trigger list of a recall group with its refusals.
#pragma once

#include "history/editor/parvek_doc.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::history {

// Help topics of the record dialogs.
inline constexpr const char* kHelpNormal = "\\帮助\\Parvek.chm::/普通记录.htm";
inline constexpr const char* kHelpHour = "\\帮助\\Parvek.chm::/小时记录.htm";
inline constexpr const char* kHelpDay = "\\帮助\\Parvek.chm::/日记录.htm";
inline constexpr const char* kHelpRecall = "\\帮助\\Parvek.chm::/追忆记录.htm";

// Recall item ranges.
inline constexpr int kIntervalMin = 1, kIntervalMax = 60;
inline constexpr int kSamplesMin = 0, kSamplesMax = 150;
// Characters of a recall group's description.
inline constexpr int kGroupDescMax = 20;

// DI, DO and DM points have no dead band and take the digital statistic combo; an unknown kind
// (-1) counts as analog.
bool IsDigitalKind(int kind);
inline bool DeadBandEnabled(int kind) { return !IsDigitalKind(kind); }

// The two statistic combos of the hour and day dialog: 1011 analog, 1012 digital.
enum class StatisticCombo : int { Analog = 1011, Digital = 1012 };
inline StatisticCombo ComboForKind(int kind)
{
    return IsDigitalKind(kind) ? StatisticCombo::Digital : StatisticCombo::Analog;
}
// "当时值", "平均值", "最大值", "最小值", "累计值" and "当时值", "跳变次数", "置 1 次数", "置 0 次数".
std::vector<std::string> ComboTexts(StatisticCombo combo);
// The index of the statistic code in the kind's combo.
int ComboIndexForCode(int kind, int code);
// The statistic code from the index of the kind's combo (an index below 0 counts as 0).
int StatisticCodeFromCombo(int kind, int index);

// Titles: adding or editing.
std::string NormalDialogTitle(bool properties);
std::string HourDayDialogTitle(bool day, bool properties);
std::string RecallItemDialogTitle(bool properties);
std::string RecallGroupDialogTitle(bool properties);

// Values typed into number fields. Each gives the value or, with nothing, the message that keeps
// the dialog open.
struct FieldValue {
    std::optional<double> value;
    std::string message;
};
// A whole number from lo to hi.
FieldValue ParseIntInRange(std::string_view text, int lo, int hi);
// Any whole number.
FieldValue ParseInt(std::string_view text);
// A finite number ("nan", "inf" and empty text refused).
FieldValue ParseNumber(std::string_view text);

// After a point was chosen by browsing: false when the record kind's list already holds it (the
// document has told the user). Record kind 0 checks nothing (trigger points).
bool AcceptBrowsedPoint(CParvekDoc& doc, int recordKind, const std::string& name);

// The kind a typed name stands for: the looked-up kind, analog (0) when unknown.
int KindOfTypedName(const CParvekDoc& doc, const std::string& name);

// The trigger conditions of a recall group as the group dialog edits them. Each row keeps its
// name and value as data; the row text is for the eye only.
struct TriggerCondition {
    std::string name;
    std::string desc;
    std::int32_t kind = 0;
    std::int32_t value = 1;
    friend bool operator==(const TriggerCondition&, const TriggerCondition&) = default;
};

class TriggerList {
public:
    static constexpr std::size_t kRowValueColumn = 30; // the value stands at this GBK byte

    TriggerList() = default;
    explicit TriggerList(const CMemStyle& group);

    const std::vector<TriggerCondition>& Triggers() const { return m_triggers; }
    bool CanAdd() const { return m_triggers.size() < CMemStyle::kMaxTriggers; }
    // Appends a trigger; refused with "点名不存在！" or "该点已经是触发条件了！". The new row is
    // the last.
    bool Add(CParvekDoc& doc, const std::string& name, std::int32_t value);
    // Replaces the trigger of the row; refused as Add, when the name is another row's.
    bool Modify(CParvekDoc& doc, std::size_t row, const std::string& name, std::int32_t value);
    // Removes the row; returns the row to select then (the same place, or the one before when the
    // last was removed; -1 when none is left).
    int Remove(std::size_t row);
    // Copies the triggers into the group (count, names, descriptions, kinds, values; the unused
    // slots emptied).
    void StoreInto(CMemStyle& group) const;

    // The row text: the name padded with blanks to byte 30 (GBK bytes), then "1" or "0"; a
    // longer name keeps every byte and is followed by one blank and the value.
    static std::string RowText(const TriggerCondition& trigger);

private:
    bool Check(CParvekDoc& doc, const std::string& name, std::optional<std::size_t> own,
               StationPointLookup& found) const;

    std::vector<TriggerCondition> m_triggers;
};

// The group dialog's OK: refused when another group has the number ("组号已经存在，请更换！"),
// when it is 0 or less ("组号必须大于0，请更换！") or when there is no trigger
// ("至少必须设置一个触发条件！").
bool AcceptRecallGroup(CParvekDoc& doc, std::int32_t number, std::int32_t numberBefore, std::size_t triggerCount);

} // namespace dcs::history
