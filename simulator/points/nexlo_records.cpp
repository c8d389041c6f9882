// Nexlo's point record classes.
#include "simulator/points/nexlo_records.h"

namespace dcs::simulator {

// Stored under the name and schema of the record they extend.
#define DCS_NEXLO_IMPLEMENT(cls, base) \
    const CRuntimeClass cls::classCRuntime{base::classCRuntime.m_lpszClassName, base::classCRuntime.m_wSchema, \
                                           &cls::CreateObject, &base::classCRuntime};

// Name and schema come from the base class while CreateObject makes the derived one, so a record
// stored as "CDataAI" is created as a NexloAI with its link marks. The base is also named as the
// parent runtime class.
DCS_NEXLO_IMPLEMENT(NexloAI, CDataAI)
DCS_NEXLO_IMPLEMENT(NexloRT, CDataRT)
DCS_NEXLO_IMPLEMENT(NexloTC, CDataTC)
DCS_NEXLO_IMPLEMENT(NexloDI, CDataDI)
DCS_NEXLO_IMPLEMENT(NexloAO, CDataAO)
DCS_NEXLO_IMPLEMENT(NexloDO, CDataDO)

#undef DCS_NEXLO_IMPLEMENT

const ClassRegistry& nexloPointClassRegistry()
{
    // Built once, on the first call, and shared from then on.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        registerPointClasses(r);
        // Added after the general registration, because these six carry the same names as the
        // stored classes and have to take their place.
        for (const CRuntimeClass* c : {&NexloAI::classCRuntime, &NexloRT::classCRuntime, &NexloTC::classCRuntime,
                                       &NexloDI::classCRuntime, &NexloAO::classCRuntime, &NexloDO::classCRuntime})
            r.add(c);
        return r;
    }();
    return registry;
}

} // namespace dcs::simulator
