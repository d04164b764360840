/*
 * Shows a dialog that lists the files and offers to mail them, open their folder or copy their
 * paths. Only the closing button ends the dialog; the others leave it open, so several can be used
 * in turn. shareFiles() suspends until the dialog finishes, then deletes it.
 */
#include "qt_share_sheet.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

namespace kelvoran::host {

// Each file gets its own option: a.pdf and b.pdf end the list with --attach a.pdf --attach b.pdf.
// The entries are passed as separate arguments, so spaces in a subject or path need no quoting.
QStringList QtShareSheet::emailArguments(const QStringList& paths, const QString& subject, const QString& text)
{
    QStringList args{QStringLiteral("--subject"), subject, QStringLiteral("--body"), text};
    for (const QString& path : paths)
        args << QStringLiteral("--attach") << path;
    return args;
}

QCoro::Task<> QtShareSheet::shareFiles(QWidget* parent, QStringList paths, QString subject, QString text, QRect)
{
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setWindowTitle(subject);
    dialog->setAccessibleName(subject);
    auto* layout = new QVBoxLayout(dialog);
    // The subject may carry a match name that came with a received file.
    auto* intro = new QLabel(text.isEmpty() ? subject : text, dialog);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    for (const QString& path : paths) {
        auto* label = new QLabel(path, dialog);
        // A path with markup characters in it is shown as written.
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto* email = new QPushButton(QStringLiteral("Envoyer par e-mail"), dialog);
    auto* folder = new QPushButton(QStringLiteral("Ouvrir le dossier"), dialog);
    auto* copy = new QPushButton(QStringLiteral("Copier les chemins"), dialog);
    auto* close = new QPushButton(QStringLiteral("Fermer"), dialog);
    for (auto* button : {email, folder, copy, close})
        layout->addWidget(button);

    QObject::connect(email, &QPushButton::clicked, dialog, [paths, subject, text] {
        QProcess::startDetached(QStringLiteral("xdg-email"), emailArguments(paths, subject, text));
    });
    QObject::connect(folder, &QPushButton::clicked, dialog, [paths] {
        // Only the first file's folder is opened, even when the files lie in several.
        if (!paths.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(paths.constFirst()).absolutePath()));
    });
    QObject::connect(copy, &QPushButton::clicked, dialog, [paths] {
        QGuiApplication::clipboard()->setText(paths.join(u'\n'));
    });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);

    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog may already have gone with its parent; deleting a null pointer does nothing.
    delete dialog.data();
}

} // namespace kelvoran::host
