// Lookups of the jump to a connector's partner.
#include "diagram/model/jump_lookup.h"

#include "diagram/model/dovo_doc.h"

#include <algorithm>

namespace dcs::diagram {

namespace {

// Resolves the jump between paired connector blocks in both directions. An input connector stores
// its partner's page and block number, while an output stores nothing, so its inputs are found by
// scanning the document for blocks that name it. The table drives that scan: its third column
// holds the input type to look for, or 0 on input rows.
constexpr JumpConnector kConnectors[] = {
    {31, true, 0, "该模拟量输入端没有与任何模拟量输出端连接！", "该模拟量输入端没有与任何模拟量输出端连接！"},
    {32, false, 31, "该模拟量输出端没有输出到任何模拟量输入端！", "该模拟量输出端没有输出到任何模拟量输入端！"},
    {33, true, 0, "该数字量输入端没有与任何数字量输出端连接！", "该数字量输入端没有与任何数字量输出端连接！"},
    {34, false, 33, "该数字量输出端没有输出到任何数字量输入端！", "该数字量输出端没有输出到任何数字量输入端！"},
    {95, true, 0, "该返回点输入端没有与任何返回点输出端连接！", "该数字量返回点输入端没有与任何数字量返回点输出端连接！"},
    {96, false, 95, "该返回点输出端没有输出到任何返回点输入端！", "该数字量返回点输出端没有输出到任何数字量返回点输入端！"},
    {102, true, 0, "该模拟量返回点输入端没有与任何模拟量返回点输出端连接！",
     "该模拟量返回点输入端没有与任何模拟量返回点输出端连接！"},
    {103, false, 102, "该模拟量返回点输出端没有输出到任何模拟量返回点输入端！",
     "该模拟量返回点输出端没有输出到任何模拟量返回点输入端！"},
};

} // namespace

const JumpConnector* FindJumpConnector(int typeCode)
{
    for (const auto& c : kConnectors)
        if (c.typeCode == typeCode)
            return &c;
    return nullptr;
}

ConnectorRef NamedPartner(const CQvObj& input)
{
    // Types 31 and 33 keep their reference in different slots of m_partnerRef, so reading the
    // wrong pair would give another kind's link.
    switch (input.m_typeCode) {
    case 31: return {input.m_partnerRef[1], input.m_partnerRef[2]};
    case 33: return {input.m_partnerRef[3], input.m_partnerRef[4]};
    case 95:
    case 102: return input.ReturnPointPartner().value_or(ConnectorRef{});
    default: return {};
    }
}

std::vector<ConnectorRef> InputsNaming(const CDovoDoc& doc, const CQvObj& output)
{
    std::vector<ConnectorRef> out;
    const JumpConnector* c = FindJumpConnector(output.m_typeCode);
    if (!c || c->input)
        return out;
    // An output 32 on page 2 with block number 5 is matched by the blocks of type 31 whose slots 1
    // and 2 hold 2 and 5.
    const ConnectorRef self{output.m_page, output.m_blockNumber};
    for (const auto& obj : doc.Objects())
        if (!obj->IsLine() && obj->m_typeCode == c->partnerType && NamedPartner(*obj) == self)
            out.push_back({obj->m_page, obj->m_blockNumber});
    return out;
}

CQvObj* FindPageBlock(const CDovoDoc& doc, int page, int block)
{
    for (const auto& obj : doc.Objects())
        if (obj->m_page == page && obj->m_blockNumber == block)
            return obj.get();
    return nullptr;
}

} // namespace dcs::diagram
