/*
 * Turns the parts of an .xlsx package into sheet names, shared strings, cell formats and the shown
 * text of a sheet's cells. Load comes first: it follows the package's relationships to the
 * workbook part, then fills the sheet list, the strings and the formats that the sheet parser
 * looks up by index. The workbook, relationship and style parts are read whole into tinyxml2,
 * while shared strings and worksheets stream through StreamParse, whose subclasses gather text
 * between start and end events. A handler that finds bad input calls Stop, and Run turns that into
 * a status and a message.
 */
#include "host/text/import/XlsxWorkbook.h"

#include "host/base/HugePages.h"
#include "host/base/WideString.h"
#include "host/text/import/XmlScanner.h"

#include <expat.h>
#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>

namespace qhost::xlsx {

namespace {

constexpr char kNameSeparator = '\x01';
constexpr std::size_t kMaxSharedStrings = 2'000'000;

// Expat names carry their namespace before the separator; tinyxml2 names their prefix.
const char* LocalName(const char* name) {
    // Takes "r:id" to "id" and "x:row" to "row", so a file's choice of prefixes makes no
    // difference. IsLocal then compares the whole local name: "sheetId" is not taken for "id".
    if (const char* sep = std::strrchr(name, kNameSeparator)) return sep + 1;
    if (const char* colon = std::strrchr(name, ':')) return colon + 1;
    return name;
}

bool IsLocal(const char* name, const char* local) {
    return std::strcmp(LocalName(name), local) == 0;
}

// A null node gives null, so lookups can be chained down a path, and a missing element on the way
// ends as no match without a test at each level.
const tinyxml2::XMLElement* FirstChild(const tinyxml2::XMLNode* node, const char* local) {
    for (auto* e = node ? node->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (IsLocal(e->Name(), local)) return e;
    return nullptr;
}

const tinyxml2::XMLElement* NextSibling(const tinyxml2::XMLElement* e, const char* local) {
    for (e = e->NextSiblingElement(); e; e = e->NextSiblingElement())
        if (IsLocal(e->Name(), local)) return e;
    return nullptr;
}

const char* Attribute(const tinyxml2::XMLElement* e, const char* local) {
    for (auto* a = e->FirstAttribute(); a; a = a->Next())
        if (IsLocal(a->Name(), local)) return a->Value();
    return nullptr;
}

// The value of the attribute of that local name; nothing when it is absent.
std::optional<std::string_view> FindAttribute(std::span<const XmlAttribute> attributes,
                                              std::string_view local) {
    for (const XmlAttribute& a : attributes)
        if (a.name == local) return a.value;
    return std::nullopt;
}

ReadStatus ParseWhole(Archive& archive, const std::string& part, tinyxml2::XMLDocument& doc,
                      std::string* problem) {
    std::string bytes;
    const ReadStatus status = archive.Read(part, bytes);
    if (status != ReadStatus::kOk) {
        if (problem) *problem = std::string(ReadStatusText(status)) + ": " + part;
        return status;
    }
    if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
        if (problem) *problem = "the workbook's part " + part + " is not well-formed XML";
        return ReadStatus::kDamaged;
    }
    return ReadStatus::kOk;
}

// The folder of a part, with its slash: "xl/workbook.xml" → "xl/".
std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target resolved against the folder of its source part; ".."
// climbs, a leading "/" starts at the package root. Empty when it climbs out.
std::string ResolveTarget(const std::string& folder, std::string_view target) {
    // With the folder "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
    // "../docs/a.xml" gives "docs/a.xml", and "../../a.xml" gives nothing, since the second ".."
    // finds no folder left to drop. Empty segments and "." fall out.
    std::string joined =
        target.starts_with('/') ? std::string(target.substr(1)) : folder + std::string(target);
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at <= joined.size()) {
        const auto next = joined.find('/', at);
        const std::string seg =
            joined.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (seg == "..") {
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        if (next == std::string::npos) break;
        at = next + 1;
    }
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

struct Relationship {
    std::string id, type, target; // the target resolved to a part name
};

// The relationships of one relationships part; none when it is missing.
std::vector<Relationship> ReadRelationships(Archive& archive, const std::string& relsPart,
                                            const std::string& folder) {
    std::vector<Relationship> out;
    tinyxml2::XMLDocument doc;
    // A missing or malformed part gives an empty list and no message: the callers then go on with
    // the conventional workbook part, or with sheets that have no part.
    if (ParseWhole(archive, relsPart, doc, nullptr) != ReadStatus::kOk) return out;
    const auto* root = FirstChild(&doc, "Relationships");
    for (auto* r = FirstChild(root, "Relationship"); r; r = NextSibling(r, "Relationship")) {
        const char* id = Attribute(r, "Id");
        const char* type = Attribute(r, "Type");
        const char* target = Attribute(r, "Target");
        const char* mode = Attribute(r, "TargetMode");
        // An external target lies outside the package and has no part name to resolve to.
        if (!id || !target || (mode && std::strcmp(mode, "External") == 0)) continue;
        out.push_back({id, type ? type : "", ResolveTarget(folder, target)});
    }
    return out;
}

// Whether a relationship's type is the one of that name, in the
// transitional or the strict namespace.
bool IsOfType(const Relationship& r, std::string_view name) {
    // The slash before the name keeps a longer word from matching: a type ending in "/styles" is
    // "styles", one ending in "/mystyles" is not. The size test comes first so that the index of
    // that slash stays in range.
    const std::string_view type = r.type;
    return type.size() > name.size() && type.ends_with(name) &&
           type[type.size() - name.size() - 1] == '/';
}

// The workbook is the package's main document; a package that names none
// is read at the conventional place.
std::string WorkbookPartName(Archive& archive) {
    for (const Relationship& r : ReadRelationships(archive, "_rels/.rels", ""))
        if (IsOfType(r, "officeDocument") && archive.Has(r.target)) return r.target;
    return "xl/workbook.xml";
}

std::string RelsPartOf(const std::string& part) {
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a part at the root, "a.xml", gives
    // "_rels/a.xml.rels".
    const std::string folder = FolderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

int32 ToInt(std::optional<std::string_view> s, int32 fallback) {
    if (!s) return fallback;
    int32 v = 0;
    const char* end = s->data() + s->size();
    auto [ptr, ec] = std::from_chars(s->data(), end, v);
    // The number must fill the whole text: "12" gives 12, while "12a", " 12", "+12", an empty text
    // and a value past int32 give the fallback. Callers pass a default, or -1 where bad text must
    // fail the check that follows.
    return ec == std::errc() && ptr == end ? v : fallback;
}

int32 ToInt(const char* s, int32 fallback) {
    return ToInt(s ? std::optional<std::string_view>(s) : std::nullopt, fallback);
}

// A streaming parse of one part: through the scanner, or through expat for
// a part in another encoding than UTF-8. The handlers may stop it.
class StreamParse : public XmlHandler {
public:
    explicit StreamParse(XmlParserKind parser = XmlParserKind::kScanner) : parser_(parser) {}
    StreamParse(const StreamParse&) = delete;
    StreamParse& operator=(const StreamParse&) = delete;

    // Drives one part from the archive through one parser. Nothing resets stopped_ or why_, so an
    // object serves a single run. The ends are told apart in order: malformed XML, a stop asked
    // for by a handler, then the archive's own failure. Whenever the sink returns false one of the
    // first two holds, so kStopped does not reach the caller.
    ReadStatus Run(Archive& archive, const std::string& part, std::string* problem) {
        std::unique_ptr<XmlScanner> scanner;
        std::unique_ptr<ExpatDriver> expat;
        bool malformed = false;
        ReadStatus status = archive.Stream(part, [&](std::string_view chunk) {
            // The first chunk decides the parser, and the later chunks go to the same one.
            if (!scanner && !expat) {
                if (parser_ == XmlParserKind::kExpat || XmlScanner::NeedsOtherEncoding(chunk))
                    expat = std::make_unique<ExpatDriver>(*this);
                else
                    scanner = std::make_unique<XmlScanner>(*this);
            }
            const bool more = scanner ? scanner->Feed(chunk) : expat->Feed(chunk);
            // A feed also fails when a handler stopped the parse; only a failure without such a
            // stop counts as bad XML.
            if (!more) malformed = !stopped_;
            return more;
        });
        if (status == ReadStatus::kOk && !stopped_ && !malformed) {
            // An empty part delivers no chunk, so no parser exists yet. One is made here so that
            // Finish can judge the empty input and Error has something to ask.
            if (!scanner && !expat) scanner = std::make_unique<XmlScanner>(*this);
            malformed = !(scanner ? scanner->Finish() : expat->Finish()) && !stopped_;
        }
        if (malformed) {
            if (problem)
                *problem = "the workbook's part " + part + " is not well-formed XML (" +
                           (scanner ? scanner->Error() : expat->Error()) + ")";
            return ReadStatus::kDamaged;
        }
        if (stopped_) {
            if (why_.empty()) return ReadStatus::kOk; // finished early on purpose
            if (problem) *problem = why_ + " in " + part;
            return stopStatus_;
        }
        if (status != ReadStatus::kOk && problem)
            *problem = std::string(ReadStatusText(status)) + ": " + part;
        return status;
    }

    bool Stopped() const override { return stopped_; }

protected:
    // Stops the parse; an empty reason is a stop on purpose, not a failure.
    void Stop(std::string why, ReadStatus status = ReadStatus::kDamaged) {
        // The first reason stands. A parser may deliver another event before it halts, as Expat
        // does for the end of an empty element, and a later complaint would hide the cause.
        if (stopped_) return;
        stopped_ = true;
        why_ = std::move(why);
        stopStatus_ = status;
    }

private:
    // Expat without namespace processing: names are matched by their local
    // part after any prefix, as the scanner matches them.
    class ExpatDriver {
    public:
        explicit ExpatDriver(XmlHandler& handler)
            : handler_(handler), parser_(XML_ParserCreate(nullptr)) {
            // Expat keeps this address for its callbacks, which is why the driver can be neither
            // copied nor assigned.
            XML_SetUserData(parser_, this);
            XML_SetStartDoctypeDeclHandler(
                parser_, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
                    // Workbook parts have no document type; entities stay out.
                    auto* d = static_cast<ExpatDriver*>(self);
                    // Set before the stop so that Error can name the document type; Expat's own
                    // code would only say that parsing was aborted.
                    d->doctype_ = true;
                    XML_StopParser(d->parser_, XML_FALSE);
                });
            XML_SetElementHandler(
                parser_,
                [](void* self, const XML_Char* name, const XML_Char** atts) {
                    auto* d = static_cast<ExpatDriver*>(self);
                    // Expat passes names and values in turn, ended by a null. They are its own
                    // memory, good only during the callback, so a handler that needs a value later
                    // must copy it.
                    d->attributes_.clear();
                    for (int i = 0; atts[i]; i += 2)
                        d->attributes_.push_back({LocalName(atts[i]), atts[i + 1]});
                    d->handler_.StartElement(LocalName(name), d->attributes_);
                    d->StopIfAsked();
                },
                [](void* self, const XML_Char* name) {
                    auto* d = static_cast<ExpatDriver*>(self);
                    d->handler_.EndElement(LocalName(name));
                    d->StopIfAsked();
                });
            XML_SetCharacterDataHandler(parser_, [](void* self, const XML_Char* s, int len) {
                auto* d = static_cast<ExpatDriver*>(self);
                d->handler_.Text(std::string_view(s, std::size_t(len)));
                d->StopIfAsked();
            });
        }
        ~ExpatDriver() { XML_ParserFree(parser_); }
        ExpatDriver(const ExpatDriver&) = delete;
        ExpatDriver& operator=(const ExpatDriver&) = delete;

        // Stopping the parser makes XML_Parse report an error too, so both causes look alike here
        // and Run tells them apart by stopped_. The cast to int holds because the archive's chunks
        // are at most 64 KiB.
        bool Feed(std::string_view chunk) {
            return XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), 0) !=
                       XML_STATUS_ERROR &&
                   !handler_.Stopped();
        }
        bool Finish() { return XML_Parse(parser_, nullptr, 0, 1) != XML_STATUS_ERROR; }
        std::string Error() const {
            return "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                   (doctype_ ? "a document type in a workbook part"
                             : XML_ErrorString(XML_GetErrorCode(parser_)));
        }

