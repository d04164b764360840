/*
 * Turns JSON bytes into a boost::json tree and back, and reads typed values out of such a tree.
 * Parsing clamps non-finite numbers and serializing refuses them, so a tree fresh from the parser
 * passes the writer's check. The readers of one key share a path: look the key up, check the kind,
 * then convert, with any failure leaving as a JsonError that names the key. Nothing is kept
 * between calls.
 */
#include "core/json.h"

#include <boost/json/serialize.hpp>
#include <boost/json/serializer.hpp>
#include <boost/json/stream_parser.hpp>

#include <cmath>
#include <limits>

namespace kelvoran::json {

namespace {

// Builds the message from the problem followed by the quoted key: "missing key" and "score" give:
// missing key "score". Being noreturn, it lets callers go on as if the check had passed.
[[noreturn]] void fail(std::string_view key, std::string_view problem)
{
    std::string message(problem);
    message += " \"";
    message += key;
    message += '"';
    throw JsonError(message);
}

// The pointer leads into obj and is null when the key is missing. A key holding null still gives a
// pointer, which is how the readers tell the two apart.
const bj::value* findKey(const bj::object& obj, std::string_view key)
{
    return obj.if_contains(key);
}

// A number beyond the range of a double reads as an infinity, which no JSON text can hold:
// it is brought back to the largest finite value of its sign, so that whatever is read can be
// written again.
void clampNonFinite(bj::value& value)
{
    switch (value.kind()) {
    case bj::kind::double_:
        value = finiteOrClamped(value.get_double());
        break;
    case bj::kind::array:
        for (bj::value& item : value.get_array())
            clampNonFinite(item);
        break;
    case bj::kind::object:
        for (auto& entry : value.get_object())
            clampNonFinite(entry.value());
        break;
    default:
        break;
    }
}

// Stops at the first infinity or NaN found. Integers, texts, booleans and null fall to the
// default, as they can't be non-finite.
bool holdsNonFinite(const bj::value& value)
{
    switch (value.kind()) {
    case bj::kind::double_:
        return !std::isfinite(value.get_double());
    case bj::kind::array:
        for (const bj::value& item : value.get_array()) {
            if (holdsNonFinite(item))
                return true;
        }
        return false;
    case bj::kind::object:
        for (const auto& entry : value.get_object()) {
            if (holdsNonFinite(entry.value()))
                return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace

double finiteOrClamped(double number)
{
    if (std::isfinite(number))
        return number;
    // NaN has to be caught before the sign test: it compares false with everything, so it would
    // otherwise come out as the lowest double.
    if (std::isnan(number))
        return 0.0;
    return number > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
}

bj::value parse(QByteArrayView bytes, std::size_t maxDepth)
{
    bj::parse_options options;
    options.max_depth = maxDepth;
    bj::stream_parser parser({}, options);
    boost::system::error_code ec;
    // Reports syntax errors and trailing bytes, but input that merely stops early, such as [1,
    // raises no error until finish() is called.
    parser.write(bytes.data(), static_cast<std::size_t>(bytes.size()), ec);
    if (!ec)
        parser.finish(ec);
    if (ec)
        throw JsonError("invalid JSON: " + ec.message());
    bj::value value = parser.release();
    clampNonFinite(value);
    return value;
}

QByteArray serialize(const bj::value& value)
{
    // Infinity and NaN have no JSON form; a writer must never produce text its reader refuses.
    if (holdsNonFinite(value))
        throw JsonError("a number is not finite");
    // Written straight into the result, which doubles when it runs short: boost's own
    // serialize(value) grows its string in small steps and made a 3 MB match snapshot take
    // twenty times as long as the encoding itself.
    bj::serializer serializer;
    // The serializer keeps only a pointer, so value must stay alive and unchanged until the loop
    // ends.
    serializer.reset(&value);
    QByteArray out;
    out.resize(64 * 1024);
    qsizetype used = 0;
    // Each round writes behind the bytes already used. With 62000 of 65536 bytes filled, 3536
    // remain, below 4096, so the buffer first doubles to 131072. The write address is worked out
    // afresh each time because growing can move the buffer.
    while (!serializer.done()) {
        if (out.size() - used < 4096)
            out.resize(out.size() * 2);
        const std::string_view part = serializer.read(out.data() + used, static_cast<std::size_t>(out.size() - used));
        used += static_cast<qsizetype>(part.size());
    }
    // Cuts off the unused tail, which would otherwise follow the JSON text as stray bytes.
    out.resize(used);
    return out;
}

bj::string toJsonString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return bj::string(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString toQString(const bj::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The result refers into value and copies nothing, so it's valid only as long as value is.
const bj::object& asObject(const bj::value& value, std::string_view what)
{
    if (!value.is_object())
        fail(what, "expected an object for");
    return value.get_object();
}

const bj::array& asArray(const bj::value& value, std::string_view what)
{
    if (!value.is_array())
        fail(what, "expected a list for");
    return value.get_array();
}

bool isInteger(const bj::value& value)
{
    if (value.is_int64())
        return true;
    // An unsigned value counts only up to 9223372036854775807; one more would not fit the signed
    // result of toInteger().
    return value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

std::int64_t toInteger(const bj::value& value, std::string_view key)
{
    if (value.is_int64())
        return value.get_int64();
    // The signed kind is already handled, so a yes here means an unsigned value in range: the cast
    // can't overflow.
    if (isInteger(value))
        return static_cast<std::int64_t>(value.get_uint64());
    fail(key, "expected an integer for");
}

// A key holding null isn't missing here: it fails as a wrong type in toInteger().
std::int64_t requireInt(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v)
        fail(key, "missing key");
    return toInteger(*v, key);
}

QString requireString(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v)
        fail(key, "missing key");
    if (!v->is_string())
        fail(key, "expected a text for");
    return toQString(v->get_string());
}

bool requireBool(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v)
        fail(key, "missing key");
    if (!v->is_bool())
        fail(key, "expected true or false for");
    return v->get_bool();
}

double requireNumber(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v)
        fail(key, "missing key");
    if (!v->is_number())
        fail(key, "expected a number for");
    // Integers are accepted too, so 3 reads as 3.0; beyond 2^53 an integer may be rounded to the
    // nearest double.
    return v->to_number<double>();
}

const bj::array& requireArray(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v)
        fail(key, "missing key");
    return asArray(*v, key);
}

std::optional<std::int64_t> optionalInt(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    return toInteger(*v, key);
}

std::optional<double> optionalNumber(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_number())
        fail(key, "expected a number for");
    return v->to_number<double>();
}

std::optional<QString> optionalString(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_string())
        fail(key, "expected a text for");
    return toQString(v->get_string());
}

std::optional<bool> optionalBool(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v || v->is_null())
        return std::nullopt;
    if (!v->is_bool())
        fail(key, "expected true or false for");
    return v->get_bool();
}

