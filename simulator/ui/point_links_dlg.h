// Dialog 138 "该点所有输出连接": every relation of one DCS point (side 'd') or one simulator point
// (side 'l') in list 1033; a click on a row shows that relation and its other point in the views.
// It opens with its top-left corner at the click and stays open.
#pragma once

#include "simulator/editing/nexlo_editing.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <memory>
#include <vector>

class QTableView;

namespace dcs::simulator {

class PointLinksModel;

class CPointLinksDlg : public QDialog {
public:
    static constexpr int kTemplate = 138;
    static constexpr int kListId = 1033;
    static constexpr const char* kCaption = "该点所有输出连接";
    static constexpr std::array<const char*, 5> kHeaders = {"SIM点名", "SIM类型", "方向", "DCS点名", "DCS类型"};

    CPointLinksDlg(NexloEditing& editing, QWidget* parent = nullptr);
    ~CPointLinksDlg() override;

    char m_cSide = 0;
    std::int32_t m_nKey = -1;
    char m_cKind = 0;
    QPoint m_ptPos; // screen coordinates
    QTableView* m_list = nullptr;

    // Positions the dialog and fills the list (run when it is first shown).
    void OnInitDialog();
    // A click or double-click on a row.
    void OnClickRow(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    NexloEditing& m_editing;
    PointLinksModel* m_model = nullptr;
    bool m_initialised = false;
};

// Opens the dialog for a right click's request over `parent` at `screenPos` (modal, not blocking
// the caller); it deletes itself when closed.
CPointLinksDlg* openPointLinks(NexloEditing& editing, const PointLinksRequest& request, const QPoint& screenPos,
                               QWidget* parent);

} // namespace dcs::simulator
