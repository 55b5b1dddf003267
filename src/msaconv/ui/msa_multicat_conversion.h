#pragma once
// MSA_MULTICAT_Conversion, "MSA MULTICAT FILE  CONVERSION / PROCESSING":
// reads a MULTICAT file of the import folder back into the customers, the
// items with their stock and the sales record, step by step or all three
// with "Auto Run".

#include <QDialog>

#include <filesystem>
#include <functional>

namespace platform {
class Database;
class Progress;
}  // namespace platform

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace msaconv::ui {

class MSA_MULTICAT_Conversion : public QDialog {
    Q_OBJECT

public:
    // Lists the import folder (dataPath + "data"); when that fails the
    // screen says why and `failedToOpen` is set (the opener does not show it).
    explicit MSA_MULTICAT_Conversion(QWidget* parent = nullptr);

    void Command1_Click();  // "Add Customers"
    void Command2_Click();  // "Add Items / On Hand"
    void Command7_Click();  // "Process Sales"
    void Command9_Click();  // "Auto Run"
    void mnuItemTrack_Click();  // "Purge Sales Detail"

    bool failedToOpen = false;
    std::filesystem::path importPathMSA;

    QListWidget* File1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command7;
    QPushButton* Command9;
    QPushButton* Command3;
    QLabel* Label2;
    QLabel* Label3;
    QAction* mnuItemTrack;
    QAction* mnuDelC;
    QAction* mnuDelI;

private:
    void refreshFiles();
    void setStepsEnabled(bool enabled);
    // The selected file, or nothing (after a message) when none is usable.
    bool selectedFile(std::filesystem::path& file);
    // A step on the main database; false when it did not go ahead.
    using Step = std::function<bool(platform::Database&, const std::filesystem::path&, platform::Progress&)>;
    // True when the step ran to its end and went ahead; a failure is shown.
    bool runStep(Step step, const std::filesystem::path& file);
    bool customersStep(const std::filesystem::path& file);
    bool itemsStep(const std::filesystem::path& file);
    bool processSales(const std::filesystem::path& file);
};

}  // namespace msaconv::ui
