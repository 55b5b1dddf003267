#pragma once
// The question of a workstation's first start: which folder holds (or is
// to hold) the databases.

#include <QDialog>

#include <filesystem>
#include <optional>

class QLineEdit;

namespace shell::ui {

class DataFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataFolderDialog(const std::filesystem::path& proposed, QWidget* parent = nullptr);

    std::filesystem::path folder() const;

    QLineEdit* txtDataFolder = nullptr;

private:
    void browse();
};

// Shows the dialog; the folder chosen, or nothing on Cancel.
std::optional<std::filesystem::path> askDataFolder(const std::filesystem::path& proposed, QWidget* parent = nullptr);

}  // namespace shell::ui
