#pragma once
// A data folder with a main database and its import folder "data", the
// master rows the imports check against, and the sales record read back.

#include "common/temp_folder.h"
#include "import/engine/import_port.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace importtest {

class ImportFixture {
public:
    ImportFixture()
        : dbPath(testsupport::createMainDatabase(folder)), importFolder(folder / "data"),
          db(std::make_unique<platform::Database>(dbPath))
    {
        platform::createFolder(importFolder);
    }

    void customer(long number, const std::string& name = "A Customer")
    {
        db->exec("INSERT INTO Customer (C_Number, C_Name) VALUES (?, ?)", {number, name});
    }
    void item(long number, const std::string& description = "An Item", double onHand = 0, double quarterly = 0)
    {
        db->exec("INSERT INTO Inventory (Item_Number, Description, Inventory_Onhand, Inventory_Quarterly) VALUES "
                 "(?, ?, ?, ?)",
                 {number, description, onHand, quarterly});
    }
    // The masters of the Tessup sheets (data/tessup.xls): customers 10 and 11
    // by their phones 555-0100 and 555-0111, item 471 GUM by its UPC 12345.
    void tessupMasters()
    {
        customer(10);
        db->exec("UPDATE Customer SET C_Phone = '555-0100' WHERE C_Number = 10");
        customer(11);
        db->exec("UPDATE Customer SET C_Phone = '555-0111' WHERE C_Number = 11");
        item(471, "GUM");
        db->exec("UPDATE Inventory SET Upc_Number = 12345 WHERE Item_Number = 471");
    }
    // Lines joined with CR LF, each line ended.
    void file(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const auto& l : lines)
            bytes += l + "\r\n";
        testsupport::writeBytes(importFolder / name, bytes);
    }
    bool inImportFolder(const std::string& name) const { return platform::fileExists(importFolder / name); }

    // The sales record as text rows "customer promo item shipped ordered
    // m/d/yyyy invoice price", in rowid order.
    std::vector<std::string> tracking()
    {
        std::vector<std::string> rows;
        for (const auto& r : db->query("SELECT C_Number, Promo_Number, Item_Number, Quantity_Shipped, "
                                       "Quantity_Ordered, Invoice_Date, Invoice_Number, Price FROM Item_Tracking "
                                       "ORDER BY rowid")) {
            std::string s;
            for (const auto& v : r.values())
                s += (s.empty() ? "" : " ") + v.textOr("null");
            rows.push_back(s);
        }
        return rows;
    }
    // "onhand/quarterly" of an item.
    std::string stock(long item)
    {
        const auto row = db->queryFirst(
            "SELECT Inventory_Onhand, Inventory_Quarterly FROM Inventory WHERE Item_Number = ?", {item});
        return row ? row->at(0).toText() + "/" + row->at(1).toText() : "none";
    }
    // A file of the import folder as bytes.
    std::string fileText(const std::string& name) const
    {
        std::ifstream in(importFolder / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    long long count(const std::string& table) { return db->scalar("SELECT COUNT(*) FROM " + table).toInt64(); }

    testsupport::TempFolder folder;
    std::filesystem::path dbPath;
    std::filesystem::path importFolder;
    std::unique_ptr<platform::Database> db;
    platform::ScriptedMessages boxes;
    importengine::RecordingPort port;
};

// Boxes answered as the scripted service answers them; at the first box
// that `when` picks, another workstation's work runs first, once (its own
// boxes come before that box).
class Meanwhile : public platform::ScriptedMessages {
public:
    Meanwhile(std::function<bool(const platform::MessageRequest&)> when, std::function<void()> work)
        : when_(std::move(when)), work_(std::move(work))
    {
    }

protected:
    platform::Answer present(const platform::MessageRequest& r) override
    {
        if (work_ && when_(r))
            std::exchange(work_, nullptr)();
        return ScriptedMessages::present(r);
    }

private:
    std::function<bool(const platform::MessageRequest&)> when_;
    std::function<void()> work_;
};

inline std::function<bool(const platform::MessageRequest&)> titled(std::string title)
{
    return [title = std::move(title)](const platform::MessageRequest& r) { return r.title == title; };
}
inline std::function<bool(const platform::MessageRequest&)> beginning(std::string text)
{
    return [text = std::move(text)](const platform::MessageRequest& r) { return r.text.rfind(text, 0) == 0; };
}

}  // namespace importtest
