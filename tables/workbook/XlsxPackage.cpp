/*
 * Finds the sheets of a workbook that have at least one row, reading the zip archive and its XML
 * parts directly. The file is read into memory and opened as an archive, its application part is
 * checked, and the workbook part and its relationships then lead from each sheet's name to its
 * worksheet part. Small parts become parsed documents, while worksheets are streamed and abandoned
 * at the first row. Both routes go through InflatePart, which keeps the running byte total and any
 * size problem in the shared XlsxPackage, so the verdict on size is complete once the sheets are
 * read.
 */
#include "tables/workbook/XlsxPackage.h"

#include "frame/TextFileLines.h"
#include "host/io/StreamUtil.h"

#include <expat.h>
#include <tinyxml2.h>
#include <zip.h>

#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

zip_t* Archive(XlsxPackage& package) {
    return static_cast<zip_t*>(package.archive);
}

// Strips the namespace from a name of either parser. The \x01 separator that FirstRowScan requests
// is tried first, because the namespace URI before it may itself contain colons; a tinyxml2 name
// such as x:row falls to the colon test and gives row.
const char* LocalPart(const char* name) {
    if (const char* sep = std::strrchr(name, '\x01')) return sep + 1;
    if (const char* colon = std::strrchr(name, ':')) return colon + 1;
    return name;
}

bool NamedLocally(const char* name, const char* local) {
    return std::strcmp(LocalPart(name), local) == 0;
}

