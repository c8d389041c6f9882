// What the online tests share: a log that records, a document with station status, and blocks
// placed by the diagram builder.
#pragma once

#include "diagram/compiler/diagram_builder.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/online/station_addresses.h"
#include "platform/file/file.h"
#include "platform/log/log.h"
#include "pointdb/point_database.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace dcs::diagram::test {

struct RecordingLog : Log {
    std::vector<Message> shown;
    void Show(const Message& m) override { shown.push_back(m); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : shown)
            t.push_back(m.text);
        return t;
    }
};

// The status entry of a station: online, main unit with the own number, partner networks as given.
inline void SetStatus(CDovoDoc& doc, int station, bool online, bool ownNumber, bool partnerA, bool partnerB)
{
    auto& s = doc.m_stationStatus[static_cast<std::size_t>(station - 1)];
    s = {};
    s[kStationOnline] = online;
    s[kOwnAddressNumber] = ownNumber;
    s[kPartnerOnNetA] = partnerA;
    s[kPartnerOnNetB] = partnerB;
}

inline void AddNode(PointDatabase& db, int station, const std::string& address)
{
    auto n = std::make_shared<CNodeProp>();
    n->m_station = station;
    n->m_address = address;
    db.listNodeProp.AddTail(n);
}

// The frames a fake controller wrote into `folder` (waiting until `count` are there, at most
// `timeout`: generous, as the machine may be busy), by file name.
inline std::map<std::string, Bytes> ReceivedFrames(const std::filesystem::path& folder, std::size_t count,
                                                   std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    std::map<std::string, Bytes> out;
    for (auto i = timeout / std::chrono::milliseconds(20); i >= 0; --i) {
        out.clear();
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".frame")
                out[e.path().filename().string()] = readFile(e.path());
        if (out.size() >= count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return out;
}

// Waits for the fake controller started on `frames` to say that its ports are open (its file "ready",
// which is taken away again); false when it has not within thirty seconds.
inline bool FakeControllerReady(const std::filesystem::path& frames)
{
    for (int i = 0; i < 600 && !std::filesystem::exists(frames / "ready"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(frames / "ready"))
        return false;
    std::filesystem::remove(frames / "ready");
    return true;
}

struct TempFolder {
    std::filesystem::path root;
    TempFolder()
    {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("dcs_online_" + std::to_string(rd()));
        std::filesystem::create_directories(root);
    }
    ~TempFolder() { std::filesystem::remove_all(root); }
};

} // namespace dcs::diagram::test
