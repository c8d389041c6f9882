// The rows of one editing list without a screen: the rows themselves, the observer that a list on
// the screen installs to follow their changes, and the cursor through which the editing rules read
// and move the list's selection (a list on the screen, or a headless stand-in).
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace dcs::simulator {

// Told of every change of the rows (a list model on the screen).
class RowsObserver {
public:
    virtual ~RowsObserver() = default;
    virtual void beginReset() = 0;
    virtual void endReset() = 0;
    virtual void beginInsert(int first, int count) = 0;
    virtual void endInsert() = 0;
    virtual void beginRemove(int first, int count) = 0;
    virtual void endRemove() = 0;
    virtual void rowsChanged(int first, int last) = 0;
};

// How a selected row is brought into view.
enum class Scroll {
    WholeRows, // by whole rows, just far enough that it is visible
    ToTop,     // so that it becomes the top row
    ToBottom,  // so that it becomes the bottom row of the page
    TopWhenHidden, // to the top when it is not fully visible; a fully visible row stays put
};

// The selection of a list.
class ListCursor {
public:
    virtual ~ListCursor() = default;
    virtual std::optional<int> selectedRow() const = 0;
    // Selects and focuses the row and brings it into view.
    virtual void selectRow(int row, Scroll how) = 0;
    virtual void deselectRow(int row) = 0;
};

// The selection of a list without a screen: the selected row and how it was brought into view.
class HeadlessCursor : public ListCursor {
public:
    std::optional<int> selectedRow() const override { return selected; }
    void selectRow(int row, Scroll how) override
    {
        selected = row;
        focused = row;
        scrolled = how;
    }
    void deselectRow(int row) override
    {
        if (selected == row)
            selected.reset();
    }

    std::optional<int> selected;
    std::optional<int> focused;
    std::optional<Scroll> scrolled;
};

template <class Row>
class ListRows {
public:
    ListRows() = default;
    ListRows(const ListRows&) = delete;
    ListRows& operator=(const ListRows&) = delete;

    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    bool valid(int row) const { return row >= 0 && row < size(); }
    const Row& row(int r) const { return m_rows.at(static_cast<std::size_t>(r)); }
    const std::vector<Row>& rows() const { return m_rows; }

    void setObserver(RowsObserver* observer) { m_observer = observer; }
    // The list's selection; the headless one while no list on the screen has taken its place.
    void setCursor(ListCursor* cursor) { m_cursor = cursor ? cursor : &m_headless; }
    ListCursor& cursor() const { return *m_cursor; }
    HeadlessCursor& headlessCursor() { return m_headless; }

protected:
    void resetRows(std::vector<Row> rows)
    {
        if (m_observer)
            m_observer->beginReset();
        m_rows = std::move(rows);
        if (m_observer)
            m_observer->endReset();
    }
    // Inserts before `at` (0..size); false when `at` is outside.
    bool insertRows(int at, std::vector<Row> rows)
    {
        if (at < 0 || at > size())
            return false;
        if (rows.empty())
            return true;
        if (m_observer)
            m_observer->beginInsert(at, static_cast<int>(rows.size()));
        m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        if (m_observer)
            m_observer->endInsert();
        return true;
    }
    bool insertRow(int at, Row r)
    {
        std::vector<Row> one;
        one.push_back(std::move(r));
        return insertRows(at, std::move(one));
    }
    void removeRow(int r)
    {
        if (!valid(r))
            return;
        if (m_observer)
            m_observer->beginRemove(r, 1);
        m_rows.erase(m_rows.begin() + r);
        if (m_observer)
            m_observer->endRemove();
    }
    Row& mutableRow(int r) { return m_rows.at(static_cast<std::size_t>(r)); }
    void rowChanged(int r)
    {
        if (m_observer && valid(r))
            m_observer->rowsChanged(r, r);
    }

private:
    std::vector<Row> m_rows;
    RowsObserver* m_observer = nullptr;
    HeadlessCursor m_headless;
    ListCursor* m_cursor = &m_headless;
};

} // namespace dcs::simulator
