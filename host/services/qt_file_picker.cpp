/*
 * Opens a file dialog without blocking the event loop, suspends until it finishes, and returns the
 * chosen path or nothing.
 */
#include "qt_file_picker.h"

#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

namespace kelvoran::host {

QCoro::Task<std::optional<QString>> QtFilePicker::pickFile(QWidget* parent, QStringList extensions)
{
    QStringList patterns;
    for (const QString& ext : extensions)
        patterns.append(QStringLiteral("*.") + ext);
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Choisir un fichier"),
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Extensions pdf and png give "Fichiers (*.pdf *.png)"; an empty list sets no filter.
    if (!patterns.isEmpty())
        dialog->setNameFilter(QStringLiteral("Fichiers (%1)").arg(patterns.join(u' ')));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> picked;
    // The parent may destroy the dialog during the wait; the pointer is then null, which this test
    // and the delete accept.
    if (dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        picked = dialog->selectedFiles().constFirst();
    delete dialog.data();
    co_return picked;
}

} // namespace kelvoran::host
