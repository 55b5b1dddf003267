#pragma once
// frmOrderEntry, "Order Entry": the clerk's order screen. It holds the order
// being keyed (orders::OrderEntry) and shows it: the customer and order
// labels, the item input, the order's lines; its commands come from one
// table (orders::orderCommands), which also binds every key. It opens the
// main database for as long as it is open.

#include "orders/order_entry.h"
#include "platform/database.h"
#include "platform/ui/recordset_model.h"
#include "shell/ui/typed_letter.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;

namespace platform::ui {
class GridHeadings;
}

namespace orders::ui {

class OrderLookupItem;
class itemInput;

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

    std::array<QLabel*, 10> Label6{};  // the headings, laid over the grid's columns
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
    // The item (its Inventory row) becomes the one whose quantity is awaited.
    void selectItem(const platform::Row& item);
    // OK: the item while none is selected, else the quantity (the line is added).
    void Command5_Click();
    // Enables the commands for the current state (after each step).
    void refreshCommands();

    // The command of the table (or button) `name` runs `handler`; a command
    // without one opens the screen its table row names through the screen
    // registry. Later parts of order entry add theirs here.
    void onCommand(const std::string& name, std::function<void()> handler);

    // The item list kept between uses (loaded on first use, unloaded by New
    // Order and the "Show Promotions in Item Lookup" option), and the F-key
    // list (unloaded by its Esc).
    OrderLookupItem& itemLookup();
    itemInput* fkeyList() const { return fkeyList_.get(); }
    // Looks up the item number a list wrote into the item box, as if typed.
    void GetItem();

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

    void addOwnCommands();
    void mnuNew();
    void mnuRecall();
    void mnuChangeLine();
    void changeHeaderDate();
    void mnuDeleteLine();
    void mnuDelete();
    void mnuPromo();
    void mnuShowPromo();
    void mnuFkey();
    // Order entry's line-number box; nothing when cancelled.
    std::optional<std::int32_t> askLineNumber(const char* prompt);
    // The order's line of that number; nothing, after "Line Number Not
    // Found", when the order has none.
    std::optional<platform::Row> lineOfOrder(std::int32_t lineRef);
    // Shows a lookup modally; when it hands an item back, item entry takes it.
    template <class List>
    void pickFrom(List& list);
    void alphaLookup();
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
    void enterItem();
    void enterQuantity();

    std::map<std::string, QAction*> actions_;
    std::map<std::string, std::function<void()>> handlers_;
    std::unique_ptr<OrderLookupItem> itemLookup_;
    std::unique_ptr<itemInput> fkeyList_;
    platform::ui::GridHeadings* headings_ = nullptr;
    // The letters typed into the item box, which open the item list.
    std::unique_ptr<shell::ui::TypedLetter> typedLetter_;
    bool closing_ = false;
};

}  // namespace orders::ui
