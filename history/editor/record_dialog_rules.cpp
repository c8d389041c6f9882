// The rules of the record dialogs.
#include "history/editor/record_dialog_rules.h"

#include "platform/text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dcs::history {

namespace {


// Checks and converts what the record dialogs take in and show. Typed text is trimmed, parsed to
// its last character and returned as a FieldValue holding either a number or the message to show.
// Statistic codes are mapped to combo indexes and back according to the point kind. A TriggerList
// is loaded from a recall group, edited through Add, Modify and Remove, and reaches a group only
// through StoreInto, so edits can be dropped until then. Refusals in the trigger and group checks
// go to the document's prompter and return false.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> wholeNumber(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops early and is refused, and a number too large for
    // long long is refused through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool IsDigitalKind(int kind)
{
    const auto k = historyKindFromCode(kind);
    return k && isDigital(*k);
}

std::vector<std::string> ComboTexts(StatisticCombo combo)
{
    std::vector<std::string> texts;
    const auto add = [&](StatisticCode c) { texts.emplace_back(statisticText(c)); };
    add(StatisticCode::Current);
    if (combo == StatisticCombo::Analog) {
        add(StatisticCode::Average);
        add(StatisticCode::Maximum);
        add(StatisticCode::Minimum);
        add(StatisticCode::Sum);
    } else {
        add(StatisticCode::Changes);
        add(StatisticCode::ChangesTo1);
        add(StatisticCode::ChangesTo0);
    }
    return texts;
}

int ComboIndexForCode(int kind, int code)
{
    // Digital codes lie 4 above their index, so code 6 gives index 2. Codes outside the combo are
    // clamped to its ends, so the result can be selected in any case.
    if (IsDigitalKind(kind))
        return code == codeOf(StatisticCode::Current) ? 0 : std::clamp(code - 4, 0, 3);
    return std::clamp(code, 0, 4);
}

int StatisticCodeFromCombo(int kind, int index)
{
    // Reverses ComboIndexForCode: digital index 2 gives code 6, analog index 2 stays 2. Only the
    // lower end is limited here; the index must come from the kind's own combo.
    index = std::max(index, 0);
    if (IsDigitalKind(kind))
        return index != 0 ? index + 4 : codeOf(StatisticCode::Current);
    return index;
}

std::string NormalDialogTitle(bool properties) { return properties ? "普通记录属性" : "增加普通记录"; }

std::string HourDayDialogTitle(bool day, bool properties)
{
    if (day)
        return properties ? "日记录属性" : "增加日记录";
    return properties ? "小时记录属性" : "增加小时记录";
}

std::string RecallItemDialogTitle(bool properties) { return properties ? "追忆记录项属性" : "增加追忆记录项"; }

std::string RecallGroupDialogTitle(bool properties) { return properties ? "追忆记录组属性" : "增加追忆记录组"; }

FieldValue ParseIntInRange(std::string_view text, int lo, int hi)
{
    const auto value = wholeNumber(text);
    // The comparison is made in long long, so a number beyond int is refused and not cut down to
    // one that might fit the range.
    if (!value || *value < lo || *value > hi)
        return {std::nullopt, "请输入一个介于 " + std::to_string(lo) + " 和 " + std::to_string(hi) + " 之间的整数。"};
    return {static_cast<double>(*value), {}};
}

FieldValue ParseInt(std::string_view text)
{
    const auto value = wholeNumber(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return {std::nullopt, "请输入一个整数。"};
    return {static_cast<double>(*value), {}};
}

FieldValue ParseNumber(std::string_view text)
{
    // Read without the process's locale (a decimal comma would change what "0.5" means).
    std::string_view t = trimmed(text);
    // A plus sign followed by another sign is kept, so that "+-5" fails in from_chars; the length
    // test comes first because t[1] is read.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+')
        t.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars itself accepts "inf" and "nan", hence the separate test for a finite value.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return {std::nullopt, "请输入一个数字。"};
    return {value, {}};
}

bool AcceptBrowsedPoint(CParvekDoc& doc, int recordKind, const std::string& name)
{
    return recordKind == 0 || !doc.IsPointRecorded(recordKind, name);
}

int KindOfTypedName(const CParvekDoc& doc, const std::string& name)
{
    const StationPointLookup point = doc.LookupPoint(name);
    return point.found() ? point.kind : codeOf(HistoryPointKind::AI);
}

TriggerList::TriggerList(const CMemStyle& group)
{
    // The stored count is clamped because it bounds the reads from the group's fixed trigger
    // slots.
    const int count = std::clamp(group.m_nTrigCount, 0, CMemStyle::kMaxTriggers);
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        m_triggers.push_back({group.m_strTrigName[at], group.m_strTrigDesc[at], group.m_nTrigType[at],
                              group.m_nTrigValue[at]});
    }
}

// The common gate of Add and Modify. It fills `found` with the lookup, from which both take the
// description and kind, and requires the name to exist and be unique in the list. `own` is the row
// being edited, left out so that a trigger can keep its name while its value changes.
bool TriggerList::Check(CParvekDoc& doc, const std::string& name, std::optional<std::size_t> own,
                        StationPointLookup& found) const
{
    found = doc.LookupPoint(name);
    if (!found.found()) {
        doc.Prompter().Tell("点名不存在！", kCaptionError, MessageKind::Error, true);
        return false;
    }
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        if (own && *own == i)
            continue;
        if (m_triggers[i].name == name) {
            doc.Prompter().Tell("该点已经是触发条件了！", kCaptionError, MessageKind::Error, true);
            return false;
        }
    }
    return true;
}