    private:
        void StopIfAsked() {
            if (handler_.Stopped()) XML_StopParser(parser_, XML_FALSE);
        }
        XmlHandler& handler_;
        XML_Parser parser_;
        std::vector<XmlAttribute> attributes_;
        bool doctype_ = false;
    };

    XmlParserKind parser_;
    bool stopped_ = false;
    std::string why_;
    ReadStatus stopStatus_ = ReadStatus::kDamaged;
};

// The text of each "si": its "t" texts, phonetic runs ("rPh") left out.
class SharedStringsParse : public StreamParse {
public:
    SharedStringsParse(std::string& text, std::vector<std::pair<std::size_t, std::size_t>>& out)
        : text_(text), out_(out) {}

private:
    void StartElement(std::string_view local, std::span<const XmlAttribute>) override {
        if (local == "si") {
            inItem_ = true;
            // Items lie end to end in one string and are known by offset and length, since the
            // string may move as it grows.
            start_ = text_.size();
        } else if (local == "rPh") {
            ++phonetic_;
        } else if (local == "t" && inItem_ && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void EndElement(std::string_view local) override {
        if (local == "si") {
            // Tiny items in a capped part could still take memory without bound.
            if (out_.size() >= kMaxSharedStrings)
                return Stop("more shared strings than a workbook may hold", ReadStatus::kTooLarge);
            // The tail from start_ is the whole item, its runs joined. Decoding waits until here
            // because an escape may arrive split between two text events. The decoded text is a
            // string of its own, so the tail it was read from can be replaced.
            const std::string_view item = std::string_view(text_).substr(start_);
            if (item.find('_') != std::string_view::npos ||
                item.find('\r') != std::string_view::npos) {
                std::string shown = CellStringText(item);
                text_.replace(start_, std::string::npos, shown);
            }
            // An empty item gets an entry too: cells refer to strings by position, and a skipped
            // one would shift those after it.
            out_.emplace_back(start_, text_.size() - start_);
            inItem_ = false;
        } else if (local == "rPh") {
            if (phonetic_ > 0) --phonetic_;
        } else if (local == "t") {
            inText_ = false;
        }
    }
    void Text(std::string_view text) override {
        if (inText_) text_.append(text);
    }

    std::string& text_;
    std::vector<std::pair<std::size_t, std::size_t>>& out_;
    std::size_t start_ = 0;
    bool inItem_ = false, inText_ = false;
    int phonetic_ = 0;
};

} // namespace

// Streams one sheet's cells and merged areas.
class SheetParser : public StreamParse {
public:
    enum class CellType { kNumber, kShared, kInline, kBoolean, kString, kText };
    // A cell without a type is a number. An unknown type falls to kText, which FinishCell shows
    // without decoding escapes or applying a format.
    static CellType CellTypeOf(std::optional<std::string_view> t) {
        if (!t || *t == "n") return CellType::kNumber;
        if (*t == "s") return CellType::kShared;
        if (*t == "inlineStr") return CellType::kInline;
        if (*t == "b") return CellType::kBoolean;
        if (*t == "str") return CellType::kString; // a formula's text result
        return CellType::kText;                    // "e", "d": the text as written
    }

