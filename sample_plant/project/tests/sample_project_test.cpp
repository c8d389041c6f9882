// The sample project as the main job writes it: the plant on loopback addresses, the users that
// may operate and the identity check's user, the history definitions with their descriptions, the
// start picture's buttons on the right blocks, the trend's plot rectangle, the picture library,
// the function keys, the pop-up window, the report program's template and ready report, and
// Gateway's exchange lists.
#include "gateways/gateway/core/exchange_binding.h"
#include "gateways/gateway/core/exchange_config.h"
#include "graphic_editor/doc/picture_classes.h"
#include "graphic_editor/doc/picture_library.h"
#include "graphics/model/bmp_image.h"
#include "graphics/model/data_object.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hot_spot.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/type_codes.h"
#include "history/defs/history_definitions.h"
#include "platform/file/file.h"
#include "platform/users/user_table.h"
#include "platform/workbook/workbook.h"
#include "protocol/command_frame.h"
#include "reports/build/report_builder.h"
#include "reports/manage/template_titles.h"
#include "reports/model/tabulo_doc.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/pictures/sample_pictures.h"
#include "sample_plant/project/sample_project.h"
#include "sample_plant/project/sample_users.h"
#include "station/core/shortcut_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>

namespace dcs::sample {
namespace {

namespace fs = std::filesystem;
using namespace graphics;

// On Linux the whole 127 block belongs to the loopback, so two stations and two operator stations
// can have addresses of their own on one host without any set-up.
TEST(SampleProject, ThePlantLiesOnLoopbackAddressesEveryHostHas)
{
    const PointDatabase db = SamplePointDatabase();
    std::vector<std::string> stations, operatorStations;
    for (const auto& n : db.listNodeProp)
        stations.push_back(n->m_address);
    for (const auto& n : db.listOSNodeProp)
        operatorStations.push_back(n->m_address);
    // Vectors are compared, so the order of the nodes in the database counts as well as their
    // addresses.
    EXPECT_EQ(stations, (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_EQ(operatorStations, (std::vector<std::string>{"127.0.0.101", "127.0.0.102"}));
}

// Checks the table twice: byte by byte against a layout written out by hand, then through the user
// module that reads such tables.
TEST(SampleProject, TheUsersAsTheTableHoldsThem)
{
    // count 2; "engineer", "1111", ten words; "1001", "1234", ten words.
    Bytes expected = {2, 0, 0, 0, 8, 'e', 'n', 'g', 'i', 'n', 'e', 'e', 'r', 4, '1', '1', '1', '1'};
    // Each word is a little-endian int32. Its low byte alone carries the value because the rights
    // used here lie between 0 and 3, so the other three bytes are zero.
    for (std::int32_t w : {0, 2, 0, 2, 0, 3, 0, 0, 0, 1})
        expected.insert(expected.end(), {static_cast<std::uint8_t>(w), 0, 0, 0});
    expected.insert(expected.end(), {4, '1', '0', '0', '1', 4, '1', '2', '3', '4'});
    for (std::int32_t w : {0, 0, 0, 0, 0, 3, 0, 0, 0, 0})
        expected.insert(expected.end(), {static_cast<std::uint8_t>(w), 0, 0, 0});
    EXPECT_EQ(SampleUserTableBytes(), expected);

    // Both may operate (sixth word above 1); the operator's number and password pass the check.
    const Bytes table = SampleUserTableBytes();
    // Index 5 counts from zero and so means the sixth word, which is 3 for both users.
    for (const char* name : {"engineer", "1001"})
        EXPECT_EQ(users::LookUpUserRights(table, name, 5, users::Match::Last).rights, 3) << name;
    const users::UserTable parsed = users::ParseUserTable(table);
    // Stops the test here if the user is missing, since the next two lines dereference the result.
    ASSERT_NE(parsed.First("1001"), nullptr);
    EXPECT_TRUE(parsed.First("1001")->PasswordMatches("1234"));
    EXPECT_FALSE(parsed.First("1001")->PasswordMatches("4321"));
}

// A sample project in a temporary folder of its own, removed with the object. The random number in
// the name keeps test processes that run side by side out of each other's folders. The order of
// the members matters: they are initialised from top to bottom, and ok is computed from home.
struct Written {
    fs::path home = fs::temp_directory_path() / ("dcs_sample_project_" + std::to_string(std::random_device{}()));
    bool ok = WriteSampleProject(home);
    ~Written() { fs::remove_all(home); }
};

TEST(SampleProject, TheWholeProjectIsWritten)
{
    Written w;
    // False means that a diagram did not compile, so the test ends before it looks for the
    // compiled files.
    ASSERT_TRUE(w.ok);
    for (const char* file : {"Zalto.txt", "Nexlo导出模板.xltx", "conf.txt", "Project/PassWord.psd",
                             "Project/DataBase/Rdb_e.rdb", "Project/DataBase/RDB_1.rdb", "Project/DataBase/RDB_2.rdb",
                             "Project/Fbd/ps_1.fbd", "Project/Fbd/graph_2.fbd", "Project/History/Parvek.def",
                             "Project/Graph/start.grap", "Project/Graph/pop.wnd", "Project/InitShow.txt",
                             "Project/keyboard.txt", "Project/Tabulo/Tabulo.rf", "Project/Tabulo/Templates/即时报表.xltx"})
        EXPECT_TRUE(fs::is_regular_file(w.home / file)) << file;
    EXPECT_EQ(readFile(w.home / "Zalto.txt"),
              Bytes(std::string_view("IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.255.255.255\r\nComAddr:\r\n127.0.0.1\r\n").begin(),
                    std::string_view("IP Address:\r\n127.0.0.1\r\nbcAddr:\r\n127.255.255.255\r\nComAddr:\r\n127.0.0.1\r\n").end()));

    // The history definitions name each point with its description; the valve's command is among
    // them.
    const auto defs = history::ReadHistoryDefinitions(history::historyDefinitionsPath(w.home));
    // The definitions are only worth comparing once the file has loaded, so any other status ends
    // the test.
    ASSERT_EQ(defs.status, history::HistoryDefinitionsLoad::Status::Loaded);
    std::map<std::string, std::string> normal;
    for (const auto& r : defs.definitions.m_NormalList)
        normal[r->m_strName] = r->m_strDesc;
    // The index operator adds an empty text for a tag that is not in the map. A missing record
    // therefore shows up as a failed comparison here, and once more in the loop over empty
    // descriptions.
    EXPECT_EQ(normal["LAB10CP001"], "给水泵出口压力");
    EXPECT_EQ(normal["LAB10AA101"], "给水调节阀指令");
    for (const auto& [name, desc] : normal)
        EXPECT_FALSE(desc.empty()) << name;

    // The picture library: the seven faceplate bitmaps and a symbol.
    std::set<std::string> library;
    // Directory entries come in no fixed order. Collecting them in a set makes the comparison
    // independent of it, and comparing whole sets reports an extra file as well as a missing one.
    for (const auto& e : fs::directory_iterator(w.home / "GraphLib"))
        library.insert(e.path().filename().string());
    EXPECT_EQ(library, (std::set<std::string>{"调节门手操器.bmp", "给煤机手操器.bmp", "水泵手操器.bmp", "常用开关手操器.bmp",
                                              "灭磁开关手操器.bmp", "风机手操器.bmp", "蝶阀手操器.bmp", "水泵.dra"}));
    for (const std::string& name : library) {
        // The suffix lets only the seven bitmaps through. The symbol is a different format and is
        // read on its own below.
        if (name.ends_with(".bmp")) {
            EXPECT_TRUE(DecodeBmp(readFile(w.home / "GraphLib" / name)).ok()) << name;
        }
    }
    // The symbol as the editor's library reads it: the pump's casing, impeller and two pipes.
    const auto pump = LoadLibraryGroup(readFile(w.home / "GraphLib" / "水泵.dra"), PictureClassRegistry(), "水泵.dra");
    ASSERT_NE(pump, nullptr);
    EXPECT_EQ(pump->members.size(), 4u);
}

// Follows each key from the project's key table to the picture file it names, so a renamed picture
// fails here even if the table itself still reads well.
TEST(SampleProject, TheFunctionKeysShowTheTwoPictures)
{
    Written w;
    ASSERT_TRUE(w.ok);
    for (const auto& [key, picture] : {std::pair{"F2", "start.grap"}, std::pair{"F3", "main.grap"}}) {
        const station::ShortcutLookup lookup = station::FindShortcutPicture(w.home, key);
        EXPECT_EQ(lookup.failure, station::ShortcutFailure::None) << key;
        EXPECT_EQ(lookup.picture, picture) << key;
        EXPECT_TRUE(fs::is_regular_file(w.home / "Project" / "Graph" / picture)) << picture;
    }
    // A key without an entry must be reported as not found, so the two successes above cannot come
    // from a lookup that accepts any key.
    EXPECT_EQ(station::FindShortcutPicture(w.home, "F4").failure, station::ShortcutFailure::KeyNotFound);
}

TEST(SampleProject, ThePictureOfEveryShapeShowsThePlantsPoints)
{
    // "图元总览" holds, beside the static shapes, dynamic objects bound to the sample's points: each
    // object named after a point is bound to that point's kind and number (a shape's digital blink
    // point is its second point), and its hot spot opens "pop.wnd" in the window's own size.
    Written w;
    ASSERT_TRUE(w.ok);
    const PointDatabase db = SamplePointDatabase();
    // Index of the database's points by tag, used below to tell whether an object is named after a
    // point and what it must then be bound to.
    std::map<std::string, std::pair<int, int>> points; // tag -> kind, number
    // Generic so that one body serves all four lists; it needs only records with m_tag and
    // m_pointNumber. The kind is passed in by the caller rather than read from the record.
    auto add = [&points](const auto& list, int kind) {
        for (const auto& p : list)
            points[p->m_tag] = {kind, p->m_pointNumber};
    };
    add(db.listDataAI, point_kind::AI);
    add(db.listDataAO, point_kind::AO);
    add(db.listDataDI, point_kind::DI);
    add(db.listDataDO, point_kind::DO);
    const Picture main =
        LoadPicture(readFile(w.home / "Project" / "Graph" / "main.grap"), PictureClassRegistry(), "main.grap");
    std::set<std::string> shown;
    CRect popup;
    for (const auto& o : main.objects) {
        // Remembers the rectangle of the hot spot that opens the pop-up window, for the size check
        // after the loop. If several hot spots opened it, the last would count.
        if (const auto* hot = dynamic_cast<const CHot*>(o.get()); hot && hot->windowName == "pop.wnd")
            popup = hot->popupRect;
        const auto found = points.find(o->pointName);
        // Static shapes, and other objects whose name is no tag of the database, have no binding
        // to check.
        if (found == points.end())
            continue;
        // Noted before the binding is checked, so a wrongly bound object fails only the check
        // below and does not also seem to be missing from the set of shown points.
        shown.insert(o->pointName);
        const std::pair<int, int> bound{o->pointKind, o->pointNumber};
        // An object's second point is read from its limits: highLimit holds the kind and lowLimit
        // the number. They are converted to int so that the pair compares with the one from the
        // database.
        const std::pair<int, int> second{static_cast<int>(o->highLimit), static_cast<int>(o->lowLimit)};
        // Either pair may match, because an object can be named after its first point or after the
        // one it blinks by.
        EXPECT_TRUE(bound == found->second || second == found->second) << o->caption << " " << o->pointName;
    }
    // Equal sets mean that each of the five tags appears on at least one object and that no other
    // point of the database appears. Several objects may share a tag.
    EXPECT_EQ(shown, (std::set<std::string>{"LAB10CP001", "LAB10AA101", "LAB10AP001XB01", "LAB10AP001XA01",
                                            "LAB10AP001XA02"}));
    const Picture pop =
        LoadPicture(readFile(w.home / "Project" / "Graph" / "pop.wnd"), PictureClassRegistry(), "pop.wnd");
    EXPECT_EQ(pop.header.properties.width, 300);
    EXPECT_EQ(pop.header.properties.height, 200);
    // Only the differences are compared: the hot spot may place the window anywhere, but must give
    // it the size that the window's own file states.
    EXPECT_EQ(popup.right - popup.left, pop.header.properties.width);
    EXPECT_EQ(popup.bottom - popup.top, pop.header.properties.height);
    // Everything lies in the 1000 x 600 units the multi-picture station shows of it.
    for (const auto& o : main.objects) {
        EXPECT_LE(o->position.right, 1000) << o->caption;
        EXPECT_LE(o->position.bottom, 600) << o->caption;
    }
}

// The objects of the window are placed relative to its upper left corner, so they must lie within
// 0 to 300 across and 0 to 200 down, wherever the button opens the window.
TEST(SampleProject, ThePopupWindowsObjectsLieInsideTheWindowThatOpensIt)
{
    Written w;
    ASSERT_TRUE(w.ok);
    CRect window;
    // The button is found by its caption; other objects fail the cast and are passed over.
    for (const auto& o : StationStartPicture())
        if (auto b = std::dynamic_pointer_cast<CQVButton>(o); b && b->text == "图元窗口")
            window = b->popupRect;
    // The loop below uses 300 and 200 as plain numbers, so the window's real size is settled
    // first.
    ASSERT_EQ(window.right - window.left, 300);
    ASSERT_EQ(window.bottom - window.top, 200);
    const Picture pop =
        LoadPicture(readFile(w.home / "Project" / "Graph" / "pop.wnd"), PictureClassRegistry(), "pop.wnd");
    // With no objects the loop would check nothing and the test would pass.
    ASSERT_FALSE(pop.objects.empty());
    for (const auto& o : pop.objects) {
        EXPECT_GE(o->position.left, 0);
        EXPECT_GE(o->position.top, 0);
        EXPECT_LE(o->position.right, 300);
        EXPECT_LE(o->position.bottom, 200);
    }
}

// The report program on a fresh sample: its template is offered, its report list holds the ready
// instant report of the valve and the pump, and that report fills the template.
TEST(SampleProject, TheReportProgramHasATemplateAndAReadyInstantReport)
{
    Written w;
    ASSERT_TRUE(w.ok);
    // The title offered is the template's file name without its extension, the same text the form
    // keeps in m_strTemplate.
    EXPECT_EQ(reports::TemplateTitles(w.home), std::vector<std::string>{"即时报表"});

    StreamLog log;
    reports::CTabuloDoc doc;
    doc.LoadReportList(w.home, log);
    ASSERT_EQ(doc.m_FormList.GetCount(), 1u);
    // The cast gives null both when no report has this name and when it is a report of another
    // class, so the one assertion below covers both cases.
    const auto* form = dynamic_cast<const reports::CCurrentForm*>(doc.FindForm("给水系统即时报表"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_nKind, 4);
    EXPECT_EQ(form->m_strTemplate, "即时报表");
    EXPECT_EQ(form->m_nStartRow, 3);
    EXPECT_EQ(form->m_nStartCol, 1);
    EXPECT_EQ(form->m_nPerRow, 1);
    // The points as the point chooser gives them: name, description, unit, number, kind (0 AI,
    // 3 AO, 4 DI, 5 DO).
    struct Point {
        std::string name, desc, unit;
        // Listed in the order of the rows, since entry i is compared with point i of the form and,
        // further down, with row 3 + i of the sheet.
        std::int32_t number, kind;
    } const expected[] = {{"LAB10AA101", "给水调节阀指令", "%", 41, 3},
                          {"LAB10CP001", "给水泵出口压力", "MPa", 1, 0},
                          {"LAB10AP001XB01", "给水泵运行", "", 51, 4},
                          {"LAB10AP001XA01", "启动给水泵", "", 61, 5},
                          {"LAB10AP001XA02", "停止给水泵", "", 62, 5}};
    // Ends the test on a wrong count, because the loop then indexes the form's five lists up to 4.
    ASSERT_EQ(form->m_nPointCount, 5);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(form->m_pPointName[i], expected[i].name) << i;
        EXPECT_EQ(form->m_pPointDesc[i], expected[i].desc) << i;
        EXPECT_EQ(form->m_pPointUnit[i], expected[i].unit) << i;
        EXPECT_EQ(form->m_pPointNo[i], expected[i].number) << i;
        EXPECT_EQ(form->m_pPointKind[i], expected[i].kind) << i;
    }

    // Built here as the history station, before anything was recorded: one point a row under the
    // template's headings (the values come from the plant's history, see the plant's tests).
    const fs::path output = w.home / "reports";
    ::setenv("DCS_WORKBOOK_DIR", output.c_str(), 1);
    // Filled by the callback below, which takes the place of opening the workbook and only notes
    // its path. It is captured by reference and so must outlive the builder's work.
    std::optional<fs::path> opened;
    reports::ReportEnvironment env = reports::programReportEnvironment(w.home, log, [&opened](const fs::path& p) {
        opened = p;
        return true;
    });
    // Gives the address that the sample's history definitions name as the history station, so the
    // result does not depend on the addresses of the machine that runs the test.
    env.localAddress = [] { return std::optional<std::string>("127.0.0.1"); };
    reports::ReportBuilder builder(env);
    form->BuildReport(builder);
    ::unsetenv("DCS_WORKBOOK_DIR");
    // Empty when the builder never reached the callback, which means there is no workbook to open.
    ASSERT_TRUE(opened.has_value());
    const auto book = workbook::openWorkbook(*opened);
    const auto* sheet = book.sheet("sheet1");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->cell(1, 1).text, "即时报表");
    const char* headings[] = {"点名", "描述", "数值", "单位"};
    // Row 2 holds the headings in columns 1 to 4, between the title in row 1 and the first point
    // in row 3.
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(sheet->cell(2, c).text, headings[c - 1]) << c;
    // The five points fill rows 3 to 7, as start row 3 and one point a row demand. LAB10AP001XB01
    // is the third point, so p is 2 and its row is 5.
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(sheet->cell(3 + p, 1).text, expected[p].name);
        EXPECT_EQ(sheet->cell(3 + p, 2).text, expected[p].desc);
        EXPECT_EQ(sheet->cell(3 + p, 4).text, expected[p].unit);
    }
}

// The command frame a button of the start picture sends.
protocol::CommandFrame FrameOf(const CQVButton& b)
{
    // Decodes the bytes that the button itself would send, so the tests compare the meaning of a
    // frame and not its layout.
    const auto span = b.command.CommandFrame();
    const auto frame = protocol::decodeCommandFrame(ByteView(span.data(), span.size()));
    // An EXPECT and not an ASSERT, because googletest's fatal assertions only work in functions
    // that return void. An undecodable frame is reported with the button's caption and an empty
    // frame is returned.
    EXPECT_TRUE(frame.ok()) << b.text;
    return frame.ok() ? *frame : protocol::CommandFrame{};
}

// Looks up the valve's and the pump's blocks in the compiled diagrams' data by type and compares
// the buttons with them. The block numbers are not written out here, so a diagram may be
// renumbered as long as the buttons follow.
TEST(SampleProject, TheStartPictureOperatesTheValveAndThePumpOnTheirBlocks)
{
    const SampleBlock valve = FindSampleBlock(1, runfile::TypeCode::ANMS);
    const SampleBlock pump = FindSampleBlock(1, runfile::TypeCode::DEVICE);
    EXPECT_EQ(valve.page, 1);
    EXPECT_EQ(valve.pageBlock, 3) << "the manual/auto station is the third block of page 1";
    // Keyed by caption. Two buttons with the same caption would share one entry, so the count of
    // nine below also shows that the captions differ.
    std::map<std::string, std::shared_ptr<CQVButton>> buttons;
    std::shared_ptr<CNewRtCurve> trend;
    for (const auto& o : StationStartPicture()) {
        if (auto b = std::dynamic_pointer_cast<CQVButton>(o))
            buttons[b->text] = b;
        if (auto t = std::dynamic_pointer_cast<CNewRtCurve>(o))
            trend = t;
        if (std::dynamic_pointer_cast<CData>(o)) {
            EXPECT_EQ(o->caption, "动态点") << "captioned as the editor captions a data object";
        }
    }
    ASSERT_EQ(buttons.size(), 9u);

    // std::get throws when the frame holds another kind of command, so a wrong kind fails the test
    // by the exception.
    const auto mds = [](const protocol::CommandFrame& f) { return std::get<protocol::MDS>(f.command); };
    struct Case {
        const char* caption;
        // The first number is 0 for the valve's block and 5 for the pump's; the last tells the
        // commands apart. The start button, for instance, must send 5, the pump's sequence number
        // and 2.
        std::int32_t selector, block, value;
    } cases[] = {{"手动", 0, valve.sequence, 0}, {"自动", 0, valve.sequence, 1}, {"启动", 5, pump.sequence, 2},
                 {"停止", 5, pump.sequence, 3}};
    for (const Case& c : cases) {
        // Checked before the index operator is used, which would add a null pointer for an unknown
        // caption and then have it dereferenced.
        ASSERT_TRUE(buttons.count(c.caption)) << c.caption;
        const CQVButton& b = *buttons[c.caption];
        EXPECT_EQ(b.actionKind, action::Command) << c.caption;
        const protocol::CommandFrame f = FrameOf(b);
        EXPECT_EQ(f.station, 1) << c.caption;
        EXPECT_EQ(mds(f), (protocol::MDS{c.selector, c.block, c.value})) << c.caption;
    }
    // Start and stop differ on purpose in this check: start must ask first and demand the identity
    // check, while stop must go out without a question.
    EXPECT_EQ(buttons["启动"]->confirm, 1);
    EXPECT_EQ(buttons["启动"]->prompt, "启动给水泵？");
    EXPECT_EQ(buttons["启动"]->password, 1) << "the identity check";
    EXPECT_EQ(buttons["停止"]->confirm, 0);

    // The held steps, each asked first: the valve's output on the picture, its set value in the
    // pop-up window; each releases its step with "HAO".
    std::shared_ptr<CQVButton> setValueStep;
    for (const auto& o : StationPopupWindow())
        if (auto b = std::dynamic_pointer_cast<CQVButton>(o))
            setValueStep = b;
    // Both buttons must exist before the table below is built, since it binds references to them
    // by dereferencing their pointers.
    ASSERT_TRUE(setValueStep);
    ASSERT_TRUE(buttons.count("开大"));
    // The table holds references, so the button map and setValueStep have to stay alive and
    // unchanged while the loop runs.
    const struct {
        const CQVButton& button;
        protocol::CommandCode code;
        double amplitude, speed;
        const char* prompt;
    } steps[] = {{*buttons["开大"], protocol::CommandCode::MAO, 1.0, 2.0, "开大给水调节阀？"},
                 {*setValueStep, protocol::CommandCode::MSP, 1.0, 1.0, "增加给水设定值？"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.prompt);
        const CQVButton& b = step.button;
        EXPECT_EQ(b.actionKind, action::Command);
        EXPECT_EQ(b.confirm, 1);
        EXPECT_EQ(b.prompt, step.prompt);
        const protocol::CommandFrame f = FrameOf(b);
        EXPECT_EQ(f.station, 1);
        // The two commands are different types with the same order of values: 0, the block, the
        // amplitude and the speed. The valve's output step expects 1.0 and 2.0, the set value step
        // 1.0 and 1.0.
        if (step.code == protocol::CommandCode::MAO)
            EXPECT_EQ(std::get<protocol::MAO>(f.command), (protocol::MAO{0, valve.sequence, step.amplitude, step.speed}));
        else
            EXPECT_EQ(std::get<protocol::MSP>(f.command), (protocol::MSP{0, valve.sequence, step.amplitude, step.speed}));
        // The button carries a second frame for its release. It must name the same selector and
        // block as the step it ends, whichever of the two commands began it.
        const auto release = b.command.ReleaseFrame();
        const auto end = protocol::decodeCommandFrame(ByteView(release.data(), release.size()));
        ASSERT_TRUE(end.ok());
        EXPECT_EQ(std::get<protocol::HAO>(end->command), (protocol::HAO{0, valve.sequence}));
    }

    const CQVButton& keypad = *buttons["调节阀手操"];
    EXPECT_EQ(keypad.actionKind, action::Keypad);
    // The keypad needs the block's place as well as its sequence number. With the page and the
    // block in the page checked above, this is station 1, page 1, block 3, then 0 and the sequence
    // number.
    EXPECT_EQ(keypad.keypad, (KeypadBlock{1, valve.page, valve.pageBlock, 0, valve.sequence}));
    EXPECT_EQ(buttons["报警确认"]->actionKind, action::Acknowledge);
    EXPECT_EQ(buttons["消音"]->actionKind, action::Silence);
    EXPECT_EQ(buttons["图元窗口"]->actionKind, action::Window);
    EXPECT_EQ(buttons["图元窗口"]->windowName, "pop.wnd");

    // The trend's plot rectangle lies inside its rectangle, above the pen names.
    ASSERT_TRUE(trend);
    const CRect& r = trend->shapeRect;
    const CRect& p = trend->plotRect;
    EXPECT_GT(p.left, r.left);
    EXPECT_LT(p.right, r.right);
    EXPECT_GT(p.top, r.top);
    // The lowest sixth of the rectangle is kept for the pen names. In a rectangle 240 units high,
    // the plot must end more than 40 units above the lower edge.
    EXPECT_LT(p.bottom, r.bottom - (r.bottom - r.top) / 6);
    EXPECT_GT(p.right - p.left, 300);
}

// Gateway's exchange lists as Gateway reads and binds them: slave 7, two registers read from 100,
// four written from 200, every name a point of the sample with the range its value is scaled by.
TEST(SampleProject, GatewaysExchangeListsNameThePlantsPoints)
{
    Written w;
    ASSERT_TRUE(w.ok);
    gateway::ExchangeTables tables;
    // Reads the lists from the project folder as Gateway does. At this stage the tables hold names
    // and settings; the point numbers and ranges compared below need the binding that follows.
    const gateway::ConfigResult read = gateway::ReadExchangeConfig(w.home, tables);
    ASSERT_EQ(read.status, 1) << read.missingFile;
    // Calling front on an empty list is avoided here: googletest evaluates the streamed message
    // only when the check has failed, and then there is at least one note. The check of the
    // unbound names relies on the same.
    EXPECT_TRUE(read.notes.empty()) << read.notes.front();
    EXPECT_TRUE(tables.settings.slaveGiven);
    EXPECT_EQ(tables.settings.slave, 7);
    EXPECT_EQ(tables.settings.sendAx, 100);
    EXPECT_EQ(tables.settings.recvAx, 200);
    const std::vector<std::string> unbound = gateway::BindExchangePoints(SamplePointDatabase(), tables);
    EXPECT_TRUE(unbound.empty()) << unbound.front();

    struct Entry {
        std::string name;
        std::int32_t point;
        float upper, lower;
        // Compares the ranges exactly, which works because the expected limits are whole numbers
        // that a float holds without rounding.
        bool operator==(const Entry&) const = default;
    };
    // The kinds with their points in file order. The upper limit of the range stands before the
    // lower, so LAB10CT001 reads 150, -50. AO is listed with no entries because neither list names
    // that kind, and its table must stay empty.
    const std::map<gateway::TableKind, std::vector<Entry>> expected = {
        {gateway::TableKind::AM, {{"LAB10CF901", 71, 1200, 100}, {"HFE10CF901", 72, 2000, 300}}},
        {gateway::TableKind::AI, {{"MKA10CE001", 6, 400, 0}}},
        {gateway::TableKind::RT, {{"LAB10CT001", 21, 150, -50}}},
        {gateway::TableKind::TC, {{"HAH10CT001", 31, 600, 0}, {"HAJ10CT001", 32, 600, 0}}},
        {gateway::TableKind::AO, {}},
    };
    for (const auto& [kind, entries] : expected) {
        const gateway::ExchangeTable& t = tables[kind];
        std::vector<Entry> got;
        // The table's own count sets the limit, so only entries it declares as filled are
        // compared.
        for (int i = 0; i < t.count; ++i) {
            const gateway::ExchangeEntry& e = t.entries[static_cast<std::size_t>(i)];
            got.push_back({e.name, e.pointNumber, e.rangeUpper, e.rangeLower});
        }
        EXPECT_EQ(got, entries) << gateway::tableName(kind);
    }
}

} // namespace
} // namespace dcs::sample
