/*
 * Builds a fixed-size menu dialog. Its buttons open other screens by name through ScreenRegistry,
 * with this dialog as their parent. Both the return button and File > Exit simply accept the
 * dialog.
 */
#include "items/ui/inv_main.h"

#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

InvMain::InvMain(QWidget* parent) : QDialog(parent)
{
    setObjectName("InvMain");
    setWindowTitle("Inventory Main Menu");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuExit = file->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    mnuExit->setShortcut(QKeySequence("Ctrl+X"));

    // A null screen leaves the button unconnected, so the caller wires it. autoDefault is off so
    // that Enter always goes to the single default button, cmdExit.
    const auto button = [this](const char* name, const char* caption, const char* screen) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        if (screen)
            connect(b, &QPushButton::clicked, this,
                    [this, screen] { shell::ui::ScreenRegistry::instance().open(screen, this); });
        return b;
    };
    cmdI_QAdjust = button("cmdI_QAdjust", "Quick Inventory Adjustment", "I_QAdjOpt");
    cmdWandInv = button("cmdWandInv", "&Wand Inventory Import", "WandInv");
    cmdExit = button("cmdExit", "&Return to Main Menu", nullptr);
    cmdExit->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(cmdI_QAdjust);
    layout->addWidget(cmdWandInv);
    layout->addWidget(cmdExit);
    // The size is fixed at the layout's natural size only after all three buttons and the menu bar
    // are in place.
    setFixedSize(sizeHint());

    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);
}

}  // namespace items::ui
