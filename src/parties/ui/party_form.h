#pragma once
// What the customer and vendor screens are built from: the maximised master
// window, named menu entries and boxes bound to the master's fields.

#include "parties/party_numbers.h"
#include "platform/ui/qt_text.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QDialog;
class QLineEdit;
class QMenu;
class QWidget;

namespace platform {
class Criteria;
namespace ui {
class Binder;
}
}  // namespace platform

namespace parties::ui {

// A master screen: maximised, fixed, without control box (closed only by
// its own button or Esc where that button is the cancel button).
void makeMasterWindow(QDialog& screen, const char* name, const QString& caption);

// The menus of a master screen: "&File" with "&Main Menu"; "&Edit" with
// "&Find by Name" (F12), "Find by &Number" (F11), "&Add New <noun>" (F2)
// and "&Delete This <noun>"; "&Reports" with the listing and "Item
// &Tracking Report"; and, where asked, an empty "&Help".
struct MasterMenuTexts {
    QString noun;              // "Customer"
    const char* listingName;   // "mnuCustViewReports"
    QString listingCaption;    // "&Customer Listing"
    bool helpMenu = false;
};
struct MasterCommands {
    std::function<void()> exit, findByName, findByNumber, add, remove, listing, itemTracking;
};
struct MasterMenus {
    QAction* mnuFileExit = nullptr;
    QAction* mnuEditFind = nullptr;
    QAction* mnuFindNumber = nullptr;
    QAction* mnuEditAdd = nullptr;
    QAction* mnuEditDelete = nullptr;
    QAction* listing = nullptr;
    QAction* mnuItmTrack = nullptr;
};
// A command left empty makes its entry do nothing.
MasterMenus addMasterMenus(QDialog& screen, const MasterMenuTexts& texts, const MasterCommands& commands);

// A text box bound to a field of the master's record; maxLength 0 leaves it
// unlimited.
QLineEdit* boundBox(QWidget* parent, platform::ui::Binder& data, const char* name, const std::string& field,
                    int maxLength);

// Moves the master screen to the first row that meets the criteria. A row
// that another workstation added since the screen read its record is found
// too: a search that misses reads the record again and searches once more.
// False when nothing was found or the screen could not move (its pending
// edit could not be stored).
bool findOnMaster(platform::ui::Binder& data, const platform::Criteria& criteria);

// The delete of the master's row shown: `runDelete` asks and deletes the
// row of that number (true when it did); the screen then shows its first
// row, what was typed into the deleted row dropped. Errors are shown.
void deleteShownRow(platform::ui::Binder& data, Party party, const std::function<bool(std::int32_t)>& runDelete);

// The item movement report "ItemTracking" with its report version chosen
// (0 "Customer", 2 "Vendor Summary").
void openItemTracking(QWidget* parent, int reportVersion);

using platform::ui::q;
std::string s(const QString& text);

}  // namespace parties::ui
