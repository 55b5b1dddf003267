/*
 * A pick-list dialog over a read-only query: the list shows listField, and the key field of the
 * current row is what the dialog reports. On show it highlights the row for keyToHighlight. A
 * click or a key release in the list passes the row's key to syncFromList. A double click or a
 * released Enter or Esc accepts, and Esc first calls escapeReleased.
 */
#include "shell/ui/list_lookup.h"

#include "shell/globals.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace shell::ui {

using platform::Value;

namespace {

bool closesLookup(int key)
{
    // Both Return and the keypad Enter count, besides Esc.
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ListLookup::ListLookup(const char* name, const QString& caption, platform::ListQuery list,
                       const std::string& listField, const std::string& keyField, QWidget* parent)
    : QDialog(parent), keyField_(keyField)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    DBList1 = new platform::ui::PickList(this);
    DBList1->setObjectName("DBList1");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(DBList1);
    resize(320, 360);

    // A read-only connection holds no lock between reads.
    db_ = std::make_unique<platform::Database>(globals().mainDbPath, platform::Database::Mode::ReadOnly);
    auto rows = std::make_unique<platform::SeekList>(*db_, std::move(list));
    // rows_ keeps a plain pointer for seeking, while ownership of the rows passes to the list.
    rows_ = rows.get();
    DBList1->rows().setRows(std::move(rows), listField);

    DBList1->installEventFilter(this);
    connect(DBList1, &QListView::clicked, this, [this] { sync(); });
    connect(DBList1, &QListView::doubleClicked, this, [this] { accept(); });
}

ListLookup::~ListLookup() = default;

Value ListLookup::boundText() const
{
    // No current row gives an empty Value.
    const platform::Row* row = DBList1->rows().at(DBList1->currentRow());
    return row ? (*row)[keyField_] : Value();
}

void ListLookup::highlight(const Value& key)
{
    // Finds the row whose key equals the value; no match clears the selection with row -1.
    const auto at = rows_->positionOf(keyField_ + " = ?", {key});
    DBList1->setCurrentRow(at ? static_cast<int>(*at) : -1);
}

void ListLookup::sync()
{
    const Value key = boundText();
    // Empty or null keys, such as when no row is chosen, never reach syncFromList.
    if (key.isEmpty() || key.isNull())
        return;
    syncFromList(key);
}

void ListLookup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The highlight is applied after the base show, then the list takes focus so keys go to it.
    if (const auto key = keyToHighlight())
        highlight(*key);
    DBList1->setFocus();
}

// Enter and Esc act when they are released, as the window sees every key
// before the list does.
void ListLookup::keyPressEvent(QKeyEvent* event)
{
    // The presses are swallowed so the dialog's default Enter and Esc handling does not act; the
    // release does the work.
    if (closesLookup(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListLookup::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeated releases from a held key are passed on, so the dialog acts on the real release
    // only.
    if (!closesLookup(event->key()) || event->isAutoRepeat()) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Escape)
        escapeReleased();
    // Esc also accepts, after escapeReleased.
    accept();
}

bool ListLookup::eventFilter(QObject* watched, QEvent* event)
{
    // Every key release in the list, such as an arrow key, syncs the current row; the event is not
    // consumed.
    if (watched == DBList1 && event->type() == QEvent::KeyRelease)
        sync();
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell::ui
