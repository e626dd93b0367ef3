// The workbook parts' fast XML reader against expat, the general parser it
// stands in for: the same elements, attributes and text for well-formed
// parts, however the bytes are split, and a refusal for malformed ones.

#include "host/text/import/XmlScanner.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

using qhost::xlsx::XmlAttribute;
using qhost::xlsx::XmlHandler;
using qhost::xlsx::XmlScanner;

// Expat is created here without namespace processing, so it hands over names as written, prefix
// included. Cutting after the last colon turns "x:b" into "b", the form in which the scanner's
// events are compared; a name without a colon passes unchanged.
std::string Local(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Every event as a line of text; adjacent texts joined, as a reader collects them.
class Recorder : public XmlHandler {
public:
    // Pending text is flushed before the tag is logged, so text keeps its place between the tags
    // around it.
    void StartElement(std::string_view local, std::span<const XmlAttribute> attributes) override {
        Flush();
        log.append("<").append(local);
        for (const auto& a : attributes)
            log.append(" ").append(a.name).append("=[").append(a.value).append("]");
        log.append(">\n");
        // The element that matches is still logged; the flag only shows when Stopped() is next
        // asked.
        if (local == stopAt) stopped = true;
    }
    void EndElement(std::string_view local) override {
        Flush();
        log.append("</").append(local).append(">\n");
    }
    // Text is only gathered here, because the two parsers may cut the same run at different
    // points. Logging each call would make equal documents look different.
    void Text(std::string_view text) override { pending += text; }
    bool Stopped() const override { return stopped; }
    // Does nothing when no text is pending, so an element without text leaves no "text[]" line.
    // Call it once more after the last event before reading the log.
    void Flush() {
        if (!pending.empty()) log.append("text[").append(pending).append("]\n");
        pending.clear();
    }

    std::string log, pending, stopAt;
    bool stopped = false;
};

// The events expat gives, or "malformed".
std::string ExpatEvents(const std::string& xml) {
    Recorder r;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &r);
    XML_SetElementHandler(
        p,
        [](void* self, const XML_Char* name, const XML_Char** atts) {
            // The strings live in these arrays until StartElement returns, so the list entries may
            // refer to them. Attributes past the 32nd are dropped from the comparison.
            std::string names[32], values[32];
            XmlAttribute list[32];
            int n = 0;
            // Expat passes names and values alternately, ended by a null pointer: attribute n has
            // its name at 2n and its value at 2n + 1.
            for (; atts[2 * n] && n < 32; ++n) {
                names[n] = Local(atts[2 * n]);
                values[n] = atts[2 * n + 1];
                list[n] = {names[n], values[n]};
            }
            static_cast<Recorder*>(self)->StartElement(Local(name), {list, std::size_t(n)});
        },
        [](void* self, const XML_Char* name) {
            static_cast<Recorder*>(self)->EndElement(Local(name));
        });
    XML_SetCharacterDataHandler(p, [](void* self, const XML_Char* s, int len) {
        static_cast<Recorder*>(self)->Text(std::string_view(s, std::size_t(len)));
    });
    // The last argument marks this as the final buffer; without it an unclosed "<a>" would count
    // as merely unfinished, not as an error.
    const bool ok = XML_Parse(p, xml.data(), int(xml.size()), 1) != XML_STATUS_ERROR;
    XML_ParserFree(p);
    r.Flush();
    // Events logged before an error are discarded, so both parsers need only agree on the refusal,
    // not on how far they got.
    return ok ? r.log : "malformed";
}

// The scanner's events with the bytes fed `piece` at a time, or "malformed".
std::string ScannerEvents(const std::string& xml, std::size_t piece) {
    Recorder r;
    XmlScanner scanner(r);
    bool ok = true;
    // The piece must not be zero, or the loop would not advance. The last substr is cut to what
    // remains, and an empty document skips the loop, leaving the refusal to Finish.
    for (std::size_t at = 0; ok && at < xml.size(); at += piece)
        ok = scanner.Feed(std::string_view(xml).substr(at, piece));
    ok = ok && scanner.Finish();
    r.Flush();
    return ok ? r.log : "malformed";
}

// Among the rules covered are line ends and attribute whitespace: "one\r\ntwo\rthree" reads as
// three lines parted by single "\n", and "l1\r\nl2\tl3\nl4" in an attribute becomes "l1 l2 l3 l4".
const char* const kWellFormed[] = {
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="m" xmlns:x="n"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>)"
    R"(<c r="B1" t='inlineStr'><is><t xml:space="preserve"> 甲 &amp; 乙 </t></is></c></row>)"
    R"(</sheetData></worksheet>)",
    "\xEF\xBB\xBF<x:a  x:b = \"1\"\t c='&lt;&#38;&#x4E2D;&quot;&apos;&gt;'/>",
    "<a>one\r\ntwo\rthree\nfour</a>",
    "<a v=\"l1\r\nl2\tl3\nl4\">x</a>",
    "<a><![CDATA[<b>&amp;</b>]]>tail<!-- a <comment> --><?pi data?></a>",
    "<!-- before --><?pi?>\n<a/>\n<!-- after -->\n",
    "<a><b><c/></b><b></b ></a>",
    "<r><t>\xF0\x9F\x98\x80 中文 \xC3\xA9</t></r>",
    "<r>&#x10FFFF;&#9;</r>",
};

