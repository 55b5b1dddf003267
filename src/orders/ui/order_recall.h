#pragma once
// OrderRecall, "Order Recall": the stored orders with their customers'
// names, by number, the highest highlighted; O&K hands the highlighted one
// back for order entry to bring onto the screen. The list is read afresh
// each time the screen opens.

#include "platform/database.h"
#include "platform/ui/data_list.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace orders::ui {

class OrderRecall : public QDialog {
    Q_OBJECT
public:
    explicit OrderRecall(platform::Database& db, QWidget* parent = nullptr);
    ~OrderRecall() override;

    // The answer: true once an order was chosen, which is chosenOrder.
    bool recallOrder = false;
    std::int32_t chosenOrder = 0;

    QListWidget* DBList1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // the highlighted order's number
    QLabel* Label2 = nullptr;  // its date, m/d/yyyy
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOrderInfo();
    void ok();

    platform::Database& db_;
    std::unique_ptr<platform::ui::DataList> list_;
};

}  // namespace orders::ui
