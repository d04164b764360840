#include "library/saved_match_record.h"

#include <boost/json/basic_parser_impl.hpp>

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

#include "core/file_io.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// What a listed record keeps before its whole object is read: what the cards show, the sort
// key, the names of the duplicate check and the video source that an export attaches.
bool isSummaryKey(std::string_view key)
{
    static constexpr std::array<std::string_view, 12> keys = {
        "savedAt", "homeScore", "awayScore", "opponentName", "homeName", "isYoutubeMode", "isLiveMode",
        "youtubeUrl", "lastLocalVideoPath", "savedMatchId", "label", "createdAt"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Reads a whole document without building it: keeps the top-level scalar values in order
// (a repeated key keeps its first place and its last value, as the full reader does) and
// counts the elements of "database".
struct SummaryHandler {
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    int depth = 0;
    bool topIsObject = false;
    bool keyDone = true;
    std::string key;
    std::string text;
    bj::object summary;
    int eventCount = 0;

    void store(bj::value value)
    {
        if (isSummaryKey(key))
            summary.insert_or_assign(key, std::move(value));
    }

    bool on_document_begin(bj::error_code&) { return true; }
    bool on_document_end(bj::error_code&) { return true; }
    bool on_object_begin(bj::error_code&)
    {
        if (depth == 0)
            topIsObject = true;
        ++depth;
        return true;
    }
    bool on_object_end(std::size_t, bj::error_code&)
    {
        if (--depth == 1)
            store(bj::object());
        return true;
    }
    bool on_array_begin(bj::error_code&)
    {
        ++depth;
        return true;
    }
    bool on_array_end(std::size_t n, bj::error_code&)
    {
        if (--depth == 1) {
            if (key == "database")
                eventCount = n > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
            store(bj::array());
        }
        return true;
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        if (depth == 1) {
            if (keyDone) {
                key.clear();
                keyDone = false;
            }
            key.append(s.data(), s.size());
        }
        return true;
    }
    bool on_key(bj::string_view s, std::size_t n, bj::error_code& ec)
    {
        on_key_part(s, n, ec);
        if (depth == 1)
            keyDone = true;
        return true;
    }
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        if (depth == 1)
            text.append(s.data(), s.size());
        return true;
    }
    bool on_string(bj::string_view s, std::size_t, bj::error_code&)
    {
        if (depth == 1) {
            text.append(s.data(), s.size());
            store(bj::string(text));
            text.clear();
        }
        return true;
    }
    bool on_number_part(bj::string_view, bj::error_code&) { return true; }
    bool on_int64(std::int64_t i, bj::string_view, bj::error_code&)
    {
        if (depth == 1)
            store(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, bj::string_view, bj::error_code&)
    {
        if (depth == 1)
            store(u);
        return true;
    }
    bool on_double(double d, bj::string_view, bj::error_code&)
    {
        if (depth == 1)
            store(json::finiteOrClamped(d));
        return true;
    }
    bool on_bool(bool b, bj::error_code&)
    {
        if (depth == 1)
            store(b);
        return true;
    }
    bool on_null(bj::error_code&)
    {
        if (depth == 1)
            store(nullptr);
        return true;
    }
    bool on_comment_part(bj::string_view, bj::error_code&) { return true; }
    bool on_comment(bj::string_view, bj::error_code&) { return true; }
};

} // namespace

SavedMatchRecord::SavedMatchRecord(bj::object object) : full_(std::make_shared<bj::object>(std::move(object))) {}

std::optional<SavedMatchRecord> SavedMatchRecord::fromBytes(const QByteArray& bytes)
{
    // The same limits as the full reader (json::parse), so both accept the same files.
    bj::parse_options options;
    options.max_depth = 64;
    bj::basic_parser<SummaryHandler> parser(options);
    bj::error_code ec;
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const std::size_t used = parser.write_some(false, bytes.constData(), size, ec);
    if (ec || !parser.done() || used != size || !parser.handler().topIsObject)
        return std::nullopt;
    SavedMatchRecord record;
    record.summary_ = std::make_shared<const bj::object>(std::move(const_cast<SummaryHandler&>(parser.handler()).summary));
    record.eventCount_ = parser.handler().eventCount;
    record.bytes_ = bytes;
    return record;
}

std::optional<SavedMatchRecord> SavedMatchRecord::fromFile(const QString& path, const QByteArray& bytes)
{
    auto record = fromBytes(bytes);
    if (!record)
        return std::nullopt;
    record->bytes_.clear();
    record->path_ = path;
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QStringLiteral(".json")))
        name.chop(5);
    record->libraryId_ = name;
    return record;
}

std::optional<QString> SavedMatchRecord::libraryId() const
{
    if (!path_.isEmpty())
        return libraryId_;
    return savedMatchId();
}

const bj::object& SavedMatchRecord::object() const
{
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
        full_ = std::make_shared<bj::object>(std::move(value.as_object()));
    }
    return *full_;
}

bj::object& SavedMatchRecord::object()
{
    (void)static_cast<const SavedMatchRecord&>(*this).object();
    if (full_.use_count() > 1)
        full_ = std::make_shared<bj::object>(*full_);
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
