/*
 * Shared building blocks of the customer and vendor master screens: the window setup, the menu bar
 * wired to the screen's commands, bound text boxes, and the search and delete steps. The search
 * and delete steps work through the master's Binder and leave the screen moved or re-read.
 */
#include "parties/ui/party_form.h"

#include "platform/error_message.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace parties::ui {

using shell::ui::namedAction;

// Converts with QString::toStdString, which yields UTF-8.
std::string s(const QString& text) { return text.toStdString(); }

void makeMasterWindow(QDialog& screen, const char* name, const QString& caption)
{
    screen.setObjectName(name);
    screen.setWindowTitle(caption);
    // Only the title hint is kept, so the window gets no system menu and no close button.
    screen.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    screen.setSizeGripEnabled(false);
    screen.setWindowState(Qt::WindowMaximized);
}

// The screen must already have a layout, because the bar becomes that layout's menu bar.
MasterMenus addMasterMenus(QDialog& screen, const MasterMenuTexts& texts, const MasterCommands& commands)
{
    auto* bar = new QMenuBar(&screen);
    bar->setObjectName("MenuBar");
    screen.layout()->setMenuBar(bar);
    MasterMenus m;
    QMenu* file = bar->addMenu("&File");
    m.mnuFileExit = namedAction(file, "mnuFileExit", "&Main Menu");
    QMenu* edit = bar->addMenu("&Edit");
    m.mnuEditFind = namedAction(edit, "mnuEditFind", "&Find by Name", "F12");
    m.mnuFindNumber = namedAction(edit, "mnuFindNumber", "Find by &Number", "F11");
    m.mnuEditAdd = namedAction(edit, "mnuEditAdd", "&Add New " + texts.noun, "F2");
    m.mnuEditDelete = namedAction(edit, "mnuEditDelete", "&Delete This " + texts.noun);
    QMenu* reports = bar->addMenu("&Reports");
    m.listing = namedAction(reports, texts.listingName, texts.listingCaption);
    m.mnuItmTrack = namedAction(reports, "mnuItmTrack", "Item &Tracking Report");
    if (texts.helpMenu)
        bar->addMenu("&Help")->setObjectName("mnuHelp");

    // Each action is paired with a pointer into `commands`; connect copies each function, so
    // `commands` need only outlive this call.
    const std::pair<QAction*, const std::function<void()>*> wiring[] = {
        {m.mnuFileExit, &commands.exit},     {m.mnuEditFind, &commands.findByName},
        {m.mnuFindNumber, &commands.findByNumber}, {m.mnuEditAdd, &commands.add},
        {m.mnuEditDelete, &commands.remove}, {m.listing, &commands.listing},
        {m.mnuItmTrack, &commands.itemTracking},
    };
    for (const auto& [action, command] : wiring)
        if (*command)
            QObject::connect(action, &QAction::triggered, &screen, *command);
    return m;
}

bool findOnMaster(platform::ui::Binder& data, const platform::Criteria& criteria)
{
    // A false findFirst ends the search at once with no retry. Only a miss reported by noMatch
    // leads to refresh(true) and one more search, which gives true only when that second search
    // matches.
    if (!data.findFirst(criteria))
        return false;
    if (!data.noMatch())
        return true;
    return data.refresh(true) && data.findFirst(criteria) && !data.noMatch();
}

void deleteShownRow(platform::ui::Binder& data, Party party, const std::function<bool(std::int32_t)>& runDelete)
{
    // With no current row there is nothing to delete.
    if (!data.hasCurrent())
        return;
    // The number is read from the key field before runDelete. If runDelete declines or throws, the
    // pending edit and the record are left untouched.
    const std::int32_t number = data.field(partyTable(party).keyField).toInt32();
    try {
        if (!runDelete(number))
            return;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    // The pending edit is dropped before the re-read, so it is not stored into the deleted row.
    data.cancelPending();
    data.refresh();
}

void openItemTracking(QWidget* parent, int reportVersion)
{
    // Opened through the registry by name, with cboReport preset to the version.
    shell::ui::ScreenRegistry::instance().open(
        shell::ui::ScreenRequest{"ItemTracking", {{"cboReport", platform::Value(reportVersion)}}}, parent);
}

QLineEdit* boundBox(QWidget* parent, platform::ui::Binder& data, const char* name, const std::string& field,
                    int maxLength)
{
    QLineEdit* box = shell::ui::namedLineEdit(parent, name, maxLength);
    data.bind(box, field);
    return box;
}

}  // namespace parties::ui
