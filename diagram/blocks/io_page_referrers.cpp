/*
 * Finds the input connectors that read a given output by comparing the page and block each input
 * names with the output's own. The output's type selects which kind of input counts, and the
 * number found is stored in the output itself.
 */
#include "diagram/blocks/io_page_referrers.h"

#include "diagram/blocks/io_return_ai.h"
#include "diagram/blocks/io_return_input.h"

namespace dcs::diagram {

namespace {

// The partner an input connector names, when it is an input of the kind an output type is named by.
std::optional<ConnectorRef> PartnerOf(const CQvObj& in, int outputType)
{
    switch (outputType) {
    case 32:
        if (in.m_typeCode == 31) return ConnectorRef{in.m_partnerRef[1], in.m_partnerRef[2]};
        break;
    case 34:
        // Type 33 names its partner in words 3 and 4, where type 31 uses words 1 and 2.
        if (in.m_typeCode == 33) return ConnectorRef{in.m_partnerRef[3], in.m_partnerRef[4]};
        break;
    case 103:
        if (auto* r = dynamic_cast<const CIoReturnAI*>(&in)) return ConnectorRef{r->m_partner.page, r->m_partner.block};
        break;
    case 96:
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
    // Other types leave here, before the store below, so their m_partnerRef[0] stays untouched.
    if (type != 32 && type != 34 && type != 103 && type != 96)
        return {};
    std::vector<ConnectorRef> out;
    const ConnectorRef self{output.m_page, output.m_blockNumber};
    for (const auto& obj : objects)
        if (auto p = PartnerOf(*obj, type); p && *p == self)
            out.push_back({obj->m_page, obj->m_blockNumber});
    // Replaces the earlier count; no match stores 0.
    output.m_partnerRef[0] = static_cast<int>(out.size());
    return out;
}

} // namespace dcs::diagram
