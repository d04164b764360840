#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// One match of the library: a match snapshot followed by "savedMatchId", "label" and
// "createdAt". Kept as the JSON object of its file, so that a record that came in by import
// keeps its own key order; the accessors never fail, whatever the file holds.
//
// A record read from bytes checks the whole text but keeps only the top-level values that the
// cards, the sorting and the duplicate check use (and the number of events) until the full
// object is asked for: listing a library reads every file, and most listings only show cards.
// A record of the library folder keeps no bytes at all: its full object is read from its file
// when asked for.
class KELVORAN_APP_EXPORT SavedMatchRecord {
public:
    SavedMatchRecord() = default;
    explicit SavedMatchRecord(json::bj::object object);

    // The record in a file's bytes; none when they are not one JSON object.
    static std::optional<SavedMatchRecord> fromBytes(const QByteArray& bytes);
    // The record of the library file at path, whose bytes were just read. Its library id is the
    // file's name without ".json".
    static std::optional<SavedMatchRecord> fromFile(const QString& path, const QByteArray& bytes);
    // The record of the library file at path as a listing summarised it earlier (see summary()).
    static SavedMatchRecord fromSummary(const QString& path, json::bj::object summary, int eventCount);

    // The top-level keys a listed record keeps before its whole object is read: what the cards
    // show, the sort key, the names of the duplicate check and the video source that an export
    // attaches.
    static bool isSummaryKey(std::string_view key);
    // Those keys' values as the file held them when it was read; null for a record made from an
    // object or changed through object().
    [[nodiscard]] const json::bj::object* summary() const { return summary_.get(); }

    // The whole record (decoded on first use). For a record of the library folder that is the
    // file as it is now; throws json::JsonError when it no longer holds a JSON object.
    [[nodiscard]] const json::bj::object& object() const;
    // For changes; the record stops sharing its object with copies.
    [[nodiscard]] json::bj::object& object();

    // Text values; none when missing, null or not a text.
    [[nodiscard]] std::optional<QString> text(std::string_view key) const;
    [[nodiscard]] std::optional<QString> savedMatchId() const { return text("savedMatchId"); }
    // The id that library operations on this record use: the name of the file it was read
    // from, whatever its "savedMatchId" says (a copy of a file holds the id of the original);
    // for a record not read from the folder, its "savedMatchId".
    [[nodiscard]] std::optional<QString> libraryId() const;
    // The file the record was read from; empty when it was not read from the folder.
    [[nodiscard]] const QString& filePath() const { return path_; }
    [[nodiscard]] std::optional<QString> label() const { return text("label"); }
    // "savedAt", else "createdAt": what the card shows and the list sorts by.
    [[nodiscard]] std::optional<QString> savedOrCreatedAt() const;
    // The value of a top-level key, for keys that hold a text, a number, true, false or null.
    // A list or an object shows as an empty one; null pointer when the key is missing. Until
    // the whole object has been read, only the keys the cards and the listing use are known.
    [[nodiscard]] const json::bj::value* field(std::string_view key) const;

    // A stored integer, 0 when missing or of another type.
    [[nodiscard]] int integer(std::string_view key) const;
    // The number of events in "database" (0 when it is not a list).
    [[nodiscard]] int eventCount() const;
    // A video the card can announce: a YouTube link in YouTube mode, or a local file path.
    // A live stream alone does not count.
    [[nodiscard]] bool hasVideo() const;
    [[nodiscard]] bool isYoutubeMode() const;

    // The stored name trimmed and upper-cased, else the default exactly as given.
    [[nodiscard]] QString teamName(std::string_view key, const QString& fallback) const;
    [[nodiscard]] QString homeTeamName() const;
    [[nodiscard]] QString awayTeamName() const;
    // The trimmed label when there is one, else the two names joined by an en dash.
    [[nodiscard]] QString title() const;

private:
    void setFile(const QString& path);

    // The summary keys' values, shared by the copies of a record (a listing hands out copies of
    // what it keeps); used until the full object exists.
    std::shared_ptr<const json::bj::object> summary_;
    int eventCount_ = 0;
    QByteArray bytes_;
    QString path_;
    QString libraryId_;
    mutable std::shared_ptr<json::bj::object> full_;
};

} // namespace kelvoran
