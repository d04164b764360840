/*
 * Carries one match between the library and a JSON file exchanged with other users. Export writes
 * the record under a name built from the match and passes the path to the share sheet. Import goes
 * the other way: pick a file, read it within a size limit, parse it, check that it has events,
 * then store it in the library under a new id. The match on screen is left alone by both, and a
 * std::exception in either ends as a log line or a snackbar.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

#include "core/bounded_read.h"
#include "core/file_io.h"
#include "library/exchange_file.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "platform/services.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

const QString kUnexpectedImportError = QStringLiteral("Import impossible : une erreur inattendue est survenue.");

} // namespace

// The record is taken by value because the coroutine suspends on the share sheet, and a reference
// from the caller might not last that long.
QCoro::Task<> MainScreenState::exportMatch(SavedMatchRecord record)
{
    try {
        const QString folder = requireService<StandardFolders>().temporaryDirectory();
        // mkpath also returns true for a folder that already exists, so only a folder that can't
        // be created ends in the error below.
        if (!QDir().mkpath(folder))
            throw std::runtime_error("dossier temporaire inaccessible : " + folder.toStdString());
        const QString matchName = exchangeMatchName(record);
        const QString path = exchangeFilePath(folder, record);
        // Names that reduce to the same file form share one path: "A / B" and "A & B" both give
        // "kelvoran_A_B.json".
        writeFileAtomically(path, json::serialize(record.object()));
        const QStringList files = exchangeShareFiles(path, record);
        co_await requireService<ShareSheet>().shareFiles(
            view(), files, QStringLiteral("Match Kelvoran \u2014 ") + matchName,
            QStringLiteral("Match Kelvoran \u00e0 importer (dans l'appli : Mes matchs \u2192 Importer un match)."),
            sharePopoverOrigin());
    } catch (const std::exception& error) {
        if (mounted())
            showSnackbar({.text = QStringLiteral("Export impossible : ") + QString::fromStdString(error.what())});
    }
}

// Gives the new id, or nullopt once the error is logged; telling the user is left to the caller.
std::optional<QString> MainScreenState::saveImportedMatch(bj::object record)
{
    try {
        const MatchLibrary library(appDataDir());
        const QDateTime now = QDateTime::currentDateTime();
        const QString id = library.newId(now.toMSecsSinceEpoch());
        // The sender's "savedMatchId" is replaced here, so it never decides which library file is
        // written.
        const bj::object stored =
            prepareImportedRecord(std::move(record), id, isoLocalTimestamp(now), appDataDir() + QStringLiteral("/audio_notes"));
        library.writeRecord(id, stored);
        return id;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Import biblioth\u00e8que \u00e9chou\u00e9 : ") + QString::fromStdString(error.what());
        return std::nullopt;
    }
}

QCoro::Task<bool> MainScreenState::importMatch()
{
    auto tell = [this](const QString& text) {
        if (mounted())
            showSnackbar({.text = text});
    };
    // The imported match goes to the library, not on screen: a reset meanwhile does not
    // stop it, but it waits for no other flow's dialog.
    const std::optional<MatchOperation> operation = beginMatchOperation();
    // Ends without a message. Once obtained, the operation is a local of the coroutine and so
    // stays held while the file picker is open.
    if (!operation)
        co_return false;
    try {
        // Built before the await: GCC 12 can't keep a braced list alive across one.
        const QStringList extensions{QStringLiteral("json")};
        const std::optional<QString> picked = co_await requireService<FilePicker>().pickFile(view(), extensions);
        if (!picked)
            co_return false;
        // Compared in lower case, so "MATCH.JSON" passes too.
        if (!picked->toLower().endsWith(QStringLiteral(".json"))) {
            tell(QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter le match\" (pas un autre document)."));
            co_return false;
        }
        std::optional<bj::value> value;
        // A file that yields no bytes and one that is not JSON both leave value empty and get the
        // same message.
        if (const auto bytes = readFileAtMost(*picked, kMaxExchangeImportBytes)) {
            try {
                value = json::parse(*bytes);
            } catch (const json::JsonError&) {
            }
        }
        if (!value || !value->is_object()) {
            tell(QStringLiteral("Ce fichier ne ressemble pas \u00e0 un export de match Kelvoran valide."));
            co_return false;
        }
        // Only presence is tested: an empty "database" list is accepted, a missing or null one is
        // not.
        const bj::value* events = value->get_object().if_contains("database");
        if (!events || events->is_null()) {
            tell(QStringLiteral("Ce fichier n'est pas reconnu comme un export de match Kelvoran."));
            co_return false;
        }
        if (!saveImportedMatch(std::move(value->get_object()))) {
            tell(QStringLiteral("Import impossible."));
            co_return false;
        }
        tell(QStringLiteral("Match import\u00e9. Associez la vid\u00e9o re\u00e7ue si besoin depuis le menu du match."));
        co_return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Import biblioth\u00e8que \u00e9chou\u00e9 : ") + QString::fromStdString(error.what());
        tell(kUnexpectedImportError);
        co_return false;
    }
}

} // namespace kelvoran
