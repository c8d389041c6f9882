#include "diagram/compiler/diagram_builder.h"

#include <stdexcept>

namespace dcs::diagram {

void DiagramBuilder::Adopt(std::shared_ptr<CQvObj> block, int page)
{
    const std::optional<int> number = m_doc.NextBlockNumber(page);
    const std::optional<int> sequence = number ? m_doc.AllocateSequenceNumber() : std::nullopt;
    if (!sequence)
        throw std::runtime_error(kMsgNumberError);
    block->m_page = page;
    block->m_blockNumber = *number;
    block->m_period = page >= 1 && page <= kPageSlots ? m_doc.m_pagePeriods[static_cast<std::size_t>(page - 1)] : 1;
    block->rectCount = *sequence;
    block->SetOwnStation(m_doc.m_station);
    m_doc.AddObject(std::move(block));
    ++m_doc.m_blockCount;
}

CQvLine& DiagramBuilder::Wire(const CQvObj& from, int fromPin, CQvObj& to, int toPin)
{
    const std::optional<int> number = m_doc.NextLineNumber();
    if (!number)
        throw std::runtime_error(kMsgNumberError);
    CPoint a = OutputAttachPoint(from, fromPin);
    CPoint b = InputAttachPoint(to, toPin);
    auto line = std::make_shared<CQvLine>(CRect{a.x, a.y, b.x, b.y});
    // Horizontal and vertical runs, as the line tool draws them: along the output's height to
    // 10 units before the input (to the middle when the input is that close), then across.
    line->AppendPoint(a, nullptr);
    if (a.y != b.y) {
        const int turn = b.x - 10 > a.x ? b.x - 10 : a.x + (b.x - a.x) / 2;
        line->AppendPoint({turn, a.y}, nullptr);
        line->AppendPoint({turn, b.y}, nullptr);
    }
    line->AppendPoint(b, nullptr);
    line->m_page = from.m_page;
    line->m_lineNumber = *number;
    line->m_fromBlock = from.rectCount;
    line->m_fromPin = fromPin;
    line->m_toBlock = to.rectCount;
    line->m_toPin = toPin;
    to.m_inputLines[static_cast<std::size_t>(toPin - 1)] = line->m_lineNumber;
    CQvLine& ref = *line;
    m_doc.AddObject(std::move(line));
    ++m_doc.m_lineCount;
    return ref;
}

} // namespace dcs::diagram
