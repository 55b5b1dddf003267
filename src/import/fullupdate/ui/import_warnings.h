#pragma once
// importWarnings, "Import: WARNINGS": the review of a staged validation.
// Lists the staged items and customers not found in the masters, lets the
// user dismiss item warnings for good (the do-not-warn list), prints the
// edit lists, and CONTINUE enables the staged import's posting.

#include "shell/ui/form_parts.h"

#include <cstddef>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace fullupdate::ui {

class importWarnings : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    explicit importWarnings(QWidget* parent = nullptr);  // Form_Load

    void loadList();
    void loadListC();
    void Command1_Click();  // "Dismiss Selected Item Warnings"
    void Command2_Click();  // "Print"
    void Command3_Click();  // "CONTINUE"
    void mnuInclude_Click();
    void selectAll(bool ticked);

    // Set by CONTINUE under Data Import Type 18: the opener enables its
    // posting.
    bool enablePost = false;
    std::size_t customersNotFound = 0;

    QGroupBox* Frame1;
    QListWidget* List1;
    QLabel* Label1;
    QGroupBox* Frame2;
    QListWidget* List2;
    QGroupBox* Frame3;
    QComboBox* Combo1;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command3;
    QLabel* Label2;
    QMenu* mnuOptions;
    QAction* mnuSelectAll;
    QAction* mnuDeselectAll;
    QAction* mnuInclude;

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace fullupdate::ui
