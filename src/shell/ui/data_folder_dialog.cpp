/*
 * Asks for the workstation's data folder when none is known. The dialog shows a text field preset
 * to the proposed folder, a Browse button that fills it from a directory picker, and OK and
 * Cancel. askDataFolder runs the dialog modally and returns the trimmed entry made absolute, or
 * nothing on Cancel.
 */
#include "shell/ui/data_folder_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

namespace {
// Going through UTF-16 keeps non-ASCII folder names intact between std::filesystem and Qt.
QString text(const std::filesystem::path& p) { return QString::fromStdU16String(p.u16string()); }
}  // namespace

DataFolderDialog::DataFolderDialog(const std::filesystem::path& proposed, QWidget* parent) : QDialog(parent)
{
    setObjectName("DataFolderDialog");
    setWindowTitle("Workstation Setup");
    auto* column = new QVBoxLayout(this);
    auto* note = new QLabel("This workstation has no data folder yet.\n"
                            "Choose the folder that holds the databases. A folder without them gets new, empty "
                            "databases.",
                            this);
    note->setWordWrap(true);
    column->addWidget(note);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Data Path:", this));
    txtDataFolder = new QLineEdit(text(proposed), this);
    txtDataFolder->setObjectName("txtDataFolder");
    txtDataFolder->setMinimumWidth(360);
    row->addWidget(txtDataFolder, 1);
    auto* browseButton = new QPushButton("&Browse...", this);
    browseButton->setObjectName("cmdBrowse");
    connect(browseButton, &QPushButton::clicked, this, &DataFolderDialog::browse);
    row->addWidget(browseButton);
    column->addLayout(row);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // With an empty or all-whitespace field, OK does nothing and the dialog stays open.
        if (!txtDataFolder->text().trimmed().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

std::filesystem::path DataFolderDialog::folder() const
{
    // QString::trimmed removes all surrounding whitespace, not only blanks.
    return std::filesystem::path(txtDataFolder->text().trimmed().toStdU16String());
}

void DataFolderDialog::browse()
{
    // The picker starts at the typed folder. Cancelling it returns an empty string, which leaves
    // the field unchanged.
    const QString chosen = QFileDialog::getExistingDirectory(this, "Data Path", txtDataFolder->text());
    if (!chosen.isEmpty())
        txtDataFolder->setText(chosen);
}

std::optional<std::filesystem::path> askDataFolder(const std::filesystem::path& proposed, QWidget* parent)
{
    DataFolderDialog dialog(proposed, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A relative entry is resolved against the current working folder, for example "data" becomes
    // that folder plus "data". Whether the folder exists is not checked.
    return std::filesystem::absolute(dialog.folder());
}

}  // namespace shell::ui
