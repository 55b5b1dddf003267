/*
 * ListRowsModel shows one field of each row of a ListRows as a one-column list, and PickList is a
 * single-selection, read-only list view over its own such model. The view gets a fixed row size,
 * measured once from a sample line, so laying out never reads rows. Typing becomes a seek in the
 * ListRows instead of a scan through the rows before the match.
 */
#include "platform/ui/pick_list.h"

#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace platform::ui {

ListRowsModel::ListRowsModel(QObject* parent) : QAbstractListModel(parent) {}

ListRowsModel::~ListRowsModel() = default;

void ListRowsModel::setRows(std::unique_ptr<ListRows> rows, std::string field)
{
    // The reset brackets the swap so the view drops its indexes into the old rows before they are
    // freed.
    beginResetModel();
    rows_ = std::move(rows);
    field_ = std::move(field);
    endResetModel();
}

const Row* ListRowsModel::at(int position) const
{
    return rows_ && position >= 0 ? rows_->at(static_cast<std::size_t>(position)) : nullptr;
}

int ListRowsModel::rowCount(const QModelIndex& parent) const
{
    return rows_ && !parent.isValid() ? static_cast<int>(rows_->count()) : 0;
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const
{
    // Answered for any index before a row is fetched, so sizing never touches the rows.
    if (role == Qt::SizeHintRole && rowSize_.isValid())
        return rowSize_;
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const Row* row = at(index.row());
    // A row that at does not give shows as empty text.
    if (!row)
        return QString();
    const Value* v = row->find(field_);
    return v ? q(v->textOr()) : QString();
}

PickList::PickList(QWidget* parent) : QListView(parent)
{
    // One height for every row, known without reading a row: the view then
    // asks only for the rows it shows.
    setUniformItemSizes(true);
    QStyleOptionViewItem line;
    initViewItemOption(&line);
    // Sample text with a capital and a descender, so the measured height fits a line of any text.
    line.text = "Xg";
    line.features |= QStyleOptionViewItem::HasDisplay;
    model_.setRowSize(style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(&model_);
}

int PickList::currentRow() const
{
    const QModelIndex at = currentIndex();
    // A current index that is not selected counts as no highlight, matching what setCurrentRow(-1)
    // leaves.
    return at.isValid() && selectionModel()->isSelected(at) ? at.row() : -1;
}

void PickList::setCurrentRow(int row, bool atTop)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex at = model_.index(row);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at, atTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

void PickList::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || !model_.rows())
        return;
    // Letters typed within the platform's keyboard interval extend the search; "b" then "r"
    // quickly gives "br", while a pause and then "c" starts over with "c".
    const bool goingOn = typedAt_.isValid() && typedAt_.elapsed() < QApplication::keyboardInputInterval();
    typed_ = goingOn ? typed_ + search : search;
    typedAt_.start();
    // firstAtOrAfter seeks the first row at or after the typed text; the highlight moves only when
    // that row's text begins with it, case ignored, so a miss leaves the highlight where it was.
    const auto at = model_.rows()->firstAtOrAfter(Value(typed_.toStdString()));
    if (!at)
        return;
    const int row = static_cast<int>(*at);
    if (text(row).startsWith(typed_, Qt::CaseInsensitive))
        setCurrentRow(row);
}

QString PickList::text(int row) const
{
    return model_.data(model_.index(row)).toString();
}

}  // namespace platform::ui