    SheetParser(const Workbook& book, std::size_t maxCells, SheetContent& out)
        : StreamParse(book.sheetParser_), book_(book), maxCells_(maxCells), out_(out) {}

private:
    enum class Collect { kNone, kValue, kInline };

    void StartElement(std::string_view local, std::span<const XmlAttribute> atts) override {
        if (local == "row") {
            // Rows count from 1 in the file and from 0 in row_. A row without a usable number
            // follows the last one: row_ starts at -1, so a first such row gets -1 + 2 = 1 and is
            // stored as 0.
            const int32 r = ToInt(FindAttribute(atts, "r"), row_ + 2);
            if (r < 1 || r > kMaxSheetRows) return Stop("a row number out of range");
            row_ = r - 1;
            nextCol_ = 0;
        } else if (local == "c") {
            StartCell(atts);
        } else if (inCell_ && local == "v") {
            // Only "v" and "t" turn collecting on, so the formula text a cell may carry is dropped
            // and its stored result is kept.
            collect_ = Collect::kValue;
        } else if (inCell_ && local == "rPh") {
            ++phonetic_;
        } else if (inCell_ && local == "t" && phonetic_ == 0) {
            collect_ = Collect::kInline;
        } else if (local == "mergeCell") {
            // An area that does not parse is passed over and its cells stay unmerged, whereas a
            // bad cell reference stops the sheet.
            const auto ref = FindAttribute(atts, "ref");
            if (auto area = ref ? ParseAreaRef(*ref) : std::nullopt) out_.merges.push_back(*area);
        }
    }

