#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "kelvoran_app_export.h"

// The single JSON module of the application. Every reader and writer of the project goes
// through it so that the same rules hold everywhere: keys keep the order in which they are
// written (and the order of the file on import), integers and reals stay distinct, output is
// compact UTF-8 without escaping non-ASCII characters.
namespace kelvoran::json {

namespace bj = boost::json;

// Thrown by every reader on malformed bytes, a missing key or a value of the wrong type.
class KELVORAN_APP_EXPORT JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& what) : std::runtime_error(what) {}
};

// Parses a whole document. Throws JsonError on syntax errors, trailing bytes and nesting
// deeper than maxDepth (so hostile input can't exhaust the stack). A number beyond the range
// of a double (1e400) reads as the largest double of its sign.
KELVORAN_APP_EXPORT bj::value parse(QByteArrayView bytes, std::size_t maxDepth = 64);
// Throws JsonError when the value holds an infinity or NaN: they have no JSON form.
KELVORAN_APP_EXPORT QByteArray serialize(const bj::value& value);
// The number itself when finite; an infinity becomes the largest double of its sign, NaN 0.
KELVORAN_APP_EXPORT double finiteOrClamped(double number);

KELVORAN_APP_EXPORT bj::string toJsonString(const QString& text);
KELVORAN_APP_EXPORT QString toQString(const bj::string& text);
KELVORAN_APP_EXPORT QString toQString(std::string_view text);

KELVORAN_APP_EXPORT const bj::object& asObject(const bj::value& value, std::string_view what);
KELVORAN_APP_EXPORT const bj::array& asArray(const bj::value& value, std::string_view what);

// Integer rules: a JSON integer (no fraction, no exponent) that fits in 64 bits. A real
// such as 1.0 is refused where an integer is required.
KELVORAN_APP_EXPORT bool isInteger(const bj::value& value);
KELVORAN_APP_EXPORT std::int64_t toInteger(const bj::value& value, std::string_view key);

// Readers of one key of an object. "require" fails on a missing key or the wrong type;
// "optional" accepts a missing key or null as none and fails on the wrong type.
KELVORAN_APP_EXPORT std::int64_t requireInt(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT QString requireString(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT bool requireBool(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT double requireNumber(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT const bj::array& requireArray(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT std::optional<std::int64_t> optionalInt(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT std::optional<double> optionalNumber(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT std::optional<QString> optionalString(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT std::optional<bool> optionalBool(const bj::object& obj, std::string_view key);
KELVORAN_APP_EXPORT const bj::array* optionalArray(const bj::object& obj, std::string_view key);

// A list of texts; none when the value is not a list or one element is not a text.
KELVORAN_APP_EXPORT std::optional<QStringList> textList(const bj::value& value);

// Writers of optional values: none becomes null.
KELVORAN_APP_EXPORT bj::value orNull(const std::optional<std::int64_t>& value);
KELVORAN_APP_EXPORT bj::value orNull(const std::optional<double>& value);
KELVORAN_APP_EXPORT bj::value orNull(const std::optional<QString>& value);

} // namespace kelvoran::json
