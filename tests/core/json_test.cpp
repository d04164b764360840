/*
 * Checks the JSON layer by round trips and refusals: text is parsed, read through typed readers or
 * written back, and compared with what went in. Malformed text, wrong types and numbers that JSON
 * cannot express must all surface as JsonError, so a caller has one exception to catch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json.h"

using namespace kelvoran;

TEST(Json, KeepsKeyOrderAndWritesCompactUnescapedUtf8)
{
    // The keys are out of alphabetical order and two characters lie outside ASCII, so equal bytes
    // show that nothing was sorted or escaped.
    const QByteArray text = QStringLiteral("{\"z\":1,\"a\":\"\u00e9\U0001F7E2\",\"m\":[true,null,-2]}").toUtf8();
    const auto value = json::parse(text);
    EXPECT_EQ(json::serialize(value), text);
    // Reals are written in exponent form and read back exactly.
    const double real = 0.1 + 0.2;
    // The sum is 0.30000000000000004, which takes 17 significant digits to read back as the same
    // double.
    EXPECT_EQ(json::parse(json::serialize(json::bj::value(real))).as_double(), real);
}

TEST(Json, IntegersAndRealsStayDistinct)
{
    const auto value = json::parse("{\"i\":1,\"r\":1.0,\"big\":18446744073709551615,\"neg\":-3}");
    const auto& obj = value.get_object();
    EXPECT_EQ(json::requireInt(obj, "i"), 1);
    EXPECT_EQ(json::requireInt(obj, "neg"), -3);
    EXPECT_THROW(json::requireInt(obj, "r"), json::JsonError);
    // 18446744073709551615 is 2^64 - 1: it parses, but does not fit a signed 64-bit integer.
    EXPECT_THROW(json::requireInt(obj, "big"), json::JsonError);
    // Where any number is accepted, an integer reads as a real.
    EXPECT_DOUBLE_EQ(*json::optionalNumber(obj, "i"), 1.0);
}

TEST(Json, OptionalReadersTakeMissingAndNullAsNone)
{
    const auto value = json::parse("{\"n\":null,\"s\":\"x\",\"i\":\"7\"}");
    const auto& obj = value.get_object();
    EXPECT_FALSE(json::optionalInt(obj, "n").has_value());
    EXPECT_FALSE(json::optionalInt(obj, "missing").has_value());
    EXPECT_EQ(json::optionalString(obj, "s"), QStringLiteral("x"));
    EXPECT_THROW(json::optionalInt(obj, "i"), json::JsonError); // text where an integer is wanted
    EXPECT_THROW(json::requireString(obj, "missing"), json::JsonError);
}

TEST(Json, MalformedOrHostileInputFailsCleanly)
{
    // The last case opens 10000 nested arrays, which must end in an error and not in an exhausted
    // stack.
    const QByteArray cases[] = {
        "",
        "{",
        "{\"a\":1}trailing",
        "[1,2,",
        "\xff\xfe",
        QByteArray(10000, '['),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(json::parse(bytes), json::JsonError) << bytes.left(20).toStdString();
}

// A number beyond the range of a double must not turn into text that no reader accepts.
TEST(Json, NumbersBeyondTheDoubleRangeReadAsTheLargestAndWriteBack)
{
    // 1e400 would overflow to infinity, which JSON cannot write, so it is clamped to this value;
    // 1e-400 underflows to 0.
    const double largest = std::numeric_limits<double>::max();
    const struct {
        const char* text;
        double read;
    } cases[] = {
        {"1e400", largest},
        {"-1e400", -largest},
        {"1e-400", 0.0},
        {"2.5", 2.5},
    };
    for (const auto& c : cases) {
        const auto value = json::parse(QByteArray("{\"shotX\":[") + c.text + "]}");
        EXPECT_EQ(value.at("shotX").at(0).as_double(), c.read) << c.text;
        const QByteArray written = json::serialize(value);
        EXPECT_EQ(json::parse(written), value) << written.toStdString();
    }
    for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
        json::bj::object obj;
        obj["x"] = json::bj::array{1, bad};
        EXPECT_THROW(json::serialize(obj), json::JsonError) << bad;
        // The result is finite for NaN too, so a value passed through this first can be
        // serialized.
        EXPECT_TRUE(std::isfinite(json::finiteOrClamped(bad)));
    }
}
