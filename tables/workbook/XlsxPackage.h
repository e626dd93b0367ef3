#pragma once
// The workbook reader of the import: whether a chosen .xlsx file was written
// by the accepted spreadsheet application, and which of its sheets hold rows.
// The package stays zipped in memory; only the parts asked for are inflated,
// each found by name and read by index with the lengths the inflater returns,
// under a cap per part and for the whole file, so a zip bomb is refused after
// at most the caps with bounded memory. The workbook is found through the
// package's main-document relationship and its sheets through the workbook's
// relationships; element names are matched by their local names.
// A sheet's listing stops at its first row.

#include "host/base/K2Vector.h"
#include "host/base/WideString.h"
#include "host/model/Links.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

// Caps on what one reading of a workbook inflates.
constexpr std::size_t kMaxXlsxPartBytes = std::size_t(16) << 20;
constexpr std::size_t kMaxXlsxSheetBytes = std::size_t(128) << 20;
constexpr std::size_t kMaxXlsxTotalBytes = std::size_t(256) << 20;

// Why a workbook could not be read.
enum class XlsxProblem { kNone, kUnreadable, kTooLarge };

struct XlsxPackage {
    std::string bytes;        // the whole file, zipped
    void* archive = nullptr;  // the zip reader over `bytes`
    bool loaded = false;      // the archive opened and has entries
    std::size_t inflated = 0; // bytes inflated so far, against the total cap
    XlsxProblem problem = XlsxProblem::kNone;
    XlsxPackage() = default;
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;
    ~XlsxPackage();
};

std::unique_ptr<XlsxPackage> OpenXlsxPackage(const IDFile& file);
// The part parsed, or null when it is missing, cannot be inflated or is too large.
std::shared_ptr<tinyxml2::XMLDocument> GetXmlPart(XlsxPackage& package, const std::string& name);
bool CheckXlsxApplication(XlsxPackage& package);
// The names of the sheets that hold a row, in workbook order (nameless sheets
// skipped); the sheets whose part cannot be read (missing, encrypted, too
// large, a document type, not XML before a row) to `skipped` when given.
K2Vector<WideString> ReadXlsxSheetNames(XlsxPackage& package,
                                        K2Vector<WideString>* skipped = nullptr);
void ReleaseXlsxBuffers(XlsxPackage& package);

// Replaces `names` and returns true when the file is an accepted workbook;
// otherwise false, `names` as it was, and why in `problem` when given. The
// sheets left out because they cannot be read go to `skipped`.
bool GetXlsxSheetNames(const IDFile& file, K2Vector<WideString>& names,
                       XlsxProblem* problem = nullptr, K2Vector<WideString>* skipped = nullptr);
bool IsAcceptedXlsxFile(const IDFile& file);
// The path under which the import lists the file.
WideString IDFileToSlashPath(const IDFile& file);