// Doesn't throw, unlike the readers by key. An empty list gives an empty QStringList, not none,
// while ["a", 1] gives none as a whole.
std::optional<QStringList> textList(const bj::value& value)
{
    if (!value.is_array())
        return std::nullopt;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(value.get_array().size()));
    for (const bj::value& item : value.get_array()) {
        if (!item.is_string())
            return std::nullopt;
        texts.append(toQString(item.get_string()));
    }
    return texts;
}

const bj::array* optionalArray(const bj::object& obj, std::string_view key)
{
    const bj::value* v = findKey(obj, key);
    if (!v || v->is_null())
        return nullptr;
    // Points into obj. An empty list still gives a non-null pointer, so null means only a missing
    // key or a null value.
    return &asArray(*v, key);
}

bj::value orNull(const std::optional<std::int64_t>& value)
{
    return value ? bj::value(*value) : bj::value(nullptr);
}

// An infinity or NaN passes through unchanged here, and serialize() then throws on it.
bj::value orNull(const std::optional<double>& value)
{
    return value ? bj::value(*value) : bj::value(nullptr);
}

// A text that is present but empty is written as "", not as null.
bj::value orNull(const std::optional<QString>& value)
{
    return value ? bj::value(toJsonString(*value)) : bj::value(nullptr);
}

} // namespace kelvoran::json