// Accepts a null node and returns null, so lookups can be nested without a test at each level.
// SiblingNamed and AttributeNamed need a real element.
const tinyxml2::XMLElement* ChildNamed(const tinyxml2::XMLNode* node, const char* local) {
    for (auto* e = node ? node->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (NamedLocally(e->Name(), local)) return e;
    return nullptr;
}

const tinyxml2::XMLElement* SiblingNamed(const tinyxml2::XMLElement* e, const char* local) {
    for (e = e->NextSiblingElement(); e; e = e->NextSiblingElement())
        if (NamedLocally(e->Name(), local)) return e;
    return nullptr;
}

// Compares the whole local name: asking for id finds r:id but not sheetId.
const char* AttributeNamed(const tinyxml2::XMLElement* e, const char* local) {
    for (auto* a = e->FirstAttribute(); a; a = a->Next())
        if (NamedLocally(a->Name(), local)) return a->Value();
    return nullptr;
}

// Inflates the part in chunks into `sink` (false: stop) under the caps. False
// when the part is missing, damaged, encrypted or too large.
bool InflatePart(XlsxPackage& package, const std::string& name, std::size_t cap,
                 const std::function<bool(std::string_view)>& sink) {
    if (!package.loaded) return false;
    const zip_int64_t index = zip_name_locate(Archive(package), name.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return false;
    zip_file_t* file = zip_fopen_index(Archive(package), static_cast<zip_uint64_t>(index), 0);
    if (!file) return false;
    std::array<char, 64 * 1024> chunk;
    std::size_t part = 0;
    bool ok = true;
    for (;;) {
        // Sizes are counted from the bytes really inflated, not from those the archive declares.
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got <= 0) {
            // Zero is the regular end of the part and a negative count a read error, so an empty
            // part succeeds without the sink being called.
            ok = got == 0;
            break;
        }
        part += static_cast<std::size_t>(got);
        package.inflated += static_cast<std::size_t>(got);
        // Checked before the sink runs, so the chunk that crosses a cap is never delivered. The
        // total spans all reads of the package, and a part read twice counts twice.
        if (part > cap || package.inflated > kMaxXlsxTotalBytes) {
            package.problem = XlsxProblem::kTooLarge;
            ok = false;
            break;
        }
        // A sink that stops early still leaves the result true: having seen enough is not a
        // failure.
        if (!sink(std::string_view(chunk.data(), static_cast<std::size_t>(got)))) break;
    }
    zip_fclose(file);
    return ok;
}

std::string FolderOf(const std::string& part) {
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship's target against its source's folder; empty when it leaves the package.
std::string ResolvePart(const std::string& folder, const std::string& target) {
    // A leading slash means the package root. Otherwise, folder xl/ with target
    // worksheets/sheet1.xml gives xl/worksheets/sheet1.xml, and ../docProps/app.xml gives
    // docProps/app.xml.
    const std::string joined = target.starts_with('/') ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    std::size_t at = 0;
    for (;;) {
        const auto next = joined.find('/', at);
        const std::string seg = joined.substr(at, next == std::string::npos ? next : next - at);
        if (seg == "..") {
            // There is no folder left to go up from, as with ../../a from xl/: the first step
            // removes xl and the second lands here.
            if (segments.empty()) return {};
            segments.pop_back();
        } else if (!seg.empty() && seg != ".") {
            segments.push_back(seg);
        }
        if (next == std::string::npos) break;
        at = next + 1;
    }
    std::string out;
    for (const std::string& s : segments)
        out += (out.empty() ? "" : "/") + s;
    return out;
}

struct Relationship {
    std::string id, type, target; // the target resolved to a part name
};

// The relationships of a relationships part.
std::vector<Relationship> RelationshipsIn(XlsxPackage& package, const std::string& relsPart,
                                          const std::string& folder) {
    std::vector<Relationship> out;
    auto doc = GetXmlPart(package, relsPart);
    if (!doc) return out;
    const auto* root = ChildNamed(doc.get(), "Relationships");
    for (auto* r = ChildNamed(root, "Relationship"); r; r = SiblingNamed(r, "Relationship")) {
        const char* id = AttributeNamed(r, "Id");
        const char* type = AttributeNamed(r, "Type");
        const char* target = AttributeNamed(r, "Target");
        const char* mode = AttributeNamed(r, "TargetMode");
        // An external target lies outside the archive and has no part to resolve; a missing type
        // is tolerated and kept as empty text.
        if (!id || !target || (mode && std::strcmp(mode, "External") == 0)) continue;
        out.push_back({id, type ? type : "", ResolvePart(folder, target)});
    }
    return out;
}

// The package's main document, in the transitional or the strict namespace;
// a package that names none keeps its workbook at the conventional place.
std::string WorkbookPart(XlsxPackage& package) {
    constexpr std::string_view kMainDocument = "/officeDocument";
    for (const Relationship& r : RelationshipsIn(package, "_rels/.rels", ""))
        if (r.type.ends_with(kMainDocument)) return r.target;
    return "xl/workbook.xml";
}

// Builds the name of the part that holds another part's relationships: xl/workbook.xml gives
// xl/_rels/workbook.xml.rels.
std::string RelationshipsOf(const std::string& part) {
    const std::string folder = FolderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

enum class SheetRows { kSome, kNone, kUnreadable };

// Streams a worksheet part until its first row under worksheet/sheetData.
class FirstRowScan {
public:
    // With a namespace separator set, expat reports names as URI, \x01, local name, which
    // LocalPart takes apart.
    FirstRowScan() : parser_(XML_ParserCreateNS(nullptr, '\x01')) {
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &FirstRowScan::Start, &FirstRowScan::End);
        XML_SetStartDoctypeDeclHandler(parser_, &FirstRowScan::Doctype);
    }
    ~FirstRowScan() { XML_ParserFree(parser_); }
    FirstRowScan(const FirstRowScan&) = delete;
    FirstRowScan& operator=(const FirstRowScan&) = delete;

    // A part that is missing, cannot be inflated, declares a document type
    // or is not XML before its first row is unreadable.
    SheetRows Scan(XlsxPackage& package, const std::string& part) {
        // One object serves one scan, since the depth, the flags and the parser are not reset.
        bool malformed = false;
        const bool inflated = InflatePart(
            package, part, kMaxXlsxSheetBytes, [this, &malformed](std::string_view chunk) {
                // XML_Parse also reports an error when a handler stopped the parser. Only an error
                // without done_ set means bad XML.
                if (XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), 0) !=
                    XML_STATUS_OK)
                    malformed = !done_;
                return !malformed && !done_;
            });
        if (found_) return SheetRows::kSome;
        if (!inflated || malformed || doctype_) return SheetRows::kUnreadable;
        // The empty final call tells expat that the input has ended, which exposes a truncated
        // document. It is skipped after a deliberate stop, when the parser takes no more input.
        if (!done_ && XML_Parse(parser_, nullptr, 0, 1) != XML_STATUS_OK)
            return SheetRows::kUnreadable;
        return SheetRows::kNone;
    }

private:
    static void Start(void* self, const XML_Char* name, const XML_Char**) {
        auto& scan = *static_cast<FirstRowScan*>(self);
        const char* local = LocalPart(name);
        ++scan.depth_;
        // Depth ties each name to its place: worksheet at 1, sheetData at 2, row at 3. A row
        // element nested anywhere else is not counted.
        if (scan.depth_ == 1 && std::strcmp(local, "worksheet") == 0) scan.inWorksheet_ = true;
        if (scan.depth_ == 2 && scan.inWorksheet_ && std::strcmp(local, "sheetData") == 0)
            scan.inSheetData_ = true;
        if (scan.depth_ == 3 && scan.inSheetData_ && std::strcmp(local, "row") == 0) {
            scan.found_ = true;
            scan.Finish();
        }
    }
    static void End(void* self, const XML_Char*) {
        auto& scan = *static_cast<FirstRowScan*>(self);
        // Only the first sheetData counts, as the first element of the path does.
        if (scan.depth_ == 2 && scan.inSheetData_) scan.Finish();
        --scan.depth_;
    }
    // Worksheets have no document type: one may declare entities to expand.
    static void Doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto& scan = *static_cast<FirstRowScan*>(self);
        scan.doctype_ = true;
        scan.Finish();
    }
    void Finish() {
        // Set before the parser is stopped, so that Scan can tell this stop from a parse error.
        // XML_FALSE makes the stop final rather than a pause.
        done_ = true;
        XML_StopParser(parser_, XML_FALSE);
    }

    XML_Parser parser_;
    int depth_ = 0;
    bool inWorksheet_ = false, inSheetData_ = false, found_ = false, done_ = false;
    bool doctype_ = false;
};