bool TriggerList::Add(CParvekDoc& doc, const std::string& name, std::int32_t value)
{
    StationPointLookup point;
    // A full list is refused before the lookup and without a message. This also keeps the count
    // within the slots that StoreInto writes.
    if (!CanAdd() || !Check(doc, name, std::nullopt, point))
        return false;
    m_triggers.push_back({name, point.desc, point.kind, value});
    return true;
}

bool TriggerList::Modify(CParvekDoc& doc, std::size_t row, const std::string& name, std::int32_t value)
{
    StationPointLookup point;
    // The row is tested first, so an invalid one brings up no message and is never indexed.
    if (row >= m_triggers.size() || !Check(doc, name, row, point))
        return false;
    m_triggers[row] = {name, point.desc, point.kind, value};
    return true;
}

int TriggerList::Remove(std::size_t row)
{
    if (row >= m_triggers.size())
        return -1;
    m_triggers.erase(m_triggers.begin() + static_cast<std::ptrdiff_t>(row));
    if (m_triggers.empty())
        return -1;
    // With three rows, removing row 1 returns 1, where the next one moved up; removing row 2
    // returns 1, the new last row.
    return static_cast<int>(std::min(row, m_triggers.size() - 1));
}

void TriggerList::StoreInto(CMemStyle& group) const
{
    group.m_nTrigCount = static_cast<std::int32_t>(m_triggers.size());
    // All slots are written, not just the used ones, so a shortened list leaves no old names
    // behind in the group.
    for (std::size_t i = 0; i < CMemStyle::kMaxTriggers; ++i) {
        const bool used = i < m_triggers.size();
        group.m_strTrigName[i] = used ? m_triggers[i].name : std::string();
        group.m_strTrigDesc[i] = used ? m_triggers[i].desc : std::string();
        group.m_nTrigType[i] = used ? m_triggers[i].kind : 0;
        group.m_nTrigValue[i] = used ? m_triggers[i].value : 0;
    }
}

std::string TriggerList::RowText(const TriggerCondition& trigger)
{
    std::string row = trigger.name;
    // The width is counted in GBK bytes, where a Chinese character takes two: a name of three such
    // characters counts 6 and gets 24 blanks. The size of the UTF-8 string would count 9 and shift
    // the value column.
    const std::size_t bytes = gbkLength(row);
    row.append(bytes < kRowValueColumn ? kRowValueColumn - bytes : 1, ' ');
    row += trigger.value != 0 ? '1' : '0';
    return row;
}

bool AcceptRecallGroup(CParvekDoc& doc, std::int32_t number, std::int32_t numberBefore, std::size_t triggerCount)
{
    // The first refusal ends the check, so the user is not shown several messages for one OK.
    if (doc.IsGroupNumberUsed(number, numberBefore))
        return false;
    if (number <= 0) {
        doc.Prompter().Tell("组号必须大于0，请更换！", kCaptionError, MessageKind::Warning, true);
        return false;
    }
    if (triggerCount == 0) {
        doc.Prompter().Tell("至少必须设置一个触发条件！", kCaptionError, MessageKind::Warning, true);
        return false;
    }
    return true;
}

} // namespace dcs::history