    void StartCell(std::span<const XmlAttribute> atts) {
        // Without a reference the cell takes the column after the previous cell of its row. A
        // given reference wins for row and column alike, and the count goes on from its column.
        CellRef at{row_ < 0 ? 0 : row_, nextCol_};
        if (const auto ref = FindAttribute(atts, "r")) {
            auto parsed = ParseCellRef(*ref);
            if (!parsed) return Stop("a bad cell reference \"" + std::string(*ref) + "\"");
            at = *parsed;
        }
        // ParseCellRef has a column limit of its own; this test catches a column reached by
        // counting.
        if (at.col >= kMaxSheetColumns) return Stop("a cell past the last column");
        cell_ = at;
        type_ = CellTypeOf(FindAttribute(atts, "t"));
        style_ = ToInt(FindAttribute(atts, "s"), 0);
        value_.clear();
        inline_.clear();
        inCell_ = true;
        phonetic_ = 0;
    }

    void EndElement(std::string_view local) override {
        if (local == "c" && inCell_) {
            inCell_ = false;
            collect_ = Collect::kNone;
            // A cell that shows nothing still takes up its column, so the count moves on whatever
            // FinishCell does.
            nextCol_ = cell_.col + 1;
            FinishCell();
        } else if (local == "v" || local == "t") {
            collect_ = Collect::kNone;
        } else if (local == "rPh" && phonetic_ > 0) {
            --phonetic_;
        }
    }

