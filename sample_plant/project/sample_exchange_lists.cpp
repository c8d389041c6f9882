// Gateway's exchange lists of the sample project.
#include "sample_plant/project/sample_exchange_lists.h"

#include "platform/file/file.h"

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace dcs::sample {

namespace {

constexpr std::size_t kSlave = 7;
constexpr std::size_t kSendArea = 100;    // the first of the slave's registers read
constexpr std::size_t kReceiveArea = 200; // the first of the slave's registers written

// The order of names in these four arrays is the order of the registers. With the first register
// written at 200, MKA10CE001 takes 200, LAB10CT001 201, HAH10CT001 202 and HAJ10CT001 203.
// Inserting a name moves those after it.
constexpr std::string_view kReadPoints[] = {"LAB10CF901", "HFE10CF901"};
constexpr std::string_view kWriteAi[] = {"MKA10CE001"};
constexpr std::string_view kWriteRt[] = {"LAB10CT001"};
constexpr std::string_view kWriteTc[] = {"HAH10CT001", "HAJ10CT001"};

class ListText {
public:
    void line(std::string_view text)
    {
        m_text += text;
        m_text += "\r\n";
    }
    // The key is written as given, so the caller passes the equals sign with it: key("AM=", 2)
    // gives the line "AM=2".
    void key(std::string_view key, std::size_t value) { line(std::string(key) + std::to_string(value)); }
    // A kind's names between its two marker lines.
    void names(std::string_view kind, std::span<const std::string_view> names)
    {
        // Kind "AM" is opened by "DataAM" and closed by "AMEnd".
        line(std::string("Data") + std::string(kind));
        for (const std::string_view name : names)
            line(name);
        line(std::string(kind) + "End");
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace

std::string SampleExchangeReadList()
{
    ListText t;
    t.key("Slave=", kSlave);
    t.key("SENDAX=", kSendArea);
    t.key("RECVAX=", kReceiveArea);
    // The count is taken from the array that also supplies the names, so the two cannot disagree
    // when a point is added.
    t.key("AM=", std::size(kReadPoints));
    t.names("AM", kReadPoints);
    return t.text();
}

std::string SampleExchangeWriteList()
{
    ListText t;
    // The counts of the three kinds come first, here 1, 1 and 2, and the name blocks follow in the
    // same order.
    t.key("AI=", std::size(kWriteAi));
    t.key("RT=", std::size(kWriteRt));
    t.key("TC=", std::size(kWriteTc));
    t.names("AI", kWriteAi);
    t.names("RT", kWriteRt);
    t.names("TC", kWriteTc);
    return t.text();
}

void WriteSampleExchangeLists(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = programFolder / "Project";
    std::filesystem::create_directories(folder);
    writeFileAtomic(folder / "DEHI.txt", SampleExchangeReadList());
    writeFileAtomic(folder / "DEHO.txt", SampleExchangeWriteList());
}

} // namespace dcs::sample
