#pragma once
// InvMain: the stock menu, opening the quick stock adjustment options and
// the wand inventory import. No menu or control opens it.

#include <QDialog>

class QAction;
class QPushButton;

namespace items::ui {

class InvMain : public QDialog {
    Q_OBJECT
public:
    explicit InvMain(QWidget* parent = nullptr);

    QPushButton* cmdI_QAdjust = nullptr;
    QPushButton* cmdWandInv = nullptr;
    QPushButton* cmdExit = nullptr;
    QAction* mnuExit = nullptr;
};

}  // namespace items::ui
