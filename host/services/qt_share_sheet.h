#pragma once

#include <platform/services.h>

#include <QStringList>

namespace kelvoran::host {

// The desktop has no share sheet: a small dialog lists the files and offers to send them by
// e-mail (xdg-email), to open their folder, or to copy their paths.
class QtShareSheet : public ShareSheet {
public:
    QCoro::Task<> shareFiles(QWidget* parent, QStringList paths, QString subject, QString text, QRect origin) override;

    // The xdg-email arguments for the files; each value is its own argument, never a shell word.
    static QStringList emailArguments(const QStringList& paths, const QString& subject, const QString& text);
};

} // namespace kelvoran::host
