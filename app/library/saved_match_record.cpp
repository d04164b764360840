#include "library/saved_match_record.h"

#include <limits>

namespace kelvoran {

std::optional<SavedMatchRecord> SavedMatchRecord::fromBytes(QByteArrayView bytes)
{
    try {
        json::bj::value value = json::parse(bytes);
        if (!value.is_object())
            return std::nullopt;
        return SavedMatchRecord(std::move(value.get_object()));
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
}

std::optional<QString> SavedMatchRecord::text(std::string_view key) const
{
    const json::bj::value* value = object_.if_contains(key);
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
    const json::bj::value* value = object_.if_contains(key);
    if (!value || !json::isInteger(*value))
        return 0;
    const std::int64_t number = json::toInteger(*value, key);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

int SavedMatchRecord::eventCount() const
{
    const json::bj::value* value = object_.if_contains("database");
    return value && value->is_array() ? static_cast<int>(value->get_array().size()) : 0;
}

bool SavedMatchRecord::isYoutubeMode() const
{
    const json::bj::value* value = object_.if_contains("isYoutubeMode");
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
