// Building a diagram in code.
#include "diagram/compiler/diagram_builder.h"

#include <algorithm>
#include <stdexcept>

namespace dcs::diagram {

// With FromDocument numbering m_counted stays empty, and each Next function tests that to choose
// between the document's allocator and the builder's own counters. Counted numbering pays for one
// pass over the objects here.
DiagramBuilder::DiagramBuilder(CDovoDoc& doc, Numbering numbering) : m_doc(doc)
{
    if (numbering != Numbering::Counted)
        return;
    Counters c;
    // The largest of the three wins, so a stored counter that lags behind a number already in use
    // cannot lead to a duplicate.
    c.sequence = std::max({doc.m_blockCounter, doc.m_highestSequence, doc.HighestSequenceInUse()});
    for (const auto& obj : doc.Objects()) {
        if (obj->rectCount == 0)
            c.line = std::max(c.line, obj->m_lineNumber);
        if (obj->m_lineNumber == 0) {
            int& highest = c.blockOnPage[obj->m_page];
            highest = std::max(highest, obj->m_blockNumber);
        }
    }
    m_counted = std::move(c);
}

// The numbers as the document's allocators give them, or counted on.
std::optional<int> DiagramBuilder::NextBlockNumber(int page)
{
    if (!m_counted)
        return m_doc.NextBlockNumber(page);
    // A page not seen before gets a zero entry from the map, so its first block becomes number 1.
    const int highest = m_counted->blockOnPage[page];
    return highest >= kMaxStoredNumber ? std::nullopt : std::optional<int>(highest + 1);
}

std::optional<int> DiagramBuilder::NextSequenceNumber()
{
    if (!m_counted)
        return m_doc.AllocateSequenceNumber();
    // The document's counters are read again on each call: with 7 and 9 there and 8 here, the next
    // number is 10.
    const int next = std::max({m_doc.m_blockCounter, m_doc.m_highestSequence, m_counted->sequence}) + 1;
    if (next > kMaxStoredNumber)
        return std::nullopt;
    m_doc.m_blockCounter = m_doc.m_highestSequence = m_counted->sequence = next;
    return next;
}

std::optional<int> DiagramBuilder::NextLineNumber()
{
    if (!m_counted)
        return m_doc.NextLineNumber();
    return m_counted->line >= kMaxStoredNumber ? std::nullopt : std::optional<int>(m_counted->line + 1);
}

void DiagramBuilder::Adopt(std::shared_ptr<CQvObj> block, int page)
{
    // The block number comes first, so a full page is refused before a sequence number is used up.
    const std::optional<int> number = NextBlockNumber(page);
    const std::optional<int> sequence = number ? NextSequenceNumber() : std::nullopt;
    if (!sequence)
        throw std::runtime_error(kMsgNumberError);
    block->m_page = page;
    block->m_blockNumber = *number;
    // Pages count from 1 and slots from 0; a page outside the table gets period 1.
    block->m_period = page >= 1 && page <= kPageSlots ? m_doc.m_pagePeriods[static_cast<std::size_t>(page - 1)] : 1;
    block->rectCount = *sequence;
    block->SetOwnStation(m_doc.m_station);
    if (m_counted)
        m_counted->blockOnPage[page] = *number;
    m_doc.AddObject(std::move(block));
    ++m_doc.m_blockCount;
}

CQvLine& DiagramBuilder::Wire(const CQvObj& from, int fromPin, CQvObj& to, int toPin)
{
    const std::optional<int> number = NextLineNumber();
    if (!number)
        throw std::runtime_error(kMsgNumberError);
    CPoint a = OutputAttachPoint(from, fromPin);
    CPoint b = InputAttachPoint(to, toPin);
    auto line = std::make_shared<CQvLine>(CRect{a.x, a.y, b.x, b.y});
    // Horizontal and vertical runs, as the line tool draws them: along the output's height to
    // 10 units before the input (to the middle when the input is that close), then across.
    line->AppendPoint(a, nullptr);
    if (a.y != b.y) {
        // From x 100 to an input at 150 the line turns at 140; to one at 106, where 96 would lie
        // behind the start, it turns at 103.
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
    // Digital lines are drawn dotted and coloured by their live value, as the line tool marks them.
    line->m_signalKind = OutputKind(from, fromPin);
    // The connection is held on both sides: the line stores sequence numbers and pins, the target
    // block the line's number. Pin 1 fills slot 0, so toPin must be at least 1.
    to.m_inputLines[static_cast<std::size_t>(toPin - 1)] = line->m_lineNumber;
    CQvLine& ref = *line;
    // The counter moves on only now, since NextLineNumber just proposes a number.
    if (m_counted)
        m_counted->line = *number;
    m_doc.AddObject(std::move(line));
    ++m_doc.m_lineCount;
    return ref;
}

} // namespace dcs::diagram
