/*
 * Defines the one process-wide point database and a separate name for each of its twelve lists.
 * The names are references to members of that object, not copies, so whatever is loaded into
 * g_pointDatabase shows through them at once.
 */
#include "pointdb/point_database.h"

namespace dcs {

PointDatabase g_pointDatabase;
CNodePropList& g_listNodeProp = g_pointDatabase.listNodeProp;
COSNodePropList& g_listOSNodeProp = g_pointDatabase.listOSNodeProp;
CCardPropList& g_listCardProp = g_pointDatabase.listCardProp;
CDataAIList& g_listDataAI = g_pointDatabase.listDataAI;
CDataRTList& g_listDataRT = g_pointDatabase.listDataRT;
CDataTCList& g_listDataTC = g_pointDatabase.listDataTC;
CDataAOList& g_listDataAO = g_pointDatabase.listDataAO;
CDataDIList& g_listDataDI = g_pointDatabase.listDataDI;
CDataDOList& g_listDataDO = g_pointDatabase.listDataDO;
CDataAMList& g_listDataAM = g_pointDatabase.listDataAM;
CDataDMList& g_listDataDM = g_pointDatabase.listDataDM;
CDataTMList& g_listDataTM = g_pointDatabase.listDataTM;

} // namespace dcs
