#pragma once
// Driving the order entry screen in a test: the screen opened over the order
// fixture, keys pressed, and the modal dialogs it opens answered.

#include "orders/ui/frm_order_entry.h"
#include "orders/ui/order_lookup.h"

#include "common/modal_qt.h"
#include "order_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>

#include <functional>
#include <memory>
#include <string>

namespace ordertests::screen {

using orders::ui::frmOrderEntry;
using orders::ui::OrderLookup;

// Once the next modal dialog of that type is up, `act` answers it.
template <class Dialog>
void whenModal(std::function<void(Dialog&)> act)
{
    testsupport::whenModalShown([act](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the dialog expected is not open";
            modal->close();
            return;
        }
        act(*dialog);
    });
}

inline void press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(to, &up);
}

inline std::string text(const QLabel* l) { return l->text().toStdString(); }

inline int rowOf(const QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return i;
    return -1;
}

struct Screen : OrderData {
    Screen() { fourCustomers(); }
    std::unique_ptr<frmOrderEntry> open()
    {
        auto s = std::make_unique<frmOrderEntry>();
        s->show();
        return s;
    }
};

// Starts an order through New Order, letting `pick` work the customer choice.
inline void newOrder(frmOrderEntry& screen, std::function<void(OrderLookup&)> pick)
{
    whenModal<OrderLookup>(std::move(pick));
    screen.action("mnuNew")->trigger();
}

// Keys an entry into the item input and presses OK.
inline void enter(frmOrderEntry& s, QLineEdit* box, const char* typed)
{
    box->setText(typed);
    s.Command5->click();
}

}  // namespace ordertests::screen
