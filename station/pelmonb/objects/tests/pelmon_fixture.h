// PelmonB's objects for tests: an object built from the record the graphics editor's writer makes
// of a drawing-model object, read through PelmonB's class set, and a window that runs PelmonB's
// ticks over its objects against a fake station (the point fixture's values, states,
// acknowledged flags and block bits), drawing into a recording context.
#pragma once

#include "graphics/model/object_list.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/tests/record_fixture.h"
#include "platform/draw/recording_context.h"
#include "station/objects/display_tick.h"
#include "station/objects/testing/station_fixture.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/pelmon_tick.h"

#include <gtest/gtest.h>

#include <memory>

namespace dcs::station::pelmonb::test {

// The PelmonB object read from the stored record of `editorObject`.
template <class T>
std::shared_ptr<T> ThroughRecord(std::shared_ptr<graphics::CDraw> editorObject)
{
    graphics::DrawObjectList list{std::move(editorObject)};
    graphics::DrawObjectList read = graphics::LoadDrawList(graphics::StoreDrawList(list), PelmonClassRegistry(), "fixture");
    EXPECT_EQ(read.size(), 1u);
    auto object = read.empty() ? nullptr : std::dynamic_pointer_cast<T>(read.front());
    EXPECT_NE(object, nullptr);
    return object;
}

// The PelmonB object read from the class `className`, the test header and `record` (every byte
// used, the header's fields in place).
template <class T>
std::shared_ptr<T> LoadPelmon(const std::string& className, const graphics::test::Fixture& record)
{
    const Bytes bytes = graphics::test::framed(className, graphics::test::Header{}, record);
    CArchive ar(bytes, &PelmonClassRegistry(), "fixture");
    auto object = std::dynamic_pointer_cast<T>(ar.ReadObject());
    EXPECT_EQ(ar.remaining(), 0u);
    EXPECT_NE(object, nullptr) << className;
    if (object)
        graphics::test::Header{}.expect(*object);
    return object;
}

// Loading the picture file as "plant.grap" fails with an archive error that names the file.
inline void ExpectRefusedNamingTheFile(const Bytes& picture)
{
    try {
        graphics::LoadPicture(picture, PelmonClassRegistry(), "plant.grap");
        ADD_FAILURE() << "loaded";
    } catch (const ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("plant.grap"), std::string::npos) << e.what();
    }
}

struct Window {
    station::test::PointFixture station;
    graphics::DrawObjectList objects;

    // One tick: the object update, then every object's redraws by its type code.
    RecordingContext Tick()
    {
        UpdateObjectValues(objects, station.Inputs(), PelmonTickTable());
        RecordingContext dc;
        RedrawObjects(objects, dc, PelmonTickTable());
        return dc;
    }
};

} // namespace dcs::station::pelmonb::test
