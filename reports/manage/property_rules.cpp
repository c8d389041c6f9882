// The property dialogs' family, hand-over and checks.
#include "reports/manage/property_rules.h"

#include "history/calendar/report_moments.h"
#include "reports/manage/template_titles.h"

#include <array>
#include <ctime>

namespace dcs::reports {

namespace {

// Carries a report definition's fields into the values of its property dialog, checks them and
// writes them back. The kind's row in kShapes drives the differences between the dialogs: which
// date parts count, which checks run and which labels the messages use. HandOver and TakeBack both
// find the kind's own members through kindFields, so a value returns to the member it came from.
// TakeBack stores what it is given without checking, so CheckReportName and CheckProperties have
// to pass before it is called.
constexpr std::string_view kPerRowPoints = "每行打印点数目：";

// propertyDialogShape uses the numeric value of ReportKind as the index, so the rows must stand in
// that order; a row moved elsewhere would give a kind another kind's dialog.
const std::array<PropertyDialogShape, 8> kShapes = {{
    {ReportKind::Shift, 131, "CShiftPropDlg", "值报属性", true, RecordList::Hour, 3, "每值结束时刻数据",
     "一值中等间隔点数据", kPerRowPoints, "小时", true, false, true, true, true, "请选择一个模"},
    {ReportKind::Day, 132, "CDayPropDlg", "日报属性", true, RecordList::Hour, 3, "每天结束时刻数据",
     "每天中等间隔点数据", kPerRowPoints, "小时", true, false, false, true, true, "请选择一个模板"},
    {ReportKind::Month, 133, "CMonthPropDlg", "月报属性", true, RecordList::Day, 2, "每月结束时刻数据",
     "一月中等间隔点数据", kPerRowPoints, "天", true, false, false, true, false, "请选择一个模"},
    {ReportKind::Year, 134, "CYearPropDlg", "年报属性", true, RecordList::Day, 1, "每年结束时刻数据",
     "一年中等间隔点数据", kPerRowPoints, "月", true, false, false, false, false, "请选择一个模"},
    {ReportKind::Current, 135, "CInstantPropDlg", "即时报表属性", true, RecordList::Normal, 0, "", "", kPerRowPoints,
     "", false, false, false, false, false, "请选择一个模板"},
    {ReportKind::Memory, 136, "CRecallPropDlg", "追忆报表属性", false, RecordList::None, 3, "", "", "打印列数：", "",
     false, true, false, false, false, "请选择一个模板！"},
    {ReportKind::Soe, 137, "CSoePropDlg", "SOE报表属性", false, RecordList::None, 3, "", "", kPerRowPoints, "", false,
     false, false, false, false, "请选择一个模板"},
    {ReportKind::System, 138, "CSysEventPropDlg", "系统事件报表属性", false, RecordList::None, 2, "", "",
     "每行打印事件数目：", "", false, false, false, false, false, "请选择一个模板"},
}};

struct LocalDate {
    std::int32_t year = 1970;
    std::int32_t month = 1;
    std::int32_t day = 1;
};

// std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and 1.
// A moment that cannot be converted gives 1970, 1, 1.
LocalDate localDate(const CTime& t)
{
    const std::time_t seconds = static_cast<std::time_t>(t.seconds);
    std::tm tm{};
    if (!localtime_r(&seconds, &tm))
        return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The fields a kind's dialog edits besides the common ones, as references into the definition.
struct KindFields {
    // Null means the kind has no such field. dataMode, dataInterval and autoPrint are set together
    // or not at all, so callers test only dataMode.
    std::int32_t* dataMode = nullptr;
    std::int32_t* dataInterval = nullptr;
    std::int32_t* autoPrint = nullptr;
    CTime* date = nullptr;
    std::int32_t* perRow = nullptr;
};

// The form's dynamic type decides here, not kind(). The pointers lead straight into the form:
// writing through them changes the definition, and they are valid only while it lives.
KindFields kindFields(CForm& form)
{
    KindFields f;
    if (auto* shift = dynamic_cast<CReliefForm*>(&form)) {
        f = {&shift->m_nDataMode, &shift->m_nDataInterval, &shift->m_nAutoPrint, &shift->m_tDate, &shift->m_nPerRow};
    } else if (auto* period = dynamic_cast<PeriodFields*>(&form)) {
        f = {&period->m_nDataMode, &period->m_nDataInterval, &period->m_nAutoPrint, &period->m_tDate,
             &period->m_nPerRow};
    } else if (auto* current = dynamic_cast<CCurrentForm*>(&form)) {
        f.perRow = &current->m_nPerRow;
    } else if (auto* memory = dynamic_cast<CMemoryForm*>(&form)) {
        f.date = &memory->m_tDate;
        f.perRow = &memory->m_nColumns;
    } else if (auto* events = dynamic_cast<EventReportFields*>(&form)) {
        f.date = &events->m_tDate;
        f.perRow = &events->m_nPerRow;
    }
    return f;
}

// Drops the label's closing full-width colon so the label can open a sentence: "打印列数：" gives
// "打印列数应该是一个不小于1的整数！". A label without the colon is used as it is.
std::string atLeastOne(std::string_view label)
{
    if (label.ends_with("："))
        label.remove_suffix(std::string_view("：").size());
    return std::string(label) + "应该是一个不小于1的整数！";
}

} // namespace

const PropertyDialogShape& propertyDialogShape(ReportKind kind)
{
    // A negative kind becomes a huge unsigned number, so it too falls back to row 0, the shift
    // report, and at() cannot throw.
    const auto code = static_cast<std::size_t>(kind);
    return kShapes.at(code < kShapes.size() ? code : 0);
}

// 01:01:01 is the moment of hour 1 plus 61 seconds.
CTime LocalTime(std::int32_t year, std::int32_t month, std::int32_t day, int hour, int minute, int second)
{
    // The minutes and seconds after the hour's start: no clock change falls inside them.
    return CTime{static_cast<std::int64_t>(history::localMoment(year, month, day, hour)) + minute * 60 + second};
}

PropertyValues HandOver(const CForm& form)
{
    PropertyValues v;
    v.name = form.m_strFormName;
    v.templateTitle = form.m_strTemplate;
    v.startRow = form.m_nStartRow;
    v.startCol = form.m_nStartCol;
    // The cast only lets HandOver share kindFields with TakeBack; nothing here is written through
    // the pointers.
    const KindFields f = kindFields(const_cast<CForm&>(form));
    if (f.dataMode) {
        v.dataMode = *f.dataMode;
        v.dataInterval = *f.dataInterval;
        v.autoPrint = *f.autoPrint;
    }
    if (f.date) {
        const LocalDate d = localDate(*f.date);
        v.year = d.year;
        v.month = d.month;
        v.day = d.day;
    }
    if (f.perRow)
        v.perRow = *f.perRow;
    if (const auto* shift = dynamic_cast<const CReliefForm*>(&form)) {
        v.shiftHours = shift->m_nShiftHours;
        v.shiftStart = shift->m_nShiftStart;
        v.shiftNo = shift->m_nShiftNo;
    }
    if (const auto* memory = dynamic_cast<const CMemoryForm*>(&form)) {
        v.memGroup = memory->m_nMemGroup;
        v.memGroupDesc = memory->m_strMemGroup;
    }
    return v;
}

void TakeBack(CForm& form, const PropertyValues& v)
{
    form.m_strFormName = v.name;
    form.m_strTemplate = v.templateTitle;
    form.m_nStartRow = v.startRow;
    form.m_nStartCol = v.startCol;
    const KindFields f = kindFields(form);
    if (f.dataMode) {
        *f.dataMode = v.dataMode;
        *f.dataInterval = v.dataInterval;
        *f.autoPrint = v.autoPrint;
    }
    if (f.perRow)
        *f.perRow = v.perRow;
    if (auto* shift = dynamic_cast<CReliefForm*>(&form)) {
        shift->m_nShiftHours = v.shiftHours;
        shift->m_nShiftStart = v.shiftStart;
        shift->m_nShiftNo = v.shiftNo;
    }
    if (auto* memory = dynamic_cast<CMemoryForm*>(&form)) {
        memory->m_nMemGroup = v.memGroup;
        memory->m_strMemGroup = v.memGroupDesc;
    }
    if (f.date) {
        const PropertyDialogShape& shape = propertyDialogShape(form.kind());
        // A date part without an edit is stored as 1, whatever the values hold: a year report
        // (dateEdits 1) with 2024, 7, 15 is stored as 2024-01-01, a month report (dateEdits 2) as
        // 2024-07-01.
        const std::int32_t month = shape.dateEdits >= 2 ? v.month : 1;
        const std::int32_t day = shape.dateEdits >= 3 ? v.day : 1;
        const bool events = form.kind() == ReportKind::Soe || form.kind() == ReportKind::System;
        *f.date = events ? LocalTime(v.year, month, day, 1, 1, 1) : LocalTime(v.year, month, day, 0, 0, 0);
    }
}

std::optional<std::string> CheckReportName(const CTypedObList<CForm>& list, std::string_view name,
                                           std::optional<std::string_view> nameAtOpening)
{
    // This has to come before the search: the definition being edited is itself in the list, so
    // its unchanged name would be reported as taken.
    if (nameAtOpening && name == *nameAtOpening)
        return std::nullopt;
    for (const auto& form : list)
        if (form && form->m_strFormName == name)
            return kNameTaken;
    if (name.empty())
        return kNameEmpty;
    return std::nullopt;
}

std::optional<std::string> CheckProperties(ReportKind kind, const PropertyValues& v)
{
    const PropertyDialogShape& shape = propertyDialogShape(kind);
    // Only the first failure is reported, so the order of the checks decides which message the
    // user sees.
    if (shape.checkMonth && (v.month < 1 || v.month > 12))
        return kMonthRange;
    if (shape.checkDay && (v.day < 1 || v.day > 31))
        return kDayRange;
    // Group 0 stands for no group chosen.
    if (shape.recallGroup && v.memGroup == 0)
        return kChooseGroup;
    // A title that names anything but a file of the templates folder counts as none.
    if (!IsBareTemplateTitle(v.templateTitle))
        return std::string(shape.templateMessage);
    if (v.startRow < 1)
        return atLeastOne("行起始位置");
    if (v.startCol < 1)
        return atLeastOne("列起始位置");
    // The periodic kinds use the points per row in mode 0 and the interval in mode 1.
    const bool periodic = !shape.intervalUnit.empty();
    // In mode 1 a periodic kind passes with perRow 0 as long as its interval is at least 1; a kind
    // without an interval unit has perRow checked in every mode.
    if ((!periodic || v.dataMode == 0) && v.perRow < 1)
        return atLeastOne(shape.perRowLabel);
    if (periodic && v.dataMode == 1 && v.dataInterval < 1)
        return atLeastOne("取数据间隔时间");
    return std::nullopt;
}

} // namespace dcs::reports
