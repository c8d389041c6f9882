// CTimeCond: 时间条件功能块 (type 66): time input "TI", digital output "TO", the comparison of the
// input with a set date and time of day taken as a moment or an interval. The controller runs no
// algorithm for it.
#pragma once

#include "diagram/blocks/common/template_block.h"

#include <array>
#include <string_view>

namespace dcs::diagram {

// The labels of the dialog's radio groups (index = value).
inline constexpr std::array<std::string_view, 2> kTimeCondValueTypes = {"时刻", "间隔"};
inline constexpr std::array<std::string_view, 6> kTimeCondComparisons = {">", "<", "==", "!=", ">=", "<="};

class CTimeCond : public CTemplateBlock {
    DCS_DECLARE_BLOCK(CTimeCond)
public:
    CTimeCond() = default;
    explicit CTimeCond(const CRect& rect);

    int m_nYear = 2000;
    int m_nMonth = 5;
    int m_nDay = 15;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    int m_nValueType = 0; // 0 moment ("时刻"), 1 interval ("间隔")
    int m_nCompare = 0;   // 0 ">", 1 "<", 2 "==", 3 "!=", 4 ">=", 5 "<="

protected:
    // Stored record: the eight fields in this order, each as its low 16 bits (read back without
    // sign).
    void ExchangeParams(CArchive& ar) override;
    // Run record and online tail: the eight fields as int32.
    void ExchangeRunParams(CArchive& ar) override;
    // "TC" and the pin names in Arial 6.
    void DrawFace(const BlockFace& face) const override;

private:
    template <class F>
    void forEachField(F&& f)
    {
        for (int* v : {&m_nYear, &m_nMonth, &m_nDay, &m_nHour, &m_nMinute, &m_nSecond, &m_nValueType, &m_nCompare})
            f(*v);
    }
};

} // namespace dcs::diagram