    void Text(std::string_view text) override {
        // Appended and not assigned, since one text may arrive in several pieces.
        if (collect_ == Collect::kValue) value_.append(text);
        if (collect_ == Collect::kInline) inline_.append(text);
    }

    // Settles what the cell shows and adds it to the sheet, in three steps: the text by type, the
    // number format over it, then the limits. A bad string index or a passed limit ends in Stop. A
    // cell with nothing to show just returns and leaves no entry, so it does not widen the used
    // range.
    void FinishCell() {
        // A view where the text stands already; a number's or a formatted
        // text's is made here.
        std::string_view text;
        std::string made;
        const NumberFormat* format = FormatOfCell();
        if (type_ == CellType::kShared) {
            if (value_.empty()) return;
            // The fallback of -1 sends text that is no number into the range check, with the same
            // message as an index past the end. In a workbook without shared strings any index
            // fails here.
            const int32 index = ToInt(std::optional<std::string_view>(value_), -1);
            if (index < 0 || std::size_t(index) >= book_.sharedStrings_.size())
                return Stop("a shared-string index out of range (" + value_ + ")");
            // These strings were decoded when they were loaded, and must not be decoded again: a
            // stored "_x005F_x000D_" shows as "_x000D_", which a second pass would turn into a
            // line break.
            const auto [offset, length] = book_.sharedStrings_[std::size_t(index)];
            text = std::string_view(book_.sharedText_).substr(offset, length);
        } else if (type_ == CellType::kInline) {
            // The decoded string is stored back in inline_ before text views it; a view of the
            // returned temporary would dangle after this statement.
            text = inline_ = CellStringText(inline_);
        } else if (type_ == CellType::kBoolean) {
            if (value_.empty()) return;
            text = value_ == "1" || value_ == "true" ? "TRUE" : "FALSE";
        } else if (type_ == CellType::kNumber) {
            if (value_.empty()) return;
            made = NumberCellText(format);
            text = made;
        } else if (type_ == CellType::kString) {
            text = value_ = CellStringText(value_);
        } else { // an error or a date written as text: as written
            text = value_;
        }
        if (format && !format->IsGeneral() &&
            (type_ == CellType::kShared || type_ == CellType::kInline ||
             type_ == CellType::kString)) {
            // The text may stand in value_, inline_ or the shared strings here, but not in made,
            // which before this point only numbers fill. Assigning made therefore does not
            // overwrite what is being viewed.
            made = format->FormatText(text);
            text = made;
        }
        // Tested after the format, since its result is what the cell shows.
        if (text.empty()) return;
        if (out_.cells.size() >= maxCells_)
            return Stop("more cells than a table holds", ReadStatus::kTooLarge);
        // This test keeps the stored text at or under the cap, so the subtraction cannot wrap
        // below zero.
        if (text.size() > kMaxSheetTextBytes - out_.texts.size())
            return Stop("more text in the cells than a table holds", ReadStatus::kTooLarge);
        // The offset is taken before the append, where the text is about to begin. An offset stays
        // right when the buffer moves as it grows; a pointer would not.
        out_.cells.push_back({cell_, uint32_t(out_.texts.size()), uint32_t(text.size())});
        out_.texts.append(text);
    }