// Two entries of one name make the package ambiguous: which one a reader
// takes is up to the reader.
bool HasUniqueEntryNames(zip_t* archive) {
    // The views point at names owned by the archive, which stays open and unmodified while the set
    // exists.
    std::unordered_set<std::string_view> seen;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name || !seen.insert(name).second) return false;
    }
    return true;
}

} // namespace

XlsxPackage::~XlsxPackage() {
    // The archive reads from the package's bytes, so it is closed here, before the members are
    // destroyed.
    ReleaseXlsxBuffers(*this);
}

// Never returns null: a failure shows as loaded being false, with the reason in problem.
std::unique_ptr<XlsxPackage> OpenXlsxPackage(const IDFile& file) {
    auto package = std::make_unique<XlsxPackage>();
    const ErrorCode read = StreamUtil::ReadWorkbookFile(file.GetPath(), package->bytes);
    if (read != kSuccess || package->bytes.empty()) {
        package->problem =
            read == kFileTooLargeError ? XlsxProblem::kTooLarge : XlsxProblem::kUnreadable;
        return package;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The zero argument leaves ownership of the bytes with the package; libzip reads them in place
    // and does not free them.
    zip_source_t* source =
        zip_source_buffer_create(package->bytes.data(), package->bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // libzip takes over the source only when the open succeeds; after a failure it is still
        // ours to free.
        if (source) zip_source_free(source);
        package->problem = XlsxProblem::kUnreadable;
        return package;
    }
    package->archive = archive;
    package->loaded = zip_get_num_entries(archive, 0) > 0 && HasUniqueEntryNames(archive);
    if (!package->loaded) package->problem = XlsxProblem::kUnreadable;
    return package;
}

// Null means the part could not be inflated. A document is returned even for malformed XML, so a
// non-null result does not prove that the part was readable.
std::shared_ptr<tinyxml2::XMLDocument> GetXmlPart(XlsxPackage& package, const std::string& name) {
    std::string bytes;
    if (!InflatePart(package, name, kMaxXlsxPartBytes, [&bytes](std::string_view chunk) {
            bytes.append(chunk);
            return true;
        }))
        return nullptr;
    auto doc = std::make_shared<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    // A part that fails to parse has no elements: every lookup finds nothing.
    doc->Parse(bytes.data(), bytes.size());
    return doc;
}

// Requires an exact match with one of two application names; a package without this part, or with
// any other name in it, is refused.
bool CheckXlsxApplication(XlsxPackage& package) {
    auto doc = GetXmlPart(package, "docProps/app.xml");
    if (!doc) return false;
    const auto* app = ChildNamed(ChildNamed(doc.get(), "Properties"), "Application");
    const char* text = app ? app->GetText() : nullptr;
    return text && (std::strcmp(text, "Microsoft Excel") == 0 ||
                    std::strcmp(text, "Microsoft Macintosh Excel") == 0);
}

// Keeps workbook order and sorts sheets three ways. If A has rows, B is empty and C's part is
// missing, A is returned, C goes to skipped, and B appears in neither.
K2Vector<WideString> ReadXlsxSheetNames(XlsxPackage& package, K2Vector<WideString>* skipped) {
    K2Vector<WideString> names;
    const std::string bookPart = WorkbookPart(package);
    auto doc = GetXmlPart(package, bookPart);
    if (!doc) return names;
    // Must stay alive and unchanged through the loop below, because the map holds views of its ids
    // and pointers to its targets.
    const auto rels = RelationshipsIn(package, RelationshipsOf(bookPart), FolderOf(bookPart));
    // By id, the last of an id written twice: a workbook of thousands of
    // sheets has as many relationships, each looked up once.
    std::unordered_map<std::string_view, const std::string*> targets;
    for (const Relationship& r : rels)
        targets[r.id] = &r.target;
    const auto* sheets = ChildNamed(ChildNamed(doc.get(), "workbook"), "sheets");
    for (auto* s = ChildNamed(sheets, "sheet"); s; s = SiblingNamed(s, "sheet")) {
        const char* name = AttributeNamed(s, "name");
        const char* id = AttributeNamed(s, "id");
        if (!name || !*name) continue; // every sheet must be named; nameless ones are skipped
        // A sheet without an id, or with one that no relationship carries, ends up with an empty
        // part name and counts as unreadable.
        const auto target = id ? targets.find(id) : targets.end();
        const std::string part = target == targets.end() ? std::string() : *target->second;
        const SheetRows rows =
            part.empty() ? SheetRows::kUnreadable : FirstRowScan().Scan(package, part);
        if (rows == SheetRows::kSome)
            names.push_back(WideString::FromUTF8(name));
        else if (rows == SheetRows::kUnreadable && skipped)
            skipped->push_back(WideString::FromUTF8(name));
    }
    return names;
}

// Closes the archive without writing anything back. Clearing the pointer makes a second call
// harmless, and clearing loaded makes later part reads fail.
void ReleaseXlsxBuffers(XlsxPackage& package) {
    if (package.archive) zip_discard(Archive(package));
    package.archive = nullptr;
    package.loaded = false;
}

// The names and skipped lists are replaced on success and left untouched on failure; problem, when
// given, is set either way.
bool GetXlsxSheetNames(const IDFile& file, K2Vector<WideString>& names, XlsxProblem* problem,
                       K2Vector<WideString>* skipped) {
    auto package = OpenXlsxPackage(file);
    bool accepted = package->loaded && CheckXlsxApplication(*package);
    K2Vector<WideString> found, unread;
    if (accepted) found = ReadXlsxSheetNames(*package, &unread);
    // A cap reached anywhere refuses the whole workbook, not a part of it.
    if (package->problem == XlsxProblem::kTooLarge) accepted = false;
    if (problem) *problem = accepted ? XlsxProblem::kNone : package->problem;
    if (!accepted) return false;
    names = std::move(found);
    if (skipped) *skipped = std::move(unread);
    return true;
}

// Opens the file afresh and looks at the application part alone, without scanning a sheet.
bool IsAcceptedXlsxFile(const IDFile& file) {
    auto package = OpenXlsxPackage(file);
    return package->loaded && CheckXlsxApplication(*package) &&
           package->problem != XlsxProblem::kTooLarge;
}

WideString IDFileToSlashPath(const IDFile& file) {
    std::string path = FileUtils::IDFileToPMString(file).GetPlatformString();
    // A path of this system is already in slash form: its colons are part of
    // file names. Only a path in the colon form becomes one.
    if (!path.starts_with('/')) {
        for (char& c : path)
            if (c == ':') c = '/';
        // Drops the volume name in front of the first slash: Disk:folder:book.xlsx has become
        // Disk/folder/book.xlsx and ends as /folder/book.xlsx. A bare name without a separator
        // stays whole.
        if (const auto slash = path.find('/'); slash != std::string::npos) path.erase(0, slash);
    }
    return WideString::FromUTF8(path);
}
