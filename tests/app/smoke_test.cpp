// Every screen of the registry, opened on the program's own wiring over a
// demo data folder: each print command and then a close command is pressed,
// and no exception may leave a screen.

#include "app/program.h"
#include "app/program_scopes.h"
#include "common/modal_qt.h"
#include "common/temp_folder.h"
#include "platform/files.h"
#include "platform/ui/printing.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

QString caption(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

bool usable(QAction* action)
{
    return action->isEnabled() && !action->isSeparator() && !action->menu();
}

bool usable(QPushButton* button)
{
    return button->isEnabled() && button->isVisibleTo(button->window());
}

// "Print Summary", "&Print", and the entries of a Reports menu.
std::vector<QObject*> printCommands(QWidget* screen)
{
    static const QRegularExpression print(QStringLiteral("\\bprint\\b|\\breports?\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    std::vector<QObject*> found;
    std::set<QObject*> seen;
    const auto add = [&](QObject* command) {
        if (seen.insert(command).second)
            found.push_back(command);
    };
    for (QPushButton* button : screen->findChildren<QPushButton*>())
        if (usable(button) && caption(button->text()).contains(print))
            add(button);
    for (QMenu* menu : screen->findChildren<QMenu*>()) {
        const bool reports = caption(menu->title()).contains(print);
        for (QAction* action : menu->actions())
            if (usable(action) && (reports || caption(action->text()).contains(print)))
                add(action);
    }
    return found;
}

// The commands that leave a screen, the likeliest first: "E&xit" and
// "&Main Menu" before "Cancel", "&OK" last (it may also store).
std::vector<QObject*> closeCommands(QWidget* screen)
{
    static const QStringList order{"Exit", "Main Menu", "Close", "Cancel", "No", "Done", "OK"};
    std::vector<QObject*> found;
    for (const QString& wanted : order) {
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            if (usable(button) && caption(button->text()).compare(wanted, Qt::CaseInsensitive) == 0)
                found.push_back(button);
        for (QAction* action : screen->findChildren<QAction*>())
            if (usable(action) && caption(action->text()).compare(wanted, Qt::CaseInsensitive) == 0)
                found.push_back(action);
    }
    return found;
}

void press(QObject* command)
{
    if (auto* button = qobject_cast<QPushButton*>(command))
        button->click();
    else if (auto* action = qobject_cast<QAction*>(command))
        action->trigger();
}

bool closed(const QPointer<QWidget>& screen)
{
    return !screen || !screen->isVisible();
}

// Presses the print commands of each screen that becomes the active modal
// widget, then its close commands until it has closed; a screen that no
// command closes is noted and closed.
class ScreenDriver {
public:
    void onModal(QWidget* screen)
    {
        // Marked on the widget itself: a later screen may get the address of
        // one gone.
        if (screen->property("smokeDriven").toBool())
            return;
        screen->setProperty("smokeDriven", true);
        // Pressed from a fresh call, so that the boxes and screens these
        // commands open are answered by the next passes of the poll.
        QPointer<QWidget> target(screen);
        QTimer::singleShot(0, screen, [this, target] { drive(target); });
    }

    std::vector<std::string> printed;
    std::vector<std::string> escaped;
    std::vector<std::string> notClosed;

private:
    void drive(QPointer<QWidget> screen)
    {
        const std::string name = screen->objectName().toStdString();
        // A command is pressed here directly, not through the event loop, so
        // what it lets out reaches this call: noted, and the run goes on.
        const auto attempt = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception& e) {
                escaped.push_back(name + ": " + e.what());
            }
        };
        for (QObject* command : printCommands(screen)) {
            QPointer<QObject> alive(command);
            printed.push_back(name + ": " + caption(command->property("text").toString()).toStdString());
            attempt([&] { press(command); });
            if (closed(screen))
                return;
            if (!alive)
                break;
        }
        for (QObject* command : closeCommands(screen)) {
            attempt([&] { press(command); });
            if (closed(screen))
                return;
        }
        // A screen with no close command (a lookup list): Esc, then the
        // window's close box, as a user would.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier);
            attempt([&] { QApplication::sendEvent(screen->focusWidget() ? screen->focusWidget() : screen.data(), &key); });
            if (closed(screen))
                return;
        }
        attempt([&] { screen->close(); });
        if (closed(screen))
            return;
        notClosed.push_back(name);
        if (auto* dialog = qobject_cast<QDialog*>(screen.data()))
            dialog->reject();
        else
            screen->hide();
    }
};

using apptest::InFolder;
using apptest::PrintingToPdf;

TEST(ProgramSmokeTest, EveryScreenPrintsAndClosesWithNoErrorLeavingIt)
{
    auto& program = static_cast<app::Program&>(*qApp);
    testsupport::TempFolder workstation;
    testsupport::TempFolder pdfs;
    PrintingToPdf printing(pdfs.path());

    // The program runs in its workstation folder (main takes the current
    // folder for it, and the workstation screen reads it again).
    InFolder inWorkstation(workstation.path());

    ScreenDriver driver;
    testsupport::BoxAnswerer boxes([&](QWidget* modal) { driver.onModal(modal); });
    const auto menu = program.start(workstation.path(), true);
    ASSERT_TRUE(menu) << ::testing::PrintToString(boxes.answered());
    ASSERT_TRUE(menu->workEnabled()) << ::testing::PrintToString(boxes.answered());
    menu->show();

    auto& registry = shell::ui::ScreenRegistry::instance();
    const auto names = registry.names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const int before = program.unexpectedErrors();
        const std::size_t boxesBefore = boxes.answered().size();
        try {
            registry.open(name, menu.get());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening " << name << " threw: " << e.what();
        }
        QApplication::processEvents();
        std::vector<std::string> shown(boxes.answered().begin() + static_cast<std::ptrdiff_t>(boxesBefore),
                                       boxes.answered().end());
        EXPECT_EQ(program.unexpectedErrors(), before)
            << "an error left the screen " << name << "; boxes: " << ::testing::PrintToString(shown);
    }
    EXPECT_TRUE(driver.escaped.empty()) << ::testing::PrintToString(driver.escaped);
    EXPECT_TRUE(driver.notClosed.empty()) << ::testing::PrintToString(driver.notClosed);

    // The run summary's "Print Summary" went to a PDF file.
    EXPECT_TRUE(platform::fileExists(pdfs / "MSA File Creation.pdf"))
        << ::testing::PrintToString(driver.printed) << ::testing::PrintToString(pdfs.names());
    menu->close();
}

}  // namespace
