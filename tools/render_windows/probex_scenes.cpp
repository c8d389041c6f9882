// Scenes of Probex: the main frame with its menus, the legend dialog, the about box and the box of a
// point database it cannot read; the network overview with every unit state and link colour, the card view and the channel table.
#include "tools/render_windows/render.h"

#include "diagnosis/model/probex_channels.h"
#include "diagnosis/ui/about_dlg.h"
#include "diagnosis/ui/channel_info_dlg.h"
#include "diagnosis/ui/legend_dlg.h"
#include "diagnosis/ui/main_frame.h"
#include "diagnosis/ui/probex_texts.h"
#include "platform/log/box/message_box_log.h"
#include "platform/log/log.h"

#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace dcs::render {

namespace {

// The frame is built from the model, areas and log, so it is declared last: members are
// constructed in order and destroyed in reverse, and the frame goes first.
struct ProbexFrameScene {
    StreamLog log;
    diagnosis::ProbexModel model;
    diagnosis::ProbexAreas areas;
    diagnosis::CMainFrame frame{model, areas, log, log};
    ProbexFrameScene() { frame.resize(640, 400); }
};

// A project of seven process stations (each state, both roles, the link colours, station 50), an
// engineer and an operator station, station 2 with nine cards and its AI card with points.
struct ProbexPlantScene {
    QTemporaryDir folder;
    StreamLog log;
    diagnosis::ProbexModel model;
    // Takes the plant through files and bytes instead of filling the model directly: the database
    // is saved and loaded, and the states are encoded and handed over as received data. The
    // database must be loaded before the states arrive, and the derivations run last.
    ProbexPlantScene()
    {
        PointDatabase db;
        db.networkAddress = "10.1.212.7";
        // The same seven numbers, in the same order, stand in the stations array below. A station
        // added here also needs an entry there, one in states and a higher loop bound.
        for (std::int32_t n : {1, 2, 3, 4, 5, 50, 6}) {
            auto node = std::make_shared<CNodeProp>();
            node->m_station = n;
            node->m_address = "10.1.212." + std::to_string(n);
            db.listNodeProp.AddTail(node);
        }
        for (std::int32_t kind : {0, 1}) {
            auto os = std::make_shared<COSNodeProp>();
            os->m_number = 20 + kind;
            os->m_stationKind = kind;
            db.listOSNodeProp.AddTail(os);
        }
        for (std::int32_t c = 1; c <= 9; ++c) {
            auto card = std::make_shared<CCardProp>();
            card->m_station = 2;
            card->m_cardNumber = c;
            // Kinds run 1 to 6 and start over: card 6 has kind 6, card 7 kind 1 and card 9 kind 3.
            card->m_cardKind = (c - 1) % 6 + 1;
            // Card 1 gets 0x201, card 2 0x202 and so on. The reported card entries and the channel
            // table below use the same words.
            card->m_word1 = 0x200 + c;
            db.listCardProp.AddTail(card);
        }
        // Six points, FT100 to FT105, all on card 1 of station 2, with m_word1 running from 0 to
        // 5.
        for (int i = 0; i < 6; ++i) {
            auto ai = std::make_shared<CDataAI>();
            ai->m_station = 2;
            ai->m_cardNumber = 1;
            ai->m_tag = "FT10" + std::to_string(i);
            ai->m_description = "给水流量" + std::to_string(i);
            ai->m_word1 = i;
            db.listDataAI.AddTail(ai);
        }
        // Equal to the number of process stations added above, so it changes together with that
        // list.
        db.recordCounts[0] = 7;
        savePointDatabase(db, pointDatabasePath(folder.path().toStdString()));
        model.Load(folder.path().toStdString(), log);

        std::vector<protocol::NetworkStateBlock> blocks;
        // Paired by index with the stations array: index 1 gives station 2 the state 5, and index
        // 3 gives station 4 the state -1.
        const std::int32_t states[] = {2, 5, 1, -1, 2, 2, 4};
        const std::int32_t stations[] = {1, 2, 3, 4, 5, 50, 6};
        for (int i = 0; i < 7; ++i) {
            protocol::NetworkStateBlock b;
            b.station = stations[i];
            b.word1 = b.redundancy = states[i];
            // Station 5 reports 55 and so differs from its own number; the other stations report
            // their own.
            b.addressNumber = stations[i] == 5 ? 55 : stations[i];
            b.networkA = b.networkB = b.online = 1;
            b.partnerNetworkA = 1;
            // Single stations depart from the normal values here and below, so that each case
            // shows: station 1 by its partner's network B, station 4 by its link state, stations 3
            // and 4 by a file difference.
            b.partnerNetworkB = stations[i] == 1 ? -1 : 1;
            b.canA = 1;
            b.canB = 1;
            b.linkState = stations[i] == 4 ? -1 : 1;
            b.fileDiff1 = stations[i] == 3 || stations[i] == 4 ? 1 : 0;
            if (stations[i] == 2) {
                // Must equal the number of entries in cards. Only three of the nine configured
                // cards are reported, each with a different second value.
                b.itemCount = 3;
                b.cards = {{0x201, 0x1D}, {0x202, 0x1C}, {0x203, 0}};
            }
            blocks.push_back(b);
        }
        // The buffer has the full size of the state area before the encoder writes into it.
        Bytes area(protocol::kNetworkStateAreaSize);
        protocol::encodeNetworkState(area, {1, 1}, blocks,
                                     std::vector<protocol::OperatorStationState>{{0, 1, 1, 212, 1, 213},
                                                                                 {0, 1, 1, 212, 0, 213}});
        model.OnNSGetData(area);
        model.TickDerivations();
    }
};

// Shows the overview, or the cards of station 2 when cards is set. The result is the view's own
// picture, without a title bar.
QImage viewPicture(bool cards)
{
    ProbexPlantScene scene;
    diagnosis::ProbexAreas areas;
    diagnosis::CProbexView view(scene.model, areas, scene.log, scene.log);
    view.resize(1140, cards ? 460 : 420);
    // Selected before the timer call, so that the picture is made for this station.
    if (cards)
        view.SelectStation(2);
    // Called by hand, because no event loop runs here to deliver a timer.
    view.OnTimer();
    return view.CurrentPicture();
}

} // namespace

