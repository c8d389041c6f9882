// The rules of the eight report property dialogs: what each dialog of the family holds (title,
// resource, point list, date edits, the texts of its data-mode buttons and labels, the record list
// its point chooser offers), the hand-over of a definition's fields to the dialog and back, and the
// checks of OK in their order with their messages (a template title that is not a bare title counts
// as none). The name checks are shared with the add-report dialog.
#pragma once

#include "reports/model/report_forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::reports {

inline constexpr const char* kCaptionError = "错误";
inline constexpr const char* kNameTaken = "已经存在以此名称命名的报表，请重新输入报表名称！";
inline constexpr const char* kNameEmpty = "报表名称不能为空！";
inline constexpr const char* kMonthRange = "月份应该是一个1到12之间的整数！";
inline constexpr const char* kDayRange = "日期应该是一个1到31之间的整数！";
inline constexpr const char* kChooseGroup = "请选择追忆组！";
inline constexpr const char* kChoosePoint = "请选择一个数据点！";
inline constexpr const char* kNotAnInteger = "请输入一个整数。";

// Record lists of the history definitions that the point chooser offers.
enum class RecordList : std::int32_t { None = -1, Normal = 0, Hour = 1, Day = 2 };

// One member of the family of property dialogs.
struct PropertyDialogShape {
    ReportKind kind;
    int resource;
    std::string_view className;
    std::string_view title;
    bool pointList;
    RecordList records;
    int dateEdits;                 // 0 none, 1 year, 2 year and month, 3 year, month and day
    std::string_view modeFirst;    // 1012; empty: no data-mode buttons
    std::string_view modeSecond;   // 1013
    std::string_view perRowLabel;  // the label of 1036
    std::string_view intervalUnit; // the unit after 1037; empty: no 1037
    bool autoPrint;                // 1024 / 1025
    bool recallGroup;              // 1040
    bool shiftFields;              // 1029, 1030, 1023
    bool checkMonth;
    bool checkDay;
    std::string_view templateMessage;
};

const PropertyDialogShape& propertyDialogShape(ReportKind kind);

// The values a property dialog edits, one per control (the year full, the month 1 to 12, the day
// 1 to 31; fields a kind does not have stay as they are).
struct PropertyValues {
    std::string name;
    std::string templateTitle;
    std::int32_t startRow = 1;
    std::int32_t startCol = 1;
    std::int32_t dataMode = 1;
    std::int32_t dataInterval = 1;
    std::int32_t autoPrint = 1;
    std::int32_t shiftHours = 6;
    std::int32_t shiftStart = 0;
    std::int32_t shiftNo = 1;
    std::int32_t year = 1970;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t perRow = 1; // m_nPerRow, or m_nColumns of the recall report
    std::int32_t memGroup = 0;
    std::string memGroupDesc;
};

// The definition's values as its dialog gets them.
PropertyValues HandOver(const CForm& form);
// After OK: the values back into the definition, the date made from the local year, month and day
// as the kind stores it (00:00:00; 01:01:01 for SOE and system events; the first of the month and
// of the year where the dialog has no such edit).
void TakeBack(CForm& form, const PropertyValues& values);

// The local time of that moment, the system deciding on daylight saving time.
CTime LocalTime(std::int32_t year, std::int32_t month, std::int32_t day, int hour, int minute, int second);

// The check of a report name typed in the add-report dialog, or changed in a property dialog from
// `nameAtOpening` (pass nothing for a new report): the message, or nothing when it passes. A name
// equal to the name at opening is not checked.
std::optional<std::string> CheckReportName(const CTypedObList<CForm>& list, std::string_view name,
                                           std::optional<std::string_view> nameAtOpening);

// The checks of a property dialog after the name, in their order; the first message that fails,
// or nothing. After the dialog's own checks come the bounds that keep the builders from dividing
// by zero or leaving the sheet: start row and column, points (or columns, or events) per row and
// the data interval must be at least 1.
std::optional<std::string> CheckProperties(ReportKind kind, const PropertyValues& values);

} // namespace dcs::reports
