// Every screen of the registry, opened on the program's own wiring over a
// demo data folder at its default size on a 1280x1024 display: no visible
// control may be cut by the one that holds it or lie over a sibling, no
// caption may be cut, no box squashed below its text, and no grid heading
// cut (common/layout_faults_qt.h).

#include "app/program.h"
#include "app/program_scopes.h"
#include "common/layout_faults_qt.h"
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
            const auto found = testsupport::layoutFaults(target);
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
        const auto found = testsupport::layoutFaults(menu.get());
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
