/*
 * Finds the inputs linked to an output by scanning the whole object list, as links are held on the
 * input side only. PartnerOf picks the link of each matching input, and CollectPageReferrers
 * compares it with the output's own page and block number.
 */
#include "diagram/blocks/io/io_page_referrers.h"

#include "diagram/blocks/io/io_return_ai.h"
#include "diagram/blocks/io/io_return_input.h"
#include "runfile/type_codes.h"

namespace dcs::diagram {

namespace {

using runfile::TypeCode;
using runfile::code;

// The partner an input connector names, when it is an input of the kind an output type is named by.
std::optional<ConnectorRef> PartnerOf(const CQvObj& in, int outputType)
{
    switch (outputType) {
    case code(TypeCode::PAGEAO):
        // Analog page inputs keep their link in words 1 and 2, digital ones in 3 and 4, so the
        // type must be checked before reading.
        if (in.m_typeCode == code(TypeCode::PAGEAI)) return ConnectorRef{in.m_partnerRef[1], in.m_partnerRef[2]};
        break;
    case code(TypeCode::PAGEDO):
        if (in.m_typeCode == code(TypeCode::PAGEDI)) return ConnectorRef{in.m_partnerRef[3], in.m_partnerRef[4]};
        break;
    case code(TypeCode::RETURNAO):
        if (auto* r = dynamic_cast<const CIoReturnAI*>(&in)) return ConnectorRef{r->m_partner.page, r->m_partner.block};
        break;
    case code(TypeCode::LDO):
        if (auto* r = dynamic_cast<const CIoReturnInput*>(&in)) return ConnectorRef{r->m_partner.page, r->m_partner.block};
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

std::vector<ConnectorRef> CollectPageReferrers(CQvObj& output, const std::vector<std::shared_ptr<CQvObj>>& objects)
{
    const int type = output.m_typeCode;
    // Other types return before their reference word is touched.
    if (type != code(TypeCode::PAGEAO) && type != code(TypeCode::PAGEDO) && type != code(TypeCode::RETURNAO) &&
        type != code(TypeCode::LDO))
        return {};
    std::vector<ConnectorRef> out;
    const ConnectorRef self{output.m_page, output.m_blockNumber};
    // For an output on page 2, block 5, an input linked to (2, 5) adds its own page and number.
    for (const auto& obj : objects)
        if (auto p = PartnerOf(*obj, type); p && *p == self)
            out.push_back({obj->m_page, obj->m_blockNumber});
    output.m_partnerRef[0] = static_cast<int>(out.size());
    return out;
}

} // namespace dcs::diagram
