/*
 * Implements the range picker. The constructor reads the picker's query into DBList1 through a
 * DataList and highlights the first key. finish() copies the highlighted key into both range boxes
 * and closes the dialog with Accepted. A double-click, Enter in the list (caught by the event
 * filter) and reject() all lead to finish(), while Esc is swallowed.
 */
#include "parties/ui/range_picker.h"

#include "platform/db.h"
#include "platform/ui/data_list.h"
#include "shell/globals.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace parties::ui {

RangePicker::RangePicker(const parties::RangePicker& picker, QLineEdit* fromBox, QLineEdit* toBox, QWidget* parent)
    : QDialog(parent), from_(fromBox), to_(toBox)
{
    setObjectName(picker.form);
    setWindowTitle(picker.caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    layout->addWidget(DBList1);
    list_ = std::make_unique<platform::ui::DataList>(DBList1);

    // Read-only and local: it serves only the fill and is closed when the constructor ends.
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    list_->fill(db, picker.query, {}, picker.shown, picker.key);
    if (list_->count() > 0)
        list_->setBoundText(list_->keyAt(0));
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { finish(); });
    DBList1->installEventFilter(this);
}

RangePicker::~RangePicker() = default;

void RangePicker::finish()
{
    // finished_ makes the pick happen once; a later reject() or double-click finds it set and
    // returns.
    if (finished_)
        return;
    finished_ = true;
    const platform::Value key = list_->boundText();
    // An empty or null key (an empty table) writes nothing; otherwise both boxes get the same key,
    // a range of one value.
    if (!key.isEmpty() && !key.isNull()) {
        from_->setText(QString::fromStdString(key.textOr()));
        to_->setText(QString::fromStdString(key.textOr()));
    }
    // done(Accepted) is called directly, so every exit, the close box included, returns Accepted.
    QDialog::done(QDialog::Accepted);
}

void RangePicker::keyPressEvent(QKeyEvent* event)
{
    // No cancel: Esc leaves the picker open.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RangePicker::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter pressed in the list are consumed here and end the pick; all other events go
    // on to QDialog.
    if (watched == DBList1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace parties::ui
