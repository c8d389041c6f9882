#include "diagram/compiler/diagram_builder.h"

#include <algorithm>

namespace dcs::diagram {

DiagramBuilder::DiagramBuilder(CDovoDoc& doc) : m_doc(doc)
{
    m_nextSequence = std::max({doc.m_blockCounter, doc.m_highestSequence, doc.HighestSequenceInUse()}) + 1;
    m_nextLine = doc.NextLineNumber();
    for (const auto& obj : doc.Objects())
        if (obj->m_lineNumber == 0)
            m_highestBlock[obj->m_page] = std::max(m_highestBlock[obj->m_page], obj->m_blockNumber);
}

void DiagramBuilder::Adopt(std::shared_ptr<CQvObj> block, int page)
{
    block->m_page = page;
    block->m_blockNumber = ++m_highestBlock[page];
    block->m_period = page >= 1 && page <= kPageSlots ? m_doc.m_pagePeriods[static_cast<std::size_t>(page - 1)] : 1;
    block->rectCount = m_nextSequence++;
    m_doc.m_blockCounter = block->rectCount;
    m_doc.m_highestSequence = block->rectCount;
    block->SetOwnStation(m_doc.m_station);
    m_doc.AddObject(std::move(block));
    ++m_doc.m_blockCount;
}

CQvLine& DiagramBuilder::Wire(const CQvObj& from, int fromPin, CQvObj& to, int toPin)
{
    CPoint a = OutputAttachPoint(from, fromPin);
    CPoint b = InputAttachPoint(to, toPin);
    auto line = std::make_shared<CQvLine>(CRect{a.x, a.y, b.x, b.y});
    line->AppendPoint(a, nullptr);
    line->AppendPoint(b, nullptr);
    line->m_page = from.m_page;
    line->m_lineNumber = m_nextLine++;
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
