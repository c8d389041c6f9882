// Test support for Dovo's online functions: the sample plant's project (its points, both stations'
// diagrams compiled, the online-change log's folder, "Zalto.txt" naming the loopback as controller
// host and broadcast address) and the station status memory written as the network monitor would
// write it.
#pragma once

#include "diagram/ui/core/station_status.h"
#include "dovo_fixture.h"
#include "platform/bytes/bytes.h"
#include "sample_plant.h"
#include "sample_plant/diagrams/sample_diagrams.h"

#include <cstring>

namespace dcs::dovotest {

class OnlineFixture : public DovoFixture {
protected:
    // The sample project in the test's program folder; false when a diagram did not compile.
    bool writeSamplePlant()
    {
        project.writePoints(SamplePoints());
        std::filesystem::create_directories(project.home() / "HisData" / "Dovo"); // the online-change log
        project.writeFile("Zalto.txt", "IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.0.0.1\r\nComAddr:\r\n127.0.0.1\r\n");
        return sample::WriteSampleDiagrams(project.home());
    }

    // The status memory with the sample plant's stations 1 and 2, each its own main unit, reachable
    // on network A, without partner; each online as given.
    void setStatus(bool station1Online, bool station2Online = true)
    {
        if (!m_status.isOpen())
            m_status = SharedMemory::createOrOpen(diagram::kStatusMemoryName, diagram::kStatusMemorySize);
        ByteWriter w;
        w.i32(1); // network A up
        w.i32(0);
        for (std::int32_t station : {1, 2}) {
            const std::int32_t online = (station == 1 ? station1Online : station2Online) ? 1 : 0;
            for (std::int32_t v : {station, 0, 0, station, 1, 0, online, 0, 0, 0, 0, 0, 0, 0, 0})
                w.i32(v);
        }
        const Bytes b = w.take();
        std::memcpy(m_status.data(), b.data(), b.size());
    }

private:
    SharedMemory m_status;
};

} // namespace dcs::dovotest
