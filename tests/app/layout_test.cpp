// Every screen of the registry, opened on the program's own wiring over a
// demo data folder at its default size on a 1280x1024 display: no visible
// control may be cut by the one that holds it, no caption may be cut, no
// box squashed below its text, and no grid heading cut.

#include "app/program.h"
#include "app/program_scopes.h"
#include "common/modal_qt.h"
#include "common/temp_folder.h"
#include "platform/ui/printing.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string nameOf(const QWidget* w)
{
    std::string name = w->objectName().toStdString();
    if (name.empty())
        name = w->metaObject()->className();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        name += " \"" + label->text().toStdString() + "\"";
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text().toStdString() + "\"";
    return name;
}

// Parts of a scroll area (its viewport, bars, headers, cell editors) are
// laid out by the area itself; menus by the menu bar.
bool laidOutByItsOwner(const QWidget* w, const QWidget* screen)
{
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QMenuBar*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return qobject_cast<const QMenuBar*>(w) != nullptr;
}

void checkHeadings(const QTableView* grid, std::vector<std::string>& faults)
{
    const QHeaderView* header = grid->horizontalHeader();
    if (!header->isVisibleTo(grid->window()) || !grid->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (header->sectionSize(c) < needed)
            faults.push_back(nameOf(grid) + ": heading \"" + text.toStdString() + "\" cut (" +
                             std::to_string(header->sectionSize(c)) + " < " + std::to_string(needed) + ")");
    }
}

std::vector<std::string> layoutFaults(QWidget* screen)
{
    std::vector<std::string> faults;
    const std::string where = screen->objectName().toStdString() + ": ";
    const auto fault = [&](const QWidget* w, const std::string& what) { faults.push_back(where + nameOf(w) + " " + what); };
    if (const QScreen* display = screen->screen(); display && !display->availableGeometry().contains(screen->frameGeometry()))
        faults.push_back(where + "larger than the display");
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(screen) || laidOutByItsOwner(w, screen))
            continue;
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            fault(w, "is cut by " + nameOf(parent));
        const QSize least = w->minimumSizeHint();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                if (label->height() < label->heightForWidth(label->width()))
                    fault(w, "text does not fit its height");
            } else if (label->width() < least.width() || label->height() < least.height()) {
                fault(w, "text does not fit");
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->text().isEmpty() && (button->width() < least.width() || button->height() < least.height()))
                fault(w, "caption does not fit");
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            if (w->height() < least.height())
                fault(w, "is squashed below its text");
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            if (area->height() < 2 * area->fontMetrics().lineSpacing())
                fault(w, "is squashed below two lines");
        }
        if (auto* grid = qobject_cast<QTableView*>(w))
            checkHeadings(grid, faults);
    }
    return faults;
}

// Looks at each screen as it is first shown, then closes it.
class LayoutInspector {
public:
    void onModal(QWidget* screen)
    {
        if (screen->property("layoutSeen").toBool())
            return;
        screen->setProperty("layoutSeen", true);
        QPointer<QWidget> target(screen);
        QTimer::singleShot(0, screen, [this, target] {
            if (!target)
                return;
            ++seen;
            const auto found = layoutFaults(target);
            faults.insert(faults.end(), found.begin(), found.end());
            target->close();
            if (target && target->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(target.data()))
                    dialog->done(QDialog::Rejected);
                if (target && target->isVisible())
                    target->hide();
            }
        });
    }

    std::vector<std::string> faults;
    int seen = 0;
};

TEST(ProgramLayoutTest, EveryScreenShowsEachControlAndHeadingWholeAtItsDefaultSize)
{
    auto& program = static_cast<app::Program&>(*qApp);
    testsupport::TempFolder workstation;
    testsupport::TempFolder pdfs;
    apptest::PrintingToPdf printing(pdfs.path());
    apptest::InFolder inWorkstation(workstation.path());

    LayoutInspector inspector;
    testsupport::BoxAnswerer boxes([&](QWidget* modal) { inspector.onModal(modal); });
    const auto menu = program.start(workstation.path(), true);
    ASSERT_TRUE(menu) << ::testing::PrintToString(boxes.answered());
    menu->show();
    QApplication::processEvents();
    {
        const auto found = layoutFaults(menu.get());
        inspector.faults.insert(inspector.faults.end(), found.begin(), found.end());
    }

    auto& registry = shell::ui::ScreenRegistry::instance();
    for (const std::string& name : registry.names()) {
        try {
            registry.open(name, menu.get());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "opening " << name << " threw: " << e.what();
        }
        QApplication::processEvents();
    }
    EXPECT_GE(inspector.seen, static_cast<int>(registry.names().size()) / 2) << "screens looked at";
    EXPECT_TRUE(inspector.faults.empty()) << ::testing::PrintToString(inspector.faults);
    menu->close();
}

}  // namespace
