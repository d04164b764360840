#pragma once

#include <boost/json/basic_parser_impl.hpp>

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json.h"

// Reading a document without building it. Listing a library and opening the season read
// thousands of files for a handful of their values; building each file's whole tree only to
// look at those costs more than reading the bytes. Include this header only where a reader
// needs it: the parser's implementation comes with it.
namespace kelvoran::json {

// skimObject hands the values of a document to a sink, with their depth: 0 is the document
// itself, 1 a value of the top-level object, 2 a value inside one of those, and so on.
// A sink provides:
//   void key(int depth, std::string_view key);           // a key of an object at that depth
//   void text(int depth, std::string_view text);
//   template <class T> void scalar(int depth, T value);   // std::int64_t, std::uint64_t,
//                                                         // double (finite), bool, std::nullptr_t
//   void begin(int depth, bool isArray);                  // a list or object starts as a value
//   void end(int depth, bool isArray, std::size_t size);  // ... and ends, with its element count
// A key is followed by its value, so a sink knows which key a value belongs to.
template <class Sink>
class SkimHandler {
public:
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);

    explicit SkimHandler(Sink* sink) : sink_(sink) {}

    [[nodiscard]] bool topIsObject() const { return topIsObject_; }

    bool on_document_begin(bj::error_code&) { return true; }
    bool on_document_end(bj::error_code&) { return true; }
    bool on_object_begin(bj::error_code&)
    {
        if (depth_ == 0)
            topIsObject_ = true;
        sink_->begin(depth_++, false);
        return true;
    }
    bool on_object_end(std::size_t n, bj::error_code&)
    {
        sink_->end(--depth_, false, n);
        return true;
    }
    bool on_array_begin(bj::error_code&)
    {
        sink_->begin(depth_++, true);
        return true;
    }
    bool on_array_end(std::size_t n, bj::error_code&)
    {
        sink_->end(--depth_, true, n);
        return true;
    }
    bool on_key_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        key_.append(s.data(), s.size());
        return true;
    }
    bool on_key(bj::string_view s, std::size_t, bj::error_code&)
    {
        sink_->key(depth_, whole(key_, s));
        key_.clear();
        return true;
    }
    bool on_string_part(bj::string_view s, std::size_t, bj::error_code&)
    {
        text_.append(s.data(), s.size());
        return true;
    }
    bool on_string(bj::string_view s, std::size_t, bj::error_code&)
    {
        sink_->text(depth_, whole(text_, s));
        text_.clear();
        return true;
    }
    bool on_number_part(bj::string_view, bj::error_code&) { return true; }
    bool on_int64(std::int64_t i, bj::string_view, bj::error_code&)
    {
        sink_->scalar(depth_, i);
        return true;
    }
    bool on_uint64(std::uint64_t u, bj::string_view, bj::error_code&)
    {
        sink_->scalar(depth_, u);
        return true;
    }
    bool on_double(double d, bj::string_view, bj::error_code&)
    {
        // As parse() reads it: beyond the range of a double is the largest one of its sign.
        sink_->scalar(depth_, finiteOrClamped(d));
        return true;
    }
    bool on_bool(bool b, bj::error_code&)
    {
        sink_->scalar(depth_, b);
        return true;
    }
    bool on_null(bj::error_code&)
    {
        sink_->scalar(depth_, nullptr);
        return true;
    }
    bool on_comment_part(bj::string_view, bj::error_code&) { return true; }
    bool on_comment(bj::string_view, bj::error_code&) { return true; }

private:
    // The whole text from its last piece: one read in a single piece is handed over without a
    // copy; the caller clears the parts afterwards.
    static std::string_view whole(std::string& parts, bj::string_view last)
    {
        if (parts.empty())
            return std::string_view(last.data(), last.size());
        parts.append(last.data(), last.size());
        return parts;
    }

    Sink* sink_;
    int depth_ = 0;
    bool topIsObject_ = false;
    std::string key_;
    std::string text_;
};

// True when the bytes hold exactly one JSON object, under the same rules and limits as
// parse(), so a skimmed file is one the full reader accepts and the other way round.
template <class Sink>
bool skimObject(QByteArrayView bytes, Sink& sink, std::size_t maxDepth = 64)
{
    bj::parse_options options;
    options.max_depth = maxDepth;
    bj::basic_parser<SkimHandler<Sink>> parser(options, &sink);
    bj::error_code ec;
    const auto size = static_cast<std::size_t>(bytes.size());
    const std::size_t used = parser.write_some(false, bytes.data(), size, ec);
    return !ec && parser.done() && used == size && parser.handler().topIsObject();
}

} // namespace kelvoran::json
