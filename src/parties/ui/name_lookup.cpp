#include "parties/ui/name_lookup.h"

#include "parties/party_lookups.h"
#include "parties/ui/party_form.h"
#include "platform/database.h"
#include "platform/ui/binder.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace parties::ui {

using platform::Value;

namespace {

bool closesLookup(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

NameLookup::NameLookup(Party party, const char* name, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    DBList1 = new QListWidget(this);
    DBList1->setObjectName("DBList1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBList1);
    resize(320, 360);

    // The list is read once, when the lookup opens; its connection is not
    // kept.
    const PartyTable& t = partyTable(party);
    platform::Database db(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly);
    list_ = std::make_unique<platform::ui::DataList>(DBList1);
    list_->fill(db, nameListQuery(party), {}, t.nameField, t.keyField);

    DBList1->installEventFilter(this);
    connect(DBList1, &QListWidget::itemClicked, this, [this] { sync(); });
    connect(DBList1, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

NameLookup::~NameLookup() = default;

Value NameLookup::boundText() const
{
    return list_->boundText();
}

void NameLookup::sync()
{
    const Value key = list_->boundText();
    if (key.isEmpty() || key.isNull())
        return;
    syncFromList(key);
}

void NameLookup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const auto key = keyToHighlight())
        list_->setBoundText(*key);
    DBList1->setFocus();
}

// Enter and Esc act when they are released, as the window sees every key
// before the list does.
void NameLookup::keyPressEvent(QKeyEvent* event)
{
    if (closesLookup(event->key())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NameLookup::keyReleaseEvent(QKeyEvent* event)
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

bool NameLookup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBList1 && event->type() == QEvent::KeyRelease)
        sync();
    return QDialog::eventFilter(watched, event);
}

// ---- C_Lookup ------------------------------------------------------------------------

C_Lookup::C_Lookup(platform::ui::Binder& custData, QString currentNumber, QWidget* parent)
    : NameLookup(Party::Customer, "C_Lookup", "Customer Name Lookup", parent),
      custData_(custData),
      currentNumber_(std::move(currentNumber))
{
}

void C_Lookup::syncFromList(const Value& key)
{
    findOnMaster(custData_, numberCriteria(Party::Customer, key.toInt32()));
}

std::optional<Value> C_Lookup::keyToHighlight() const
{
    return Value(s(currentNumber_));
}

// ---- V_Lookup ------------------------------------------------------------------------

V_Lookup::V_Lookup(QWidget* parent, platform::ui::Binder* vendData, QString currentNumber)
    : NameLookup(Party::Vendor, "V_Lookup", "Vendor Name Lookup", parent),
      vendData_(vendData),
      currentNumber_(std::move(currentNumber))
{
}

void V_Lookup::syncFromList(const Value& key)
{
    if (whereFrom == kFromItemMaster)
        vendnum = key.toInt32();
    else if (vendData_)
        findOnMaster(*vendData_, numberCriteria(Party::Vendor, key.toInt32()));
}

void V_Lookup::escapeReleased()
{
    if (whereFrom == kFromItemMaster)
        vendnum = 0;
}

std::optional<Value> V_Lookup::keyToHighlight() const
{
    if (whereFrom == kFromItemMaster || !vendData_)
        return std::nullopt;
    return Value(s(currentNumber_));
}

}  // namespace parties::ui
