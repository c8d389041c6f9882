// Test support of Turvel's windows: a log that keeps its messages, picture files written into a
// scratch folder, and a view over a station state set up by hand.
#pragma once

#include "graphics/model/picture_file.h"
#include "platform/file/file.h"
#include "platform/log/log.h"
#include "station/turvel/pelmon_view.h"

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::station::test {

class KeptLog : public Log {
public:
    std::vector<Message> messages;
    void Show(const Message& m) override { messages.push_back(m); }
    bool saw(std::string_view text) const
    {
        for (const Message& m : messages)
            if (m.text == text)
                return true;
        return false;
    }
    bool sawContaining(std::string_view part) const
    {
        for (const Message& m : messages)
            if (m.text.find(part) != std::string::npos)
                return true;
        return false;
    }
};

inline void WritePicture(const std::filesystem::path& file, const graphics::DrawObjectList& objects,
                         Color background = 0xFFFFFF)
{
    graphics::PictureHeader header;
    header.marker = 1;
    header.properties.backColour = background;
    writeFileAtomic(file, graphics::StorePicture(header, objects));
}

// A program folder of an operator station: the user table (user "op", level 3), "conf.txt" naming
// "Project\Graph\start.grap" (and "second.grap" in mode 2), a point database of the process
// stations 1 and 2 with AI 3, RT 5, DI 1 and 2, and the start picture. The current user is "op".
void WriteTurvelProject(const std::filesystem::path& home, const graphics::DrawObjectList& start,
                        Color background = 0xFFFFFF, int displayMode = 1);

// A scratch folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace dcs::station::test
