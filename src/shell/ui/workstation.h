#pragma once
// workstation ("Workstation Setup"): the LocalControl record of this
// workstation's control database: the data folder, chosen from a folder
// list or typed, and the printer choices, shown but not changed here. The
// record is stored when the screen closes; the new data folder counts from
// the next start.

#include "platform/database.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace shell::ui {

class workstation : public ButtonOnlyDialog {
    Q_OBJECT
public:
    // The control database is globals().controlDbName in `controlFolder`
    // (the process's current folder when empty); `printers` stands in for
    // the printers installed on this workstation.
    explicit workstation(QWidget* parent = nullptr, std::filesystem::path controlFolder = {},
                         std::optional<std::vector<std::string>> printers = std::nullopt);
    ~workstation() override;

    // The device names of the printers installed here, as the system lists them.
    static std::vector<std::string> installedPrinters();

    QLineEdit* Text1 = nullptr;  // DataPath
    QLineEdit* Text2 = nullptr;  // InvoicePrinter (disabled)
    QLineEdit* Text4 = nullptr;  // the invoice printer's name
    QLineEdit* Text3 = nullptr;  // PicklistPrinter (disabled)
    QLineEdit* Text5 = nullptr;  // the pick-list printer's name
    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;  // Set Invoice Printer (disabled)
    QPushButton* Command3 = nullptr;  // Set Picklist Printer (disabled)
    QTreeView* Dir1 = nullptr;
    QPushButton* Command4 = nullptr;  // Set Data Path
    QPushButton* cmdBrowse = nullptr; // another folder, on any drive
    QPushButton* Command1 = nullptr;  // E&xit

    platform::ui::Binder& Data1() { return binder_; }

    // The folder selected in Dir1, and selecting one (the folder list's
    // current folder).
    std::filesystem::path selectedFolder() const;
    void selectFolder(const std::filesystem::path& folder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void setDataPath();
    void browse();
    void setPrinter(QLineEdit* position, QLineEdit* name);
    void exit();
    bool checkDataFolder();

    std::optional<platform::Database> db_;
    platform::ui::Binder binder_;
    QFileSystemModel* folders_ = nullptr;
};

}  // namespace shell::ui
