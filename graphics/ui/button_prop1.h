// Page 223 "基本属性" (CButtonProp1) of the hot spot and the button: what a click does at an
// operator station: an operator-station action ("MMI操作"), a block command ("PU操作", with the
// block's page and number looked up in the station's faceplate file) or a database write
// ("数据库操作"); the button's caption, font, face colour, confirmation and password. The
// controls' states follow UpdateControls of the picture model; OK stores the page into its data.
#pragma once

#include "graphics/model/button_pages.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::graphics::ui {

// What page 223 asks of the program around it.
struct ButtonPageServices {
    // The process stations of the point database, in list order.
    std::vector<int> stations;
    // The file of an operator-station action (mmi::Picture, Window or Program) from `initial`;
    // nothing on Cancel. Without it "..." is off.
    std::function<std::optional<std::filesystem::path>(int mmiType, const std::string& initial, QWidget* parent)>
        chooseFile;
    // The page and number in page of a station's block (lookup_result codes); without it the page
    // shows nothing.
    std::function<int(int station, int block, int& page, int& pageBlock, std::string* error)> lookUpBlock;
};

// The open-file dialogs of "...": pictures and windows in `workingFolder`\Project\Graph, programs
// from "C:\".
std::function<std::optional<std::filesystem::path>(int, const std::string&, QWidget*)>
StandardActionFileChooser(std::filesystem::path workingFolder);

class CButtonProp1 : public QWidget {
public:
    CButtonProp1(const ButtonPage1& data, const DialogServices& services, ButtonPageServices pageServices,
                 const PointDatabase& db, QWidget* parent = nullptr);

    // Reads the controls into `data`; false (a message told, the field focused) when a number is
    // refused.
    bool Store(ButtonPage1& data);
    // The working copy of the page's members.
    const ButtonPage1& Members() const { return m_p; }

    // The control of an id ("c" + id).
    template <class T = QWidget>
    T* Control(int id) const
    {
        return findChild<T*>(QString("c%1").arg(id));
    }

    // Brings lists, enabled states and visibility in line with the members.
    void UpdateControls();

private:
    bool ReadControls();
    void ShowMembers();
    void BlockCommandChosen();
    void NumbersLeft();
    void DbNumbersLeft();
    void BlockNumberLeft();
    void ChooseFile();
    void BrowseDbPoint(int kind);

    ButtonPage1 m_p;
    DialogServices m_services;
    ButtonPageServices m_pageServices;
    const PointDatabase& m_db;
    bool m_updating = false;
};

} // namespace dcs::graphics::ui
