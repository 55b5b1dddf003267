#pragma once
// C_Lookup and V_Lookup, the lookups by name: one list of every customer
// (vendor) by name that moves the master screen along with the highlight.

#include "parties/party_numbers.h"

#include "platform/value.h"
#include "shell/ui/list_lookup.h"

#include <cstdint>
#include <optional>

namespace platform::ui {
class Binder;
}  // namespace platform::ui

namespace parties::ui {

// The party's list by name, keyed by its number.
class NameLookup : public shell::ui::ListLookup {
    Q_OBJECT

protected:
    NameLookup(Party party, const char* name, const QString& caption, QWidget* parent);
};

// The customer name lookup over the customer screen's record.
class C_Lookup : public NameLookup {
    Q_OBJECT

public:
    // `custData` is CustMain.Data1; `currentNumber` the text of its
    // C_Number box, highlighted when the lookup opens.
    C_Lookup(platform::ui::Binder& custData, QString currentNumber, QWidget* parent = nullptr);

protected:
    void syncFromList(const platform::Value& key) override;
    std::optional<platform::Value> keyToHighlight() const override;

private:
    platform::ui::Binder& custData_;
    QString currentNumber_;
};

// The vendor name lookup. Opened by the vendor screen (whereFrom 0) it moves
// that screen; opened by the item master (whereFrom 99) it leaves the vendor
// screen alone and hands the highlighted vendor's number back in vendnum,
// which Esc sets to 0 (the pick is cancelled).
class V_Lookup : public NameLookup {
    Q_OBJECT

public:
    static constexpr int kFromItemMaster = 99;

    // `vendData` is VendMain.Data1 and `currentNumber` its C_Number box
    // when the vendor screen opens the lookup; none from the item master.
    explicit V_Lookup(QWidget* parent = nullptr, platform::ui::Binder* vendData = nullptr, QString currentNumber = {});

    int whereFrom = 0;
    std::int32_t vendnum = 0;

protected:
    void syncFromList(const platform::Value& key) override;
    void escapeReleased() override;
    std::optional<platform::Value> keyToHighlight() const override;

private:
    platform::ui::Binder* vendData_;
    QString currentNumber_;
};

}  // namespace parties::ui
