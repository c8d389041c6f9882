// PelmonB's 500 ms live-value scan. The nine point areas are read in place, in the order AI TC RT
// AO DI DO AM DM TM, record i with the i-th point of the kind's list (each record's fields read
// once, so a writer changing the area meanwhile cannot make one field disagree with itself); the
// alarm table is rebuilt with the alarms whose status changed in its low byte; then the eight block
// areas give the faceplate tables their counts and values (at most 1000 and what the view holds).
//
// Alarm rules per kind (status bits 0x01/0x02 bad, 0x04..0x20 limits, 0x40 alarm enabled,
// 0x80/0x100 forced): while 0x40 is set the alarm time is taken; an entry is raised when the low
// bytes of status and previous status differ, the point's acknowledged flag goes to 0 and the
// forced bits give the forced flag (and a not-forced flag 0 for this scan). Texts: "报警", then
// for AM "强制" when forced, then for AI TC RT AM the limit texts in the order 0x04 0x08 0x10 0x20,
// then "坏值" when bad (0x01 or 0x02; DI and DM only 0x01), and for DM "强制" last when forced. DI
// AM DM raise nothing while the point's alarm inhibit is set. Quality flags (1 good): AI TC RT DI
// on an entry by its badness, AO and DO every scan from bit 0x01, DM 0 only in a scan that raised
// a bad entry; the AM one is never changed. Quality and inhibit are found by the record's number
// (the first point of that number), everything else by position. At most 99 alarms are counted;
// later ones of the same scan overwrite entry 99.
//
// An area whose view is empty (not mapped) is skipped: its points or block table keep their
// values. Nothing is read past a view and nothing is allocated.
#pragma once

#include "station/core/display_refresh.h"
#include "station/pelmonb/core/pelmon_station.h"

#include <cstddef>
#include <cstdint>

namespace dcs::station::pelmonb {

// The views of the areas that are mapped; an area that is not has an empty view.
RefreshViews ScanViews(const LiveValueViews& views);

// One scan (`CMainFrame::OnTimer`, timer 1).
void ScanOnce(const RefreshViews& areas, PelmonStation& station);

// The quality flag of the first point of that kind (0..7) and number; TM and numbers that no
// point has change nothing. `hint` is where the point is likely to stand in its list.
void SetPointQuality(PelmonStation& station, int kindCode, std::int32_t number, bool good,
                     std::size_t hint = static_cast<std::size_t>(-1));
// The stored alarm-inhibit member of the first DI, AM or DM point of that number; 0 for other
// kinds and numbers that no point has.
std::int32_t GetAlarmInhibit(const PelmonStation& station, int kindCode, std::int32_t number,
                             std::size_t hint = static_cast<std::size_t>(-1));

} // namespace dcs::station::pelmonb