// The byte cases include a cut-off sequence (C3), an encoded surrogate (ED A0 80) and U+FFFF (EF
// BF BF), which XML forbids even though its UTF-8 is well formed.
const char* const kMalformed[] = {
    "",
    "<a>",
    "<a></b>",
    "<a><b></a></b>",
    "<a/><b/>",
    "text<a/>",
    "<a/>text",
    "<a x=1/>",
    "<a x=\"1\"y=\"2\"/>",
    "<a x=\"<\"/>",
    "<a>&unknown;</a>",
    "<a>&#0;</a>",
    "<a>&#xD800;</a>",
    "<a>&#x110000;</a>",
    "<a>& amp;</a>",
    "<a>\x01</a>",
    "<a>\xFF</a>",
    "<a>\xC3</a>",
    "<a>\xED\xA0\x80</a>",
    "<a>\xEF\xBF\xBF</a>",
    "<a><!DOCTYPE a></a>",
    "<1a/>",
    "<a></>",
    "<a><![CDATA[open</a>",
    "<a><!-- open</a>",
    "<a x=\"1\"",
};

TEST(XmlScannerTest, ReadsWellFormedPartsAsExpatDoesInPiecesOfAnySize) {
    for (const char* xml : kWellFormed) {
        SCOPED_TRACE(xml);
        const std::string expected = ExpatEvents(xml);
        // Without this check, two refusals would compare equal and the case would pass without
        // testing any events.
        ASSERT_NE(expected, "malformed");
        // The small sizes cut inside tags, references and multibyte characters; the largest
        // exceeds every entry and so feeds it whole.
        for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7),
                                  std::size_t(64), std::size_t(1) << 20})
            EXPECT_EQ(ScannerEvents(xml, piece), expected) << "pieces of " << piece;
    }
}

TEST(XmlScannerTest, RefusesWhatExpatRefuses) {
    for (const char* xml : kMalformed) {
        SCOPED_TRACE(xml);
        // Confirms that expat itself refuses the entry, so the table cannot demand more strictness
        // than the reference parser.
        EXPECT_EQ(ExpatEvents(xml), "malformed");
        for (std::size_t piece : {std::size_t(1), std::size_t(5), std::size_t(1) << 20})
            EXPECT_EQ(ScannerEvents(xml, piece), "malformed") << "pieces of " << piece;
    }
}

// Expat reads a document type, and the workbook reader stops it there: the
// scanner refuses it outright, entities and all.
TEST(XmlScannerTest, RefusesADocumentType) {
    const std::string xml = "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    Recorder r;
    XmlScanner scanner(r);
    EXPECT_FALSE(scanner.Feed(xml) && scanner.Finish());
    EXPECT_EQ(scanner.Error(), "line 1: a document type in a workbook part");
    EXPECT_EQ(r.log, "");
}

TEST(XmlScannerTest, ErrorNamesTheLine) {
    Recorder r;
    XmlScanner scanner(r);
    EXPECT_TRUE(scanner.Feed("<a>\n<b>\n"));
    EXPECT_FALSE(scanner.Feed("</c>"));
    EXPECT_EQ(scanner.Error(), "line 3: an end tag that closes no open element");
}

TEST(XmlScannerTest, StopsWhenTheHandlerAsks) {
    Recorder r;
    r.stopAt = "b";
    XmlScanner scanner(r);
    EXPECT_FALSE(scanner.Feed("<a><b/><c/>"));
    // A stop also makes Feed return false, so Failed() is what tells it from malformed input. The
    // log below has no "</b>": even the end of the self-closing element is withheld.
    EXPECT_FALSE(scanner.Failed());
    EXPECT_EQ(r.log, "<a>\n<b>\n");
}

TEST(XmlScannerTest, OtherEncodingsGoToTheGeneralParser) {
    EXPECT_FALSE(XmlScanner::NeedsOtherEncoding("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"));
    EXPECT_FALSE(XmlScanner::NeedsOtherEncoding("<?xml version='1.0' encoding='utf-8'?><a/>"));
    EXPECT_FALSE(XmlScanner::NeedsOtherEncoding("\xEF\xBB\xBF<a/>"));
    EXPECT_FALSE(XmlScanner::NeedsOtherEncoding("<a/>"));
    EXPECT_TRUE(XmlScanner::NeedsOtherEncoding("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The explicit lengths keep the zero bytes, at which a plain C string would end. This is
    // UTF-16 with a byte order mark, the next one without.
    EXPECT_TRUE(XmlScanner::NeedsOtherEncoding(std::string_view("\xFF\xFE<\0a\0", 6)));
    EXPECT_TRUE(XmlScanner::NeedsOtherEncoding(std::string_view("<\0a\0", 4)));
}

// A text run or a tag split into many pieces is not rescanned from its
// start for each piece: a long run fed a byte at a time stays fast.
TEST(XmlScannerTest, AnUnfinishedConstructIsNotRescannedForEveryPiece) {
    const std::string xml = "<a>" + std::string(4 << 20, 'x') + "</a>";
    Recorder r;
    XmlScanner scanner(r);
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t at = 0; at < xml.size(); at += 16)
        ASSERT_TRUE(scanner.Feed(std::string_view(xml).substr(at, 16)));
    ASSERT_TRUE(scanner.Finish());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.Flush();
    // The 16 characters of tags and brackets plus 4194304 of text show that no byte was lost or
    // delivered twice across the pieces.
    EXPECT_EQ(r.log.size(), (4u << 20) + std::strlen("<a>\ntext[]\n</a>\n"));
    // Rescanning would read about 2^40 bytes; a linear reading takes milliseconds.
    EXPECT_LT(seconds, 5.0);
}

} // namespace
