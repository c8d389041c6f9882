// The command frames of the online functions besides the online parameter change: forcing,
// holding and releasing a block output ("MSC", "MSH", "MSU") and starting and stopping the
// monitoring of a page ("STR", "STP").
#pragma once

#include "diagram/model/qv_obj.h"
#include "platform/bytes/bytes.h"

namespace dcs::diagram {

// An output of a block named within its kind: numbers above the analog output count name digital
// output (number - m_aoCount), the others analog output (number).
struct OutputRef {
    bool digital = false;
    int index = 0; // 1-based within the kind
    friend bool operator==(const OutputRef&, const OutputRef&) = default;
};
OutputRef ClassifyOutput(const CQvObj& block, int outputNumber);

// "MSC": 35 bytes with the double value for an analog output, 31 with the value's whole-number
// part as int32 for a digital one.
Bytes ForceFrame(int station, const CQvObj& block, const OutputRef& output, double value);
// "MSH" and "MSU": 27 bytes.
Bytes HoldFrame(int station, const CQvObj& block, const OutputRef& output);
Bytes ReleaseFrame(int station, const CQvObj& block, const OutputRef& output);
// "STR" and "STP": 15 bytes.
Bytes StartMonitoringFrame(int station, int page);
Bytes StopMonitoringFrame(int station, int page);

} // namespace dcs::diagram
