/*
 * Reads library JSON into records that stay small until their whole object is needed. A skim over
 * the bytes fills a summary object and an event count; field() answers from that summary until
 * object() has decoded the rest, and from the decoded object afterwards. The typed accessors build
 * on field(), so they work the same at both stages. The full object comes from the constructor,
 * the kept bytes or the file at path_, and copies share it until one of them asks for write
 * access.
 */
#include "library/saved_match_record.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

#include "core/file_io.h"
#include "core/json_skim.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// Keeps the top-level scalar values of the summary keys (a repeated key keeps its first place
// and its last value, as the full reader does) and counts the elements of "database".
struct SummarySink {
    // The latest top-level key. Nested keys leave it alone, so when a list or object closes at
    // depth 1 it still names that container.
    std::string current;
    bj::object summary;
    int eventCount = 0;

    void store(bj::value value)
    {
        if (SavedMatchRecord::isSummaryKey(current))
            summary.insert_or_assign(current, std::move(value));
    }
    void key(int depth, std::string_view name)
    {
        if (depth != 1)
            return;
        current.assign(name);
        // A repeated "database" counts afresh: a list of 5 followed by null ends at 0.
        if (current == "database")
            eventCount = 0;
    }
    void text(int depth, std::string_view value)
    {
        if (depth == 1)
            store(bj::string(value));
    }
    template <class T>
    void scalar(int depth, T value)
    {
        if (depth == 1)
            store(bj::value(value));
    }
    void begin(int, bool) {}
    void end(int depth, bool isArray, std::size_t n)
    {
        if (depth != 1)
            return;
        if (isArray && current == "database")
            eventCount = n > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
        // The content is dropped and an empty container of the same kind stored, which text() and
        // integer() treat as the wrong type.
        store(isArray ? bj::value(bj::array()) : bj::value(bj::object()));
    }
};

} // namespace

