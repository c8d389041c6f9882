// Nexlo's copies of the DCS point records: the stored record with the link marks that Nexlo keeps
// on it while a relation table is open (never stored). An archive of the point database creates
// these classes under the stored class names ("CDataAI", ...).
#pragma once

#include "pointdb/records.h"

namespace dcs::simulator {

// AI, DI, RT and TC: 1 while a relation writes into the point (at most one may).
struct InputLinkMark {
    std::int32_t bHasInput = 0;
};

// AO and DO: the number of relations that read the point, and whether there is any.
struct OutputLinkMarks {
    std::int32_t bHasOutput = 0;
    std::int32_t nOutputLinks = 0;
};

#define DCS_NEXLO_POINT_RECORD(cls)                                                           \
public:                                                                                      \
    static const ::dcs::CRuntimeClass classCRuntime;                                         \
    const ::dcs::CRuntimeClass* GetRuntimeClass() const override { return &classCRuntime; } \
    static ::dcs::CObject* CreateObject() { return new cls; }

class NexloAI : public CDataAI, public InputLinkMark {
    DCS_NEXLO_POINT_RECORD(NexloAI)
};
class NexloRT : public CDataRT, public InputLinkMark {
    DCS_NEXLO_POINT_RECORD(NexloRT)
};
class NexloTC : public CDataTC, public InputLinkMark {
    DCS_NEXLO_POINT_RECORD(NexloTC)
};
class NexloDI : public CDataDI, public InputLinkMark {
    DCS_NEXLO_POINT_RECORD(NexloDI)
};
class NexloAO : public CDataAO, public OutputLinkMarks {
    DCS_NEXLO_POINT_RECORD(NexloAO)
};
class NexloDO : public CDataDO, public OutputLinkMarks {
    DCS_NEXLO_POINT_RECORD(NexloDO)
};

#undef DCS_NEXLO_POINT_RECORD

// The twelve record classes of the point database, the six above in place of theirs.
const ClassRegistry& nexloPointClassRegistry();

} // namespace dcs::simulator
