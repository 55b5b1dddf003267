#pragma once
// frmOrderEntry, "Order Entry": the clerk's order screen. It holds the order
// being keyed (orders::OrderEntry) and shows it: the customer and order
// labels, the item input, the order's lines; its commands come from one
// table (orders::orderCommands), which also binds every key. It opens the
// main database for as long as it is open.

#include "orders/order_entry.h"
#include "platform/database.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <array>
#include <map>
#include <memory>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;

namespace orders::ui {

class frmOrderEntry : public QDialog {
    Q_OBJECT
public:
    // Opens the main database of shell::globals() and reads the markers,
    // settings and lookup sets; throws platform::Error when it cannot.
    explicit frmOrderEntry(QWidget* parent = nullptr);
    ~frmOrderEntry() override;

    std::unique_ptr<platform::Database> MyDb;
    std::unique_ptr<OrderEntry> order;  // the order on the screen and the session's state

    QMenuBar* menuBar = nullptr;
    // The menu items by their given names (mnuNew, mnuPick, ...).
    QAction* action(const std::string& name) const;

    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, 11> CLabel{};
    std::map<int, QLabel*> Label1;  // 0, 1, 8, 9
    QLabel* Label8 = nullptr;       // the invoice date

    QGroupBox* FrameInput = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* OInput = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* OInputQ = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* lblSize = nullptr;
    QLineEdit* lblDescription = nullptr;
    QPushButton* Command5 = nullptr;  // OK (Enter)
    QPushButton* Command1 = nullptr;  // Cancel (Esc)

    std::array<QLabel*, 10> Label6{};
    QTableView* DBGrid1 = nullptr;
    platform::ui::RecordSetModel Data2;  // the lines of the order on the screen

    QGroupBox* Frame1 = nullptr;
    QPushButton* Command2 = nullptr;  // &Piece Count
    QPushButton* Command4 = nullptr;  // &Main Menu

    // Returns the screen to "no order"; nothing is written.
    void clearOrderScreen();
    // Empties the item input and awaits an item.
    void ClearInputArea();
    // An item was found: its number, size and description are shown and the
    // quantity is awaited.
    void showItemSelected(const QString& itemNumber, const QString& size, const QString& description);
    // Enables the commands for the current state (after each step).
    void refreshCommands();

public slots:
    // Esc: the input area's Cancel; the screen itself is left only through
    // its "&Main Menu" commands.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildLayout();
    // A menu command or button by its given name.
    void runCommand(const std::string& name);
    void dispatch(const std::string& name);
    bool handleKey(const QKeyEvent& key);

    void mnuNew();
    void mnuChangeDate();
    void mnuIRef();
    void pieceCount();
    void closeScreen();
    // The customer labels, the lines and the customer's sets of the order
    // now on the screen; false (and the screen closes) when its customer is
    // gone.
    bool showOrder(const OrderHeader& header);
    bool askReference(const std::string& initial);
    void showLines();
    void showInvoiceDate();

    std::map<std::string, QAction*> actions_;
    bool closing_ = false;
};

}  // namespace orders::ui
