#include "library/listing_index.h"

#include <QStringList>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kelvoran {

namespace {

namespace bj = json::bj;

std::optional<qint64> signedOf(const bj::object& entry, std::string_view key)
{
    const bj::value* value = entry.if_contains(key);
    if (!value || !json::isInteger(*value))
        return std::nullopt;
    return json::toInteger(*value, key);
}

// Inode and device numbers use the whole unsigned range.
std::optional<quint64> unsignedOf(const bj::object& entry, std::string_view key)
{
    const bj::value* value = entry.if_contains(key);
    if (!value)
        return std::nullopt;
    if (value->is_uint64())
        return value->get_uint64();
    if (value->is_int64() && value->get_int64() >= 0)
        return quint64(value->get_int64());
    return std::nullopt;
}

// A name the listing itself would read in the folder: one ".json" file name, nothing more.
bool isListableName(const QString& name)
{
    return name.endsWith(QStringLiteral(".json")) && !name.contains(u'/') && !name.contains(QChar(u'\0'));
}

// What a listing keeps of a record: summary keys holding what the record reader keeps of them
// (scalars, or an empty list or object in place of a list or object).
bool isSummary(const bj::object& summary)
{
    for (const auto& entry : summary) {
        if (!SavedMatchRecord::isSummaryKey(std::string_view(entry.key())))
            return false;
        const bj::value& value = entry.value();
        if (value.is_array() ? !value.get_array().empty() : value.is_object() && !value.get_object().empty())
            return false;
        // What the record reader keeps is finite; this index's writer could not write it back.
        if (value.is_double() && !std::isfinite(value.get_double()))
            return false;
    }
    return true;
}

std::optional<std::pair<QString, IndexedFile>> entryOf(const bj::value& element, const QString& folder)
{
    const bj::object* entry = element.if_object();
    if (!entry)
        return std::nullopt;
    const bj::value* name = entry->if_contains("name");
    const bj::value* summary = entry->if_contains("summary");
    if (!name || !name->is_string() || !summary || !summary->is_object() || !isSummary(summary->get_object()))
        return std::nullopt;
    const QString fileName = json::toQString(name->get_string());
    const auto size = signedOf(*entry, "size");
    const auto modified = signedOf(*entry, "modifiedNs");
    const auto changed = signedOf(*entry, "changedNs");
    const auto listedAt = signedOf(*entry, "listedAtNs");
    const auto events = signedOf(*entry, "events");
    const auto inode = unsignedOf(*entry, "inode");
    const auto device = unsignedOf(*entry, "device");
    if (!isListableName(fileName) || !size || !modified || !changed || !listedAt || !events || !inode || !device || *events < 0
        || *events > std::numeric_limits<int>::max())
        return std::nullopt;
    IndexedFile file;
    file.identity = FileIdentity{*size, *modified, *changed, *inode, *device};
    file.listedAtNs = *listedAt;
    // Copied out of the arena of the index's tree, which goes when the index is read.
    bj::object kept(summary->get_object(), bj::storage_ptr());
    file.record = SavedMatchRecord::fromSummary(folder + u'/' + fileName, std::move(kept), int(*events));
    return std::pair{fileName, std::move(file)};
}

} // namespace

QString listingIndexPath(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/library_index.json");
}

QByteArray encodeListingIndex(const QHash<QString, IndexedFile>& files)
{
    // In name order, so the same library always gives the same bytes.
    QStringList names;
    names.reserve(files.size());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (it.value().record.summary())
            names.append(it.key());
    }
    names.sort();
    // Written entry by entry: a library of thousands of matches never has its whole index as
    // one tree in memory.
    QByteArray out = "{\"format\":" + QByteArray::number(kListingIndexFormat) + ",\"files\":[";
    bool first = true;
    for (const QString& name : names) {
        const IndexedFile& file = *files.constFind(name);
        bj::object entry;
        entry.reserve(9);
        entry.emplace("name", json::toJsonString(name));
        entry.emplace("size", file.identity.size);
        entry.emplace("modifiedNs", file.identity.modifiedNs);
        entry.emplace("changedNs", file.identity.changedNs);
        entry.emplace("inode", std::uint64_t(file.identity.inode));
        entry.emplace("device", std::uint64_t(file.identity.device));
        entry.emplace("listedAtNs", file.listedAtNs);
        entry.emplace("events", file.record.eventCount());
        entry.emplace("summary", *file.record.summary());
        if (!first)
            out += ',';
        first = false;
        out += json::serialize(entry);
    }
    out += "]}";
    return out;
}

QHash<QString, IndexedFile> decodeListingIndex(const QByteArray& bytes, const QString& folder)
{
    QHash<QString, IndexedFile> files;
    // The index's tree lives in one arena, given back in large blocks as soon as the entries are
    // read: an index of thousands of files leaves nothing behind in memory but their summaries.
    bj::monotonic_resource arena;
    bj::parse_options options;
    options.max_depth = 64;
    bj::error_code ec;
    const bj::value index = bj::parse(bj::string_view(bytes.constData(), std::size_t(bytes.size())), ec, &arena, options);
    if (ec)
        return files;
    const bj::object* top = index.if_object();
    const bj::value* format = top ? top->if_contains("format") : nullptr;
    const bj::value* entries = top ? top->if_contains("files") : nullptr;
    if (!format || !json::isInteger(*format) || json::toInteger(*format, "format") != kListingIndexFormat || !entries
        || !entries->is_array())
        return files;
    files.reserve(qsizetype(entries->get_array().size()));
    for (const bj::value& element : entries->get_array()) {
        if (auto entry = entryOf(element, folder))
            files.insert(entry->first, std::move(entry->second));
    }
    return files;
}

} // namespace kelvoran