    const NumberFormat* FormatOfCell() const {
        // An index outside the table, as in a workbook without styles, gives null, which is
        // treated as the General format. A cell that names no style uses entry 0.
        return style_ >= 0 && std::size_t(style_) < book_.cellFormats_.size()
                   ? &book_.cellFormats_[std::size_t(style_)]
                   : nullptr;
    }

    std::string NumberCellText(const NumberFormat* format) const {
        const bool general = !format || format->IsGeneral();
        // Most numbers are written as they read already: no parse, no formatting.
        if (general && IsShortestNumberText(value_)) return value_;
        double v = 0;
        const char* first = value_.data();
        const char* last = first + value_.size();
        auto [ptr, ec] = std::from_chars(first, last, v);
        // Text that is not wholly a finite number is shown as written: "1e999" is out of range,
        // and from_chars would accept "nan" and "inf". "12.50" passes and in General comes out as
        // "12.5".
        if (ec != std::errc() || ptr != last || !std::isfinite(v)) return value_;
        return general ? ShortestNumberText(v) : format->Format(v, book_.date1904_);
    }

    const Workbook& book_;
    std::size_t maxCells_;
    SheetContent& out_;
    int32 row_ = -1, nextCol_ = 0;
    bool inCell_ = false;
    CellRef cell_;
    CellType type_ = CellType::kNumber;
    int32 style_ = 0;
    std::string value_, inline_;
    Collect collect_ = Collect::kNone;
    int phonetic_ = 0;
};

// Reads "$AB$3" as column 1 * 26 + 2 = 28 and row 3, returned from zero as column 27 and row 2.
// The letters count in base 26 without a zero, A being 1 and Z 26, so AA follows Z as 27.
// Lower-case letters are refused.
std::optional<CellRef> ParseCellRef(std::string_view ref) {
    std::size_t i = 0;
    int64_t col = 0, row = 0;
    if (i < ref.size() && ref[i] == '$') ++i;
    // At most four letters and eight digits are taken, so neither sum can overflow; a longer
    // reference leaves a character over and fails the tests below.
    const std::size_t letters = i;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i - letters < 4)
        col = col * 26 + (ref[i++] - 'A' + 1);
    if (i == letters) return std::nullopt;
    if (i < ref.size() && ref[i] == '$') ++i;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 8)
        row = row * 10 + (ref[i++] - '0');
    // Refusing a leading zero also rules out row 0, which would be returned as -1.
    if (i == digits || i != ref.size() || ref[digits] == '0') return std::nullopt;
    if (col > kMaxSheetColumns || row > kMaxSheetRows) return std::nullopt;
    return CellRef{static_cast<int32>(row - 1), static_cast<int32>(col - 1)};
}

std::optional<MergeArea> ParseAreaRef(std::string_view ref) {
    const auto colon = ref.find(':');
    // Without a colon substr takes the whole text, and the area is that one cell. The corners must
    // come top-left first: "B2:C4" gives rows 1 to 3 and columns 1 to 2 from zero, "C4:B2" gives
    // nothing.
    auto first = ParseCellRef(ref.substr(0, colon));
    auto last = colon == std::string_view::npos ? first : ParseCellRef(ref.substr(colon + 1));
    if (!first || !last || last->row < first->row || last->col < first->col) return std::nullopt;
    return MergeArea{*first, *last};
}

