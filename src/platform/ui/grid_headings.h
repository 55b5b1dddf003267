#pragma once
// Headings drawn as labels above a grid whose own column headers are off:
// each label stands over its column, at the column's left edge and as wide
// as the column, however the window, the columns or the horizontal scroll
// move. The columns are kept at least as wide as their headings, and one
// column (a description) can take the width the others leave.

#include <QWidget>

#include <vector>

class QLabel;
class QTableView;

namespace platform::ui {

class GridHeadings : public QWidget {
    Q_OBJECT
public:
    // Label i heads column i of `grid`. The labels become children of this
    // strip, which is placed in the screen's layout in their stead.
    // `stretchColumn` (-1: none) takes the room the other columns leave.
    GridHeadings(QTableView* grid, std::vector<QLabel*> labels, int stretchColumn, QWidget* parent);

    // Sizes the columns to their headings and the rows shown, then places
    // the labels; called whenever the grid's rows or columns change.
    void fitColumns();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();
    void watchModel();

    QTableView* grid_;
    QWidget* viewport_ = nullptr;  // the grid's, compared without asking a grid that may be going
    std::vector<QLabel*> labels_;
    int stretchColumn_;
    QObject* watchedModel_ = nullptr;
};

}  // namespace platform::ui
