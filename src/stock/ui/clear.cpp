/*
 * Builds a maximised dialog with a File menu, a framed column of three buttons and a backup
 * reminder, and sends each button either to the screen registry by form name or to closing the
 * dialog. "&Daily Update" opens "UpdateChoose", "&Quarterly Update" opens "qtclear", and "&Main
 * Menu" (the button or the menu item) accepts the dialog. Escape is turned into a quarterly click
 * instead of the dialog's usual reject.
 */
#include "stock/ui/clear.h"

#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace stock::ui {

namespace {
// Passes the form name and parent to the registry singleton. What opens, and whether this returns
// before that screen closes, is up to the registry.
void openScreen(QWidget* parent, const char* form) { shell::ui::ScreenRegistry::instance().open(form, parent); }
}  // namespace

Clear::Clear(QWidget* parent) : QDialog(parent)
{
    setObjectName("Clear");
    setWindowTitle("Update Programs");
    // Maximised, not movable, without a control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    auto* menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuFileMenu = mnuFile->addAction("&Main Menu");
    mnuFileMenu->setObjectName("mnuFileMenu");

    Frame1 = new QGroupBox("Update and Clearing Programs", this);
    Frame1->setObjectName("Frame1");
    Command2 = shell::ui::namedButton(Frame1, "Command2", "&Daily Update");
    Command6 = shell::ui::namedButton(Frame1, "Command6", "&Quarterly Update");
    // As the default button it also takes Enter, so Enter and Escape both start the quarterly
    // update.
    Command6->setDefault(true);
    Command1 = shell::ui::namedButton(Frame1, "Command1", "&Main Menu");
    auto* buttons = new QVBoxLayout(Frame1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command6);
    buttons->addWidget(Command1);

    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Label1 = shell::ui::namedLabel(
        this, "Label1", "Don't Forget ... It is always wise to do a backup before running any of these programs.");
    Label1->setWordWrap(true);
    auto* reminder = new QHBoxLayout;
    reminder->addWidget(picture);
    reminder->addWidget(Label1, 1);

    auto* layout = new QVBoxLayout(this);
    // A menu bar set on the layout sits above every row and outside the two stretches that centre
    // the frame and reminder vertically.
    layout->setMenuBar(menuBar);
    layout->addStretch();
    layout->addWidget(Frame1, 0, Qt::AlignHCenter);
    layout->addLayout(reminder);
    layout->addStretch();

    connect(Command2, &QPushButton::clicked, this, &Clear::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &Clear::Command6_Click);
    connect(Command1, &QPushButton::clicked, this, &Clear::Command1_Click);
    // The menu item shares the button's slot, so both end in accept().
    connect(mnuFileMenu, &QAction::triggered, this, &Clear::Command1_Click);
}

void Clear::Command2_Click() { openScreen(this, "UpdateChoose"); }
void Clear::Command6_Click() { openScreen(this, "qtclear"); }
void Clear::Command1_Click() { accept(); }
void Clear::Command3_Click() { openScreen(this, "wkclear"); }
void Clear::Command4_Click() { openScreen(this, "moclear"); }
void Clear::Command5_Click() { openScreen(this, "yrclear"); }

void Clear::keyPressEvent(QKeyEvent* event)
{
    // Escape is accepted here so QDialog's own handler, which would reject and close the dialog,
    // never sees it. click() emits clicked and so runs Command6_Click.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Command6->click();
        return;
    }
    // Every other key gets the dialog's normal handling, including Enter on the default button.
    QDialog::keyPressEvent(event);
}

}  // namespace stock::ui