// Tells whether a number's text is already what formatting would write. A false only costs the
// caller a parse and a format, while a wrong true would show the wrong text, so doubtful forms
// give false: "12.5" is true; "12.50", "007", "+5" and "1e5" are not.
bool IsShortestNumberText(std::string_view s) {
    const auto digits = [&s](std::size_t& i) {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i - from;
    };
    std::size_t i = s.starts_with('-') ? 1 : 0;
    const std::size_t intStart = i;
    const std::size_t intDigits = digits(i);
    if (intDigits == 0 || (intDigits > 1 && s[intStart] == '0')) return false;
    // In "0.00012" the fraction has five digits, three of them leading zeros. Three are still
    // allowed, and 5 - 3 = 2 digits count as significant, so the answer is true. "0.00001" has
    // four leading zeros and gives false.
    const bool zeroInt = intDigits == 1 && s[intStart] == '0';
    std::size_t fracDigits = 0, fracZeros = 0;
    if (i < s.size()) {
        if (s[i++] != '.') return false;
        const std::size_t fracStart = i;
        fracDigits = digits(i);
        if (i != s.size() || fracDigits == 0 || s.back() == '0') return false;
        // Needs no bounds test: only digits are left and the last one is not '0', so the loop ends
        // there at the latest.
        while (s[fracStart + fracZeros] == '0')
            ++fracZeros;
    }
    // "0" and "-0" read as "0"; below 1e-4 a number is written with an exponent.
    if (zeroInt && (fracDigits == 0 || fracZeros > 3)) return false;
    // Two texts of at most 15 significant digits never read as the same double.
    return (zeroInt ? fracDigits - fracZeros : intDigits + fracDigits) <= 15;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character of an escape "_xHHHH_" at `i`; -1 when there is none.
int32 EscapeAt(std::string_view s, std::size_t i) {
    // An escape is seven characters long. The length test comes first so that the fixed offsets
    // stay inside the text near its end.
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return -1;
    int32 v = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int h = HexValue(s[k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// The host's forced line break: the composer ends the line there and not the
// paragraph, as the spreadsheet wraps a cell's text at a line end.
constexpr char kForcedLineBreak = '\n';

} // namespace

std::string CellStringText(std::string_view stored) {
    // A plain line feed needs no work, as kForcedLineBreak is the same character. Searching bytes
    // is enough, because in UTF-8 neither character searched for occurs inside a longer one.
    if (stored.find('_') == std::string_view::npos && stored.find('\r') == std::string_view::npos)
        return std::string(stored);
    std::string decoded;
    decoded.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size();) {
        const int32 c = EscapeAt(stored, i);
        if (c < 0) {
            decoded += stored[i++];
            continue;
        }
        // A lone surrogate from an escape cannot be shown: U+FFFD stands in.
        const char32_t shown = c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : char32_t(c);
        decoded += WideString(std::u32string_view(&shown, 1)).ToUTF8();
        // The closing underscore is used up with its escape and cannot open the next:
        // "_x0041_x0042_" gives "Ax0042_", while "_x0041__x0042_" gives "AB".
        i += 7;
    }
    std::string out;
    out.reserve(decoded.size());
    // Line ends are joined after decoding, so that an escaped return followed by a real line feed
    // makes one break and not two.
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\r') {
            if (i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
            out += kForcedLineBreak;
        } else {
            out += decoded[i] == '\n' ? kForcedLineBreak : decoded[i];
        }
    }
    return out;
}

// Fills the lists that sheets are read against. It is to run once, before ReadSheet, since it
// appends to sheets_, sharedStrings_ and cellFormats_ without clearing them. A failure can leave
// some of them filled and others not, so the object is then not fit for reading sheets.
ReadStatus Workbook::Load(std::string* problem) {
    const std::string bookPart = WorkbookPartName(archive_);
    tinyxml2::XMLDocument doc;
    if (ReadStatus s = ParseWhole(archive_, bookPart, doc, problem); s != ReadStatus::kOk) return s;
    const auto* workbook = FirstChild(&doc, "workbook");
    if (const auto* pr = FirstChild(workbook, "workbookPr")) {
        const char* d = Attribute(pr, "date1904");
        date1904_ = d && (std::strcmp(d, "1") == 0 || std::strcmp(d, "true") == 0);
    }
    const std::string folder = FolderOf(bookPart);
    const auto rels = ReadRelationships(archive_, RelsPartOf(bookPart), folder);
    // By id, the first of an id written twice: a workbook of thousands of
    // sheets has as many relationships, each looked up once.
    std::unordered_map<std::string_view, const std::string*> targets;
    // The map views the ids in rels and points at its targets, so rels must stay alive and
    // unchanged while targetOf is in use.
    for (const Relationship& r : rels)
        targets.emplace(r.id, &r.target);
    auto targetOf = [&targets](const char* id) -> std::string {
        if (!id) return {};
        const auto it = targets.find(id);
        return it == targets.end() ? std::string() : *it->second;
    };
    const auto* sheets = FirstChild(workbook, "sheets");
    for (auto* s = FirstChild(sheets, "sheet"); s; s = NextSibling(s, "sheet")) {
        const char* name = Attribute(s, "name");
        if (!name || !*name) continue; // a sheet must be named; a nameless one is skipped
        // A sheet whose relationship is not found keeps its entry with an empty part: it can still
        // be found by name, and ReadSheet reports it as missing when asked for it.
        sheets_.push_back({name, targetOf(Attribute(s, "id"))});
    }

    // Shared strings and styles are found through the same relationships.
    std::string stringsPart, stylesPart;
    // The loop runs to the end, so of several relationships of one type the last counts.
    for (const Relationship& r : rels) {
        if (IsOfType(r, "sharedStrings")) stringsPart = r.target;
        if (IsOfType(r, "styles")) stylesPart = r.target;
    }
    if (!stringsPart.empty() && archive_.Has(stringsPart)) {
        // Streamed, so the string table is held to the cap for streamed parts and not to the
        // smaller one for parts read whole.
        SharedStringsParse parse(sharedText_, sharedStrings_);
        if (ReadStatus s = parse.Run(archive_, stringsPart, problem); s != ReadStatus::kOk)
            return s;
    }
    if (!stylesPart.empty() && archive_.Has(stylesPart)) {
        tinyxml2::XMLDocument styles;
        if (ReadStatus s = ParseWhole(archive_, stylesPart, styles, problem); s != ReadStatus::kOk)
            return s;
        const auto* sheet = FirstChild(&styles, "styleSheet");
        // The workbook's own format codes by id; the built-in ones otherwise.
        std::vector<std::pair<int32, std::string>> codes;
        const auto* numFmts = FirstChild(sheet, "numFmts");
        for (auto* f = FirstChild(numFmts, "numFmt"); f; f = NextSibling(f, "numFmt"))
            if (const char* code = Attribute(f, "formatCode"))
                codes.emplace_back(ToInt(Attribute(f, "numFmtId"), -1), code);
        const auto codeOf = [&codes](int32 id) -> std::string_view {
            for (const auto& [fid, code] : codes)
                if (fid == id) return code;
            return BuiltInFormatCode(id);
        };
        // A cell's "s" is a position in this list, so each "xf" adds one format, with id 0 when it
        // names none. Skipping one would shift the styles after it.
        const auto* xfs = FirstChild(sheet, "cellXfs");
        for (auto* xf = FirstChild(xfs, "xf"); xf; xf = NextSibling(xf, "xf"))
            cellFormats_.emplace_back(codeOf(ToInt(Attribute(xf, "numFmtId"), 0)));
    }
    return ReadStatus::kOk;
}

ReadStatus Workbook::ReadSheet(const SheetEntry& sheet, std::size_t maxCells, SheetContent& out,
                               std::string* problem) {
    // Emptied first, so that a sheet without a part leaves no cells of an earlier one. After a
    // later failure it may hold the cells read until then, and the caller has to go by the status.
    out = SheetContent();
    if (sheet.part.empty() || !archive_.Has(sheet.part)) {
        if (problem) *problem = "the sheet \"" + sheet.name + "\" has no worksheet part";
        return ReadStatus::kMissing;
    }
    // Room for every cell the table may hold, and for as much text as the
    // part says it holds (shared strings may show more: the text then grows):
    // address space only until the cells arrive, and no copy of what was
    // read so far as they grow.
    out.cells.reserve(std::min(maxCells, std::size_t(1) << 22));
    // The declared size can be any number, so the text cap bounds what is reserved.
    out.texts.reserve(std::min(kMaxSheetTextBytes, archive_.DeclaredSize(sheet.part)));
    AdviseHugePages(out.cells);
    AdviseHugePages(out.texts);
    // Each sheet gets a new parser, as a stopped parse cannot be run again. It refers to this
    // workbook's strings and formats and writes straight into out, so both must outlive it.
    SheetParser parse(*this, maxCells, out);
    return parse.Run(archive_, sheet.part, problem);
}

} // namespace qhost::xlsx
