// The link's small dialogs: the communication information dialog (130, the message log's lines,
// closing only hides it), the colour legend (134), the progress window shown while a document
// opens (131, with one square per station), and the about box (100).
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QListWidget;
class QProgressBar;
class QLabel;

namespace dcs::veldix {

class CCommInfoDlg : public QDialog {
public:
    static constexpr int kDialog = 130;
    static constexpr int kList = 1018;
    static constexpr int kMaxLines = 500;
    static constexpr int kMaxLineLength = 199;
    static constexpr const char* kCaption = "通信信息显示";

    explicit CCommInfoDlg(QWidget* parent = nullptr);
    // Appends lines, each cut to 199 characters, in one update of the list (the oldest go so that
    // 500 stay) and selects the last.
    void AddLines(const QStringList& lines);
    void AddLine(const QString& line) { AddLines({line}); }
    QListWidget* list() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QListWidget* m_list = nullptr;
};

class CColourLegendDlg : public QDialog {
public:
    static constexpr int kDialog = 134;
    static constexpr const char* kCaption = "颜色说明";
    explicit CColourLegendDlg(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A station square of the progress window: its number and whether it is online.
struct StationSquare {
    int station = 0;
    bool online = false;
};

class CProgressDlg : public QDialog {
public:
    static constexpr int kDialog = 131;
    static constexpr int kSquare = 30;
    explicit CProgressDlg(QWidget* parent = nullptr);

    QProgressBar* bar() const { return m_bar; }
    void setStations(std::vector<StationSquare> stations);
    const std::vector<StationSquare>& stations() const { return m_stations; }
    QRect squareRect(int i) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int kBarTop = 10;
    static constexpr int kBarHeight = 22;
    QProgressBar* m_bar = nullptr;
    std::vector<StationSquare> m_stations;
};

class CAboutDlg : public QDialog {
public:
    static constexpr int kDialog = 100;
    static constexpr const char* kCaption = "关于 VELDIX_COM_W8DCS";
    static constexpr const char* kText = "VELDIX_COM_W8DCS 1.0 版";
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace dcs::veldix