std::vector<Scene> probexScenes()
{
    return {
        {"probex_frame",
         [] {
             ProbexFrameScene scene;
             return framed(scene.frame);
         }},
        {"probex_menus",
         [] {
             ProbexFrameScene scene;
             // The frame is shown before its menus are opened and its menu bar is grabbed.
             scene.frame.show();
             std::vector<QImage> pictures = openedMenus(*scene.frame.menuBar());
             return menusUnderBar(scene.frame.menuBar()->grab().toImage(), pictures, 1);
         }},
        {"probex_legend",
         [] {
             diagnosis::CLegendDlg dialog;
             return framed(dialog);
         }},
        {"probex_about",
         [] {
             diagnosis::CAboutDlg dialog;
             return framed(dialog);
         }},
        // The start on a point database cut short.
        {"probex_point_database_box",
         [] {
             // The failed load is made up by hand and no file is read; the path serves only for
             // the message text.
             LoadResult damaged;
             damaged.status = LoadResult::Status::Damaged;
             damaged.file = "/opt/kr7700/Project/DataBase/Rdb_e.rdb";
             auto box = makeMessageBox(Message{pointDatabaseFailureText(damaged), "", MessageKind::Error}, Buttons::Ok,
                                       diagnosis::QText(diagnosis::kAppName));
             return framed(*box);
         }},
        {"probex_overview", [] { return viewPicture(false); }},
        {"probex_card_view", [] { return viewPicture(true); }},
        {"probex_channel_table",
         [] {
             ProbexPlantScene scene;
             // Card 1 of station 2 holds the six AI points, and 0x201 is that card's m_word1.
             diagnosis::CChannelInfoDlg dialog(diagnosis::CollectChannels(scene.model, 2, 1, 1), 0x201,
                                               [] { return true; });
             return framed(dialog);
         }},
    };
}

} // namespace dcs::render
