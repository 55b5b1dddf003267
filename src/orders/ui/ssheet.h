#pragma once
// ssheet ("Tulmer Purchase Order Creation"): a supplier's purchase-order
// workbook from the data folder is viewed, checked against the item master,
// its unknown items added, and its known items handed to the order on the
// order entry screen.

#include "orders/po_sheet.h"
#include "platform/database.h"
#include "shell/ui/form_parts.h"

#include <filesystem>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orders {
class OrderEntry;
}

namespace orders::ui {

class ssheet : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT
public:
    // `order`: the order entry screen's order, which Create PO adds to;
    // without one Create PO says so and adds nothing.
    explicit ssheet(OrderEntry* order = nullptr, QWidget* parent = nullptr);
    ~ssheet() override;

    QListWidget* File1 = nullptr;
    QPushButton* Command1 = nullptr;  // Create PO
    QPushButton* Command3 = nullptr;  // View PO Data
    QPushButton* Command4 = nullptr;  // Verify PO Data
    QPushButton* Command2 = nullptr;  // Exit
    QTableWidget* DBGrid1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* Command6 = nullptr;  // Print
    QPushButton* Command5 = nullptr;  // Add items to inventory
    QLabel* Label5 = nullptr;
    QLineEdit* Text2 = nullptr;

    void viewPoData();
    void verifyPoData();
    void addItems();
    void createPo();
    void printList();

private:
    // Reads the selected workbook; false when none is selected or it cannot
    // be read (said).
    bool openWorkbook();
    void showAddControls(bool shown);

    OrderEntry* order_;
    std::optional<platform::Database> retDb;
    std::filesystem::path workbook_;
    std::vector<PoRow> rows_;
};

}  // namespace orders::ui
