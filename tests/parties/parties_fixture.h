#pragma once
// A data folder with a fresh main database for the customer and vendor
// screens, the globals pointing at it, and the helpers that act on screens
// as a user would: keys, and answering a dialog opened modally.

#include "common/main_data.h"
#include "common/temp_folder.h"
#include "parties/party_records.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "shell/globals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace partytests {

using platform::Value;

class PartiesData : public testsupport::MainData {
public:
    PartiesData() { shell::globals().importType.reset(); }

    void customer(int number, platform::FieldValues fields = {})
    {
        parties::addCustomer(*db, number);
        if (!fields.empty())
            platform::updateRows(*db, "Customer", fields, platform::Criteria("C_Number", platform::CompareOp::Eq, number));
    }
    void vendor(int number, const char* name)
    {
        platform::insertRow(*db, "Vendor", {{"Primary_Vendor", number}, {"V_Description", name}});
    }
    Value customerField(int number, const char* field)
    {
        return db->scalar(std::string("SELECT ") + field + " FROM Customer WHERE C_Number = ?", {number});
    }
    Value vendorField(int number, const char* field)
    {
        return db->scalar(std::string("SELECT ") + field + " FROM Vendor WHERE Primary_Vendor = ?", {number});
    }
    std::int64_t count(const char* table, const char* where = "1 = 1")
    {
        return db->scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + where).toInt64();
    }

    platform::ScriptedMessages boxes;
};

inline void sendKey(QWidget* to, QEvent::Type type, int key, const QString& text = {})
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &event);
}

// Press and release, as a key stroke reaches the widget.
inline void keyClick(QWidget* to, int key, const QString& text = {})
{
    sendKey(to, QEvent::KeyPress, key, text);
    sendKey(to, QEvent::KeyRelease, key, text);
}

inline void typeText(QWidget* to, const QString& text)
{
    for (QChar ch : text)
        keyClick(to, ch.isLetter() ? ch.toUpper().unicode() : ch.unicode(), QString(ch));
}

// Once the next modal dialog is up, `act` works on it as the user would.
// The dialog must be closed by `act` (or by what it triggers).
template <class Dialog>
void whenModal(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the dialog expected is not open";
            if (modal)
                modal->close();  // never leave the test waiting on another dialog
            return;
        }
        act(*dialog);
    });
}

}  // namespace partytests
