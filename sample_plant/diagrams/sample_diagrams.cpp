#include "sample_plant/diagrams/sample_diagrams.h"

#include "diagram/blocks/analog/const.h"
#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_anms.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_step.h"
#include "diagram/blocks/io/io_ai.h"
#include "diagram/blocks/io/io_am.h"
#include "diagram/blocks/io/io_ao.h"
#include "diagram/blocks/io/io_di.h"
#include "diagram/blocks/io/io_do.h"
#include "diagram/blocks/io/io_net_ai.h"
#include "diagram/blocks/io/io_net_ao.h"
#include "diagram/blocks/logic/integ.h"
#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_comp.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/compiler/compiler.h"
#include "diagram/compiler/diagram_builder.h"
#include "runfile/type_codes.h"

#include <iostream>

namespace dcs::sample {

using namespace diagram;

namespace {

template <class T>
T& Terminal(DiagramBuilder& b, int page, int x, int y, int point, const char* tag)
{
    T& t = b.Place<T>(page, x, y);
    t.m_point = {point, tag};
    return t;
}

void SetPageTitle(CDovoDoc& doc, int page, const std::string& title)
{
    std::string entry = std::to_string(page) + ":";
    entry.resize(8, ' ');
    doc.m_pageTitles[static_cast<std::size_t>(page - 1)] = entry + title;
}

// Station 1's NETAO stands on page 2 as block 1 (placed first there).
constexpr int kNetAoPage = 2;

class StdoutSink : public Log {
public:
    explicit StdoutSink(int station) : m_station(station) {}
    void Show(const Message& m) override
    {
        std::cout << "station " << m_station << ": " << m.text << "\n";
    }

private:
    int m_station;
};

} // namespace

std::unique_ptr<CDovoDoc> BuildSampleDiagram(int station)
{
    auto doc = std::make_unique<CDovoDoc>();
    doc->m_station = station;
    DiagramBuilder b(*doc);
    if (station == 1) {
        SetPageTitle(*doc, 1, "给水调节");
        SetPageTitle(*doc, 2, "站间数据");
        doc->m_currentPageText = "给水调节";
        // Feed-water control: pressure -> PID -> manual/auto station (in auto) -> valve.
        auto& pv = Terminal<CIoAi>(b, 1, 100, -95, 1, "LAB10CP001");
        auto& pid = b.Place<CControlPid>(1, 250, -170, 60, 100);
        auto& station = b.Place<CControlAnms>(1, 380, -170, 60, 90);
        station.m_diValues[0] = 0; // TS: no tracking, the station passes the PID output on
        station.m_label = "给水阀操作器";
        auto& ao = Terminal<CIoAo>(b, 1, 520, -115, 41, "LAB10AA101");
        b.Wire(pv, 1, pid, 1);
        b.Wire(pid, 1, station, 1);
        b.Wire(station, 1, ao, 1);

        // Feed pump: a three-step sequence demands start (step 1) and stop (step 3) of the pump
        // drive, which commands the start and stop outputs; the running signal is its feedback and
        // "not running while tripped" its trip input.
        // The sequence starts on a rising Start: a start delay of 2 s, the integral of 1 passing 2.
        auto& clock = b.Place<CInteg>(1, 80, -450, 50, 40);
        clock.m_aiValues[0] = 1.0;
        auto& startDelay = b.Place<CLogicComp>(1, 160, -450, 50, 40);
        startDelay.m_aiValues[1] = 2.0; // AI1 > 2
        auto& sequence = b.Place<CControlStep>(1, 250, -450, 70, 170);
        b.Wire(clock, 1, startDelay, 1);
        b.Wire(startDelay, 1, sequence, 3); // Start
        sequence.m_maxSteps = 3;
        sequence.m_setTimes = {4, 6, 4, 0, 0, 0, 0, 0};
        // The steps' feedbacks FB1..FB3 stand at 1: each step moves on when its time has passed.
        for (int pin = 3; pin < 6; ++pin)
            sequence.m_diValues[static_cast<std::size_t>(pin)] = 1;
        sequence.m_label = "给水泵顺控";
        auto& pump = b.Place<CControlDevice>(1, 400, -450, 70, 140);
        pump.m_params.Mod0 = 1; // automatic: the sequence's demands act
        // Sustained commands, each reset by the opposite one, given whatever the feedbacks say (the
        // running signal stays 0 without a simulator) and without an operation failure.
        pump.m_params.OutM = 11;
        pump.m_label = "给水泵";
        b.Wire(sequence, 7, pump, 7);  // Step1 -> Dmd1
        b.Wire(sequence, 9, pump, 8);  // Step3 -> Dmd2
        auto& run = Terminal<CIoDi>(b, 1, 100, -600, 51, "LAB10AP001XB01");
        auto& trip = Terminal<CIoDi>(b, 1, 100, -660, 52, "LAB10AP001XB02");
        auto& inv = b.Place<CLogicNot>(1, 180, -600, 40, 30);
        auto& both = b.Place<CLogicAnd>(1, 260, -660, 40, 90);
        b.Wire(run, 1, inv, 1);
        b.Wire(inv, 1, both, 1);
        b.Wire(trip, 1, both, 2);
        b.Wire(run, 1, pump, 10);  // FB1
        b.Wire(both, 1, pump, 13); // ToTP
        auto& start = Terminal<CIoDo>(b, 1, 520, -400, 61, "LAB10AP001XA01");
        auto& stop = Terminal<CIoDo>(b, 1, 520, -470, 62, "LAB10AP001XA02");
        b.Wire(pump, 1, start, 1); // Out1
        b.Wire(pump, 2, stop, 1);  // Out2

        auto& netAo = b.Place<CIoNetAo>(kNetAoPage, 300, -100, 80, 20);
        auto& value = b.Place<CConst>(kNetAoPage, 150, -100, 40, 30);
        value.m_k = kSharedValue;
        value.m_aiValues[0] = 1.0;
        b.Wire(value, 1, netAo, 1);
    } else {
        SetPageTitle(*doc, 1, "风量");
        doc->m_currentPageText = "风量";
        // The NETAO of station 1 (page 2, block 1) is its diagram's block with sequence number 9.
        auto station1 = BuildSampleDiagram(1);
        int key = 0;
        for (const auto& obj : station1->Objects())
            if (obj->m_typeCode == runfile::code(runfile::TypeCode::NETAO))
                key = obj->rectCount;
        auto& netAi = b.Place<CIoNetAi>(1, 180, -100, 80, 20);
        netAi.m_sourceStation = 1;
        netAi.m_partnerPage = kNetAoPage;
        netAi.m_partnerBlock = 1;
        netAi.m_partnerKey = key;
        auto& am = Terminal<CIoAm>(b, 1, 300, -100, 72, "HFE10CF901");
        b.Wire(netAi, 1, am, 1);

        auto& pressure = Terminal<CIoAi>(b, 1, 100, -200, 4, "HFE10CP001");
        auto& fan = Terminal<CIoAo>(b, 1, 300, -200, 42, "HFE10AA101");
        b.Wire(pressure, 1, fan, 1);
        auto& running = Terminal<CIoDi>(b, 1, 100, -300, 53, "HFE10AN001XB01");
        auto& startFan = Terminal<CIoDo>(b, 1, 300, -300, 63, "HFE10AN001XA01");
        b.Wire(running, 1, startFan, 1);
    }
    return doc;
}

SampleBlock FindSampleBlock(int station, runfile::TypeCode kind)
{
    const auto doc = BuildSampleDiagram(station);
    for (const auto& obj : doc->Objects())
        if (obj->IsBlock() && obj->m_typeCode == runfile::code(kind))
            return {obj->rectCount, obj->m_page, obj->m_blockNumber};
    return {};
}

bool WriteSampleDiagrams(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(DiagramFilePath(folder, 1).parent_path());
    std::unique_ptr<CDovoDoc> docs[] = {BuildSampleDiagram(1), BuildSampleDiagram(2)};
    // Both diagrams are saved first: station 2's compilation reads station 1's diagram file.
    for (auto& doc : docs)
        doc->SaveFile(DiagramFilePath(folder, doc->m_station));
    bool ok = true;
    for (auto& doc : docs) {
        StdoutSink sink(doc->m_station);
        CompileOptions options;
        options.programFolder = folder;
        ok = Compile(*doc, options, sink).ok && ok;
    }
    return ok;
}

} // namespace dcs::sample
