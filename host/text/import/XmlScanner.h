#pragma once
// A streaming reader of the XML that workbook parts are written in, made for
// speed on sheets of a million cells: it hands its handler each element's
// local name (any prefix dropped), its attributes and its text as views into
// the bytes it holds, decoding only where an entity or a line end asks for it.
//
// It reads UTF-8 only and checks what a well-formed part must be: names,
// quoted attribute values, tags that close in order, one root element, the
// five predefined entities and character references, characters XML allows,
// valid UTF-8 in values and text. A document type is refused (a workbook
// part has none, and entities stay out). A construct whose bytes arrive in
// several pieces is scanned again only once the bytes held have doubled, so
// a part built to make the reader rescan still costs linear time.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qhost::xlsx {

struct XmlAttribute {
    std::string_view name; // local name
    std::string_view value;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view local, std::span<const XmlAttribute> attributes) = 0;
    virtual void EndElement(std::string_view local) = 0;
    // Character data; one run of text may come in several calls.
    virtual void Text(std::string_view text) = 0;
    // True once the handler wants no more events.
    virtual bool Stopped() const = 0;
};

class XmlScanner {
public:
    explicit XmlScanner(XmlHandler& handler) : handler_(handler) {}

    // True when the part declares (or its first bytes show) an encoding other
    // than UTF-8: such a part is for a general parser.
    static bool NeedsOtherEncoding(std::string_view firstBytes);

    // Reads the next bytes of the part; false once it is malformed or the
    // handler stopped.
    bool Feed(std::string_view bytes);
    // The end of the part: false when it ends inside a construct or an element.
    bool Finish();

    bool Failed() const { return !error_.empty(); }
    // Why it is malformed, with the line.
    std::string Error() const;

private:
    enum class Step { kDone, kMore, kFailed };

    bool Scan(bool atEnd);
    Step ScanMarkup(std::size_t& at);
    Step ScanText(std::size_t& at, bool atEnd);
    Step ScanStartTag(std::size_t& at);
    Step ScanEndTag(std::size_t& at);
    Step SkipPast(std::size_t& at, std::string_view terminator, std::size_t from);
    Step ScanCharacterData(std::size_t& at);
    enum class Kind { kText, kAttribute, kCharacterData };
    // The view the handler gets for raw characters: `raw` itself or `out`
    // holding it decoded; false when the characters are not XML's.
    bool Characters(std::string_view raw, Kind kind, std::string& out, std::string_view& view);
    bool Decode(std::string_view raw, Kind kind, std::string& out);
    bool Fail(std::string why, std::size_t at);
    Step Refuse(std::string why, std::size_t at);
    void Consume(std::size_t upTo);

    XmlHandler& handler_;
    std::string buffer_;
    std::size_t lineAtBufferStart_ = 1;
    // The bytes held before an unfinished construct is scanned again.
    std::size_t retryAt_ = 0;
    bool started_ = false, sawRoot_ = false;
    // The open elements' qualified names, one after another.
    std::string openNames_;
    std::vector<std::size_t> openLengths_;
    std::vector<XmlAttribute> attributes_;
    std::vector<std::string> decodedValues_;
    std::string decodedText_;
    std::string error_;
    std::size_t errorLine_ = 0;
};

} // namespace qhost::xlsx
