// The picture menu's programs: the launcher, the alarm, self-diagnosis, trend and database
// programs and the diagram editor, each started from the program folder by full path.
#include "platform/ui/programs.h"
#include "station/core/alarm_program.h"
#include "station/turvel/pelmon_view.h"
#include "station/turvel/turvel_texts.h"

namespace dcs::station {

namespace {

struct MenuProgram {
    int id;
    std::string_view program;
    bool maximised;
};

constexpr MenuProgram kMenuPrograms[] = {
    {cmd::kStart, kLauncherProgram, false},  {cmd::kAlarm, kAlarmProgram, false},
    {cmd::kTrend, kTrendProgram, false},     {cmd::kDatabase, kDatabaseProgram, false},
    {cmd::kDovo, kDovoProgram, false},       {cmd::kDiagnosis, kDiagnosisProgram, true},
};

} // namespace

bool CPelmonView::StartMenuProgram(int id)
{
    for (const MenuProgram& p : kMenuPrograms) {
        if (p.id != id)
            continue;
        std::error_code ec;
        if (!std::filesystem::is_directory(m_station.programFolder, ec))
            m_boxes.message(std::string(kProgramFolderError));
        return ui::startProgram(m_station.programFolder, p.program, {}, {.maximised = p.maximised});
    }
    return false;
}

} // namespace dcs::station
