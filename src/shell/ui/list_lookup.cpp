#include "shell/ui/list_lookup.h"

#include "platform/database.h"
#include "platform/ui/data_list.h"
#include "shell/globals.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace shell::ui {

using platform::Value;

namespace {

bool closesLookup(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

ListLookup::ListLookup(const char* name, const QString& caption, const std::string& sql, const std::string& listField,
                       const std::string& keyField, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(DBList1);
    resize(320, 360);

    // The list is read once, when the lookup opens; its connection is not
    // kept.
    platform::Database db(globals().mainDbPath, platform::Database::Mode::ReadOnly);
    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    list_->fill(db, sql, {}, listField, keyField);

    DBList1->installEventFilter(this);
    connect(DBList1, &QListWidget::itemClicked, this, [this] { sync(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

ListLookup::~ListLookup() = default;

Value ListLookup::boundText() const
{
    return list_->boundText();
}

void ListLookup::sync()
{
    const Value key = list_->boundText();
    if (key.isEmpty() || key.isNull())
        return;
    syncFromList(key);
}

void ListLookup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const auto key = keyToHighlight())
        list_->setBoundText(*key);
    DBList1->setFocus();
}

// Enter and Esc act when they are released, as the window sees every key
// before the list does.
void ListLookup::keyPressEvent(QKeyEvent* event)
{
    if (closesLookup(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ListLookup::keyReleaseEvent(QKeyEvent* event)
{
    if (!closesLookup(event->key()) || event->isAutoRepeat()) {
        QDialog::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Escape)
        escapeReleased();
    accept();
}

bool ListLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBList1 && event->type() == QEvent::KeyRelease)
        sync();
    return QDialog::eventFilter(watched, event);
}

}  // namespace shell::ui