bool SavedMatchRecord::isSummaryKey(std::string_view key)
{
    // An accessor used on undecoded records needs its key here, or field() finds nothing until
    // object() has run.
    static constexpr std::array<std::string_view, 12> keys = {
        "savedAt", "homeScore", "awayScore", "opponentName", "homeName", "isYoutubeMode", "isLiveMode",
        "youtubeUrl", "lastLocalVideoPath", "savedMatchId", "label", "createdAt"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

SavedMatchRecord::SavedMatchRecord(bj::object object) : full_(std::make_shared<bj::object>(std::move(object))) {}

std::optional<SavedMatchRecord> SavedMatchRecord::fromBytes(const QByteArray& bytes)
{
    SummarySink sink;
    if (!json::skimObject(bytes, sink))
        return std::nullopt;
    SavedMatchRecord record;
    record.summary_ = std::make_shared<const bj::object>(std::move(sink.summary));
    record.eventCount_ = sink.eventCount;
    // object() parses these on first use when the record has no path.
    record.bytes_ = bytes;
    return record;
}

std::optional<SavedMatchRecord> SavedMatchRecord::fromFile(const QString& path, const QByteArray& bytes)
{
    auto record = fromBytes(bytes);
    if (!record)
        return std::nullopt;
    // With a path set, object() reads the file again, so keeping the bytes would only cost memory.
    record->bytes_.clear();
    record->setFile(path);
    return record;
}

SavedMatchRecord SavedMatchRecord::fromSummary(const QString& path, bj::object summary, int eventCount)
{
    SavedMatchRecord record;
    record.summary_ = std::make_shared<const bj::object>(std::move(summary));
    record.eventCount_ = std::max(eventCount, 0);
    record.setFile(path);
    return record;
}

void SavedMatchRecord::setFile(const QString& path)
{
    path_ = path;
    QString name = QFileInfo(path).fileName();
    // The match is case-sensitive and 5 is the length of the suffix: "a.json" gives "a", while
    // "a.JSON" stays whole.
    if (name.endsWith(QStringLiteral(".json")))
        name.chop(5);
    libraryId_ = name;
}

std::optional<QString> SavedMatchRecord::libraryId() const
{
    if (!path_.isEmpty())
        return libraryId_;
    return savedMatchId();
}

const bj::object& SavedMatchRecord::object() const
{
    // Decoding happens once per record; copies taken afterwards share the result, copies taken
    // before decode for themselves.
    if (!full_) {
        bj::value value;
        if (!path_.isEmpty()) {
            QString error;
            const auto bytes = readWholeFile(path_, &error);
            if (!bytes)
                throw json::JsonError(error.toStdString());
            value = json::parse(*bytes);
            if (!value.is_object())
                throw json::JsonError("expected an object in " + path_.toStdString());
        } else {
            // The bytes were checked when the record was read.
            value = bytes_.isEmpty() ? bj::value(bj::object()) : json::parse(bytes_);
        }
        // Reached after the checks that throw, so a failed read leaves full_ empty and the next
        // call tries again.
        full_ = std::make_shared<bj::object>(std::move(value.as_object()));
    }
    return *full_;
}

bj::object& SavedMatchRecord::object()
{
    (void)static_cast<const SavedMatchRecord&>(*this).object();
    // Copies may hold the same object, and a change made through this reference would show in them
    // too.
    if (full_.use_count() > 1)
        full_ = std::make_shared<bj::object>(*full_);
    // Both describe the object before the change. path_ stays, so libraryId() still names the
    // file.
    bytes_.clear();
    summary_.reset();
    return *full_;
}

const bj::value* SavedMatchRecord::field(std::string_view key) const
{
    if (full_)
        return full_->if_contains(key);
    return summary_ ? summary_->if_contains(key) : nullptr;
}

std::optional<QString> SavedMatchRecord::text(std::string_view key) const
{
    const bj::value* value = field(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return json::toQString(value->get_string());
}

std::optional<QString> SavedMatchRecord::savedOrCreatedAt() const
{
    if (auto savedAt = text("savedAt"))
        return savedAt;
    return text("createdAt");
}

int SavedMatchRecord::integer(std::string_view key) const
{
    const bj::value* value = field(key);
    if (!value || !json::isInteger(*value))
        return 0;
    const std::int64_t number = json::toInteger(*value, key);
    // A number outside the int range counts as missing: 3000000000 gives 0 instead of a wrapped
    // value.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

int SavedMatchRecord::eventCount() const
{
    if (!full_)
        return eventCount_;
    const bj::value* value = full_->if_contains("database");
    return value && value->is_array() ? static_cast<int>(value->get_array().size()) : 0;
}

bool SavedMatchRecord::isYoutubeMode() const
{
    const bj::value* value = field("isYoutubeMode");
    return value && value->is_bool() && value->get_bool();
}

bool SavedMatchRecord::hasVideo() const
{
    // A link stored while YouTube mode is off doesn't count, and a blank link in YouTube mode
    // still leaves the local path to be tried.
    if (isYoutubeMode() && !text("youtubeUrl").value_or(QString()).trimmed().isEmpty())
        return true;
    return !text("lastLocalVideoPath").value_or(QString()).isEmpty();
}

QString SavedMatchRecord::teamName(std::string_view key, const QString& fallback) const
{
    const QString name = text(key).value_or(QString()).trimmed();
    return name.isEmpty() ? fallback : name.toUpper();
}

QString SavedMatchRecord::homeTeamName() const
{
    return teamName("homeName", QStringLiteral("Mon \u00e9quipe"));
}

QString SavedMatchRecord::awayTeamName() const
{
    return teamName("opponentName", QStringLiteral("Adversaire"));
}

QString SavedMatchRecord::title() const
{
    const QString trimmed = label().value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return homeTeamName() + QStringLiteral(" \u2013 ") + awayTeamName();
}

} // namespace kelvoran
