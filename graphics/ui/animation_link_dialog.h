// Dialog 140 "动画连接" (CAnimationLinkDlg): the link kind ("连接类型：" 模拟量连接, 开关量连接,
// 三位开关连接, 打包点连接) and the effects it drives: border and fill colours by analog bands
// ("模拟量连接") or per digital value ("开关量连接"), and "隐藏", "闪烁", "移动" and "状态切换"
// ("其它连接："). Each tick opens the effect's own settings dialog, which edits the owner's data in
// place, so a setting survives between openings; the kind and the nine ticks are written back
// only by OK, which first clears the ticks that the chosen kind does not keep. The face follows
// the owner's type code (1 line, 12 polyline, 24 group, 28 bitmap). An owner that keeps none of it
// passes a note and gets the dialog read-only.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/ui/bitmap_row.h"
#include "graphics/ui/dialog_services.h"
#include "pointdb/point_database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

#include <vector>

namespace dcs::graphics::ui {

// What the settings dialogs of dialog 140 ask of the program besides the dialog services.
struct LinkDialogServices {
    std::vector<int> stations; // the process stations of dialog 211
    BitmapFileChooser chooseBitmap;
};

class CAnimationLinkDlg : public QDialog {
public:
    CAnimationLinkDlg(AnimationLinkData& data, const DialogServices& services, const PointDatabase& db,
                      LinkDialogServices link, QWidget* parent = nullptr);
    void accept() override;

    // The control of an id ("c" + id).
    template <class T = QWidget>
    T* Control(int id) const
    {
        return findChild<T*>(QString("c%1").arg(id));
    }

private:
    void ReadControls();
    void ShowMembers();
    void EnableColours();
    void KindClicked(int kind);
    void HideOrBlinkClicked(int& flag, VisibleDlgData& analog, DigitalLinkDlgData& digital);
    void MoveClicked();
    void StateSwitchClicked();
    void Tell(const char* message);
    QCheckBox* Check(int id, const QString& text, QWidget* parent);

    AnimationLinkData& m_data;
    DialogServices m_services;
    const PointDatabase& m_db;
    LinkDialogServices m_link;
    QButtonGroup m_kindGroup;
    QGroupBox* m_analogBox;
    QGroupBox* m_digitalBox;
    // The kind and the nine ticks while the dialog is open.
    int m_kind = link_kind::None;
    int m_analogBorder = 0, m_analogFill = 0, m_digitalBorder = 0, m_digitalFill = 0;
    int m_hide = 0, m_blink = 0, m_move = 0, m_stateSwitch = 0;
};

} // namespace dcs::graphics::ui
