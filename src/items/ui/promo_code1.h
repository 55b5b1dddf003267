#pragma once
// PromoCode1 ("Open Stock Promotion Item Setup"): the open-stock promotions
// in a grid (numbers and descriptions edited in place, rows deleted there)
// and a frame to add a new one with its checks. The list does not depend on
// the item the item master shows.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableView;

namespace items::ui {

class PromoCode1 : public QDialog {
    Q_OBJECT

public:
    explicit PromoCode1(QWidget* parent = nullptr);
    ~PromoCode1() override;

    QTableView* DBGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;        // "Number"
    QLineEdit* Text2 = nullptr;        // "Description"
    QPushButton* cmdOK = nullptr;      // "&Add New Promo"
    QPushButton* Command1 = nullptr;   // "E&xit"

    platform::ui::RecordSetModel& Data1() { return model_; }

    void addNewPromo();

public slots:
    // However the screen closes, the row being edited is stored first.
    void done(int result) override;

private:
    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace items::ui
