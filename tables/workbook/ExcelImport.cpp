// The workbook import: choosing workbooks, listing them, and importing their
// sheets one after another into the story of the selected text frame through
// the host's spreadsheet import filter.

#include "tables/workbook/ExcelImport.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "frame/document/ItemGeometry.h"
#include "frame/script/ScriptBridge.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/Place.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/text/import/WorkbookImportFilter.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/threads/MoveStoryTextCmd.h"
#include "host/ui/Alerts.h"
#include "tables/TableServices.h"
#include "tables/workbook/SDKFileOpenMultipleFileChooser.h"
#include "tables/workbook/WorkbookIDs.h"
#include "tables/workbook/WorkbookImport.h"
#include "tables/workbook/XlsxPackage.h"

#include <cstdio>

namespace {

constexpr const char* kScriptEngineName = "myengine";
// The four-character file type the chooser filters carry.
constexpr uint32 kTextFileType = 0x54455854; // 'TEXT'

PMString Literal(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

IDFile FileOfSlashPath(const WideString& path) {
    return IDFile(path.ToUTF8());
}

// The chooser of several workbooks with its two filters; the picked files in its order.
std::vector<IDFile> ChooseWorkbooks() {
    SDKFileOpenMultipleFileChooser chooser;
    chooser.AddFilter(kTextFileType, Literal("xlsx"), PMString("Excel files(xlsx)"));
    chooser.AddFilter(kTextFileType, Literal("XLSX"), PMString("Excel files(XLSX)"));
    chooser.ShowDialogMultiple();
    std::vector<IDFile> files;
    if (!chooser.IsChosen()) return files;
    for (int32 i = 0; i < chooser.GetFileCount(); ++i)
        files.push_back(chooser.GetNthFile(i));
    return files;
}

// The story of a text frame, found without asking where the frame's text
// starts: that would compose the whole story first, a large table included,
// for a frame that is deleted once its text has moved.
UIDRef StoryOfTextFrame(const UIDRef& frame) {
    InterfacePtr<IGraphicFrameData> data(frame, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return kInvalidUIDRef;
    InterfacePtr<ITextFrameColumn> column(frame.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
    if (!column) return kInvalidUIDRef;
    const UIDRef story = column->GetTextModelRef();
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    return model ? story : kInvalidUIDRef;
}

bool IsOneTextFrame(const UIDList& items) {
    if (items.Length() != 1) return false;
    InterfacePtr<IGraphicFrameData> frame(items.GetRef(0), IID_IGRAPHICFRAMEDATA);
    return frame && frame->IsTextFrame();
}

// The frame the workbooks are placed against, on the selected frame's spread
// layer at its bounds; deleted when the import is over.
UIDRef CreateScratchFrame(const UIDRef& selected) {
    const UIDRef layer = GetSpreadLayerOfItem(selected);
    if (!layer.GetUID().IsValid()) return kInvalidUIDRef;
    UIDRef scratch;
    if (CreateTextFrameItem(layer, &scratch, GetItemBounds(selected, 3), kTrue, kTrue, kFalse,
                            kFalse) != kSuccess)
        return kInvalidUIDRef;
    return scratch;
}

void ShowImportProblem(const WideString& path, const WideString& sheet, ErrorCode e) {
    std::string text = WorkbookImportErrorText(e);
    if (text.empty()) text = "The sheet could not be placed.";
    ShowInfoAlert(Literal(path.ToUTF8() + " [" + sheet.ToUTF8() + "]: " + text));
}

// The whole text of the placed story (its final paragraph end stays) to the
// end of the target story, in front of the target's final paragraph end.
[[nodiscard]] ErrorCode MoveStoryTextToEnd(const UIDRef& source, const UIDRef& target) {
    InterfacePtr<ITextModel> from(source, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> to(target, IID_ITEXTMODEL);
    if (!from || !to) return kFailure;
    MoveStoryTextCmd move;
    move.SetData(source, TextRange(0, from->GetPrimaryStoryThreadSpan() - 1), target,
                 to->GetPrimaryStoryThreadSpan() - 1);
    return CmdUtils::ProcessCommand(&move);
}

// One line per workbook with sheets left out: their names, and why.
void AddSkippedSheets(const WideString& path, const K2Vector<WideString>& skipped,
                      std::string& lines) {
    if (skipped.empty()) return;
    lines += path.ToUTF8() + ":";
    for (const WideString& sheet : skipped)
        lines += " [" + sheet.ToUTF8() + "]";
    lines += " cannot be read and is left out\r";
}

void ShowSkippedSheets(const std::string& lines) {
    if (!lines.empty()) ShowInfoAlert(Literal(lines.substr(0, lines.size() - 1)));
}

struct ImportRun {
    UIDRef scratch;
    UIDRef story; // the selected frame's story
    int32 imported = 0;
};

} // namespace

// A sheet name as a double-quoted script literal: backslash and quote
// escaped, and every control character, U+2028 and U+2029 written as an
// escape, so that no name ends the literal or the line.
std::string SheetNameLiteral(const WideString& name) {
    std::string out = "\"";
    for (const char32_t c : name.ToUTF32()) {
        char buf[8];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
                std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += WideString(std::u32string(1, c)).ToUTF8();
            }
        }
    }
    return out + "\"";
}

[[nodiscard]] ErrorCode SetExcelImportSheet(const PMString& sheetName) {
    const std::string script =
        "app.excelImportPreferences.sheetName = " + SheetNameLiteral(sheetName.ToWideString()) +
        ";";
    return RunScriptSnippet(Literal(kScriptEngineName), ScriptData(Literal(script)), {}, nullptr);
}

// Places the file against the frame; the placed text's story goes to
// `story`, and the frame the host made for it to `placedFrame`.
[[nodiscard]] ErrorCode PlaceFileGetStory(const IDFile& file, const UIDRef& frame, UIDRef& story,
                                          UIDRef* placedFrame, ErrorCode* why) {
    URI uri;
    if (!URIUtils::IDFileToURI(file, uri)) return 1;
    const PMRect bounds = GetItemBounds(frame, 0);
    PlaceCmd place;
    place.GetPlaceData() = PlaceData{frame, bounds.LeftTop(), bounds.RightBottom(), kFalse, kTrue};
    place.GetImportData() = ImportData{frame.GetDataBase(), uri};
    if (const ErrorCode e = CmdUtils::ProcessCommand(&place); e != kSuccess) {
        if (why) *why = e;
        return 1;
    }
    if (place.GetItemList().IsEmpty()) return 1;
    const UIDRef placed = place.GetItemList().GetRef(0);
    const UIDRef placedStory = StoryOfTextFrame(placed);
    if (!placedStory.GetUID().IsValid()) return 1;
    story = placedStory;
    if (placedFrame) *placedFrame = placed;
    return 0;
}

namespace {

// One sheet to the end of the selected frame's story, a return before it
// when a sheet came before in this run.
[[nodiscard]] ErrorCode ImportOneSheet(ImportRun& run, const WideString& path,
                                       const WideString& sheet) {
    if (SetExcelImportSheet(PMString(sheet)) != kSuccess) return 1;
    UIDRef placedStory, placedFrame;
    ErrorCode why = kSuccess;
    if (PlaceFileGetStory(FileOfSlashPath(path), run.scratch, placedStory, &placedFrame, &why) !=
        0) {
        ShowImportProblem(path, sheet, why);
        return 1;
    }
    if (run.imported > 0) {
        InterfacePtr<ITextModel> model(run.story, IID_ITEXTMODEL);
        if (!model) return 1;
        const WideString separator(std::u16string(u"\r"));
        if (model->Insert(model->GetPrimaryStoryThreadSpan() - 1, &separator, nullptr) != kSuccess)
            return 1;
    }
    if (MoveStoryTextToEnd(placedStory, run.story) != kSuccess) return 1;
    // The host placed the sheet in a frame of its own beside the scratch frame.
    if (DeleteItems(UIDList(placedFrame)) != kSuccess) return 1;
    ++run.imported;
    return 0;
}

[[nodiscard]] ErrorCode ImportListed(ImportRun& run, const ExcelImportState& state) {
    RangeProgressBar progress(PMString("Table"), 0, state.listedFiles.Length(), kTrue, kTrue,
                              nullptr, 0);
    for (int32 i = 0; i < state.listedFiles.Length(); ++i) {
        progress.SetPosition(i);
        if (progress.WasCancelled(kTrue)) return 1;
        const WideString& path = state.listedFiles[std::size_t(i)];
        for (const WideString& sheet : state.listedSheets[std::size_t(i)])
            if (ImportOneSheet(run, path, sheet) != 0) return 1;
    }
    progress.SetPosition(progress.GetMaximum());
    return 0;
}

[[nodiscard]] ErrorCode ImportChosenNow(ImportRun& run, ExcelImportState& state) {
    state.chosenFiles.clear();
    const std::vector<IDFile> files = ChooseWorkbooks();
    if (files.empty()) return 1;
    for (const IDFile& file : files)
        state.chosenFiles.push_back(IDFileToSlashPath(file));
    for (int32 i = state.chosenFiles.Length() - 1; i >= 0; --i) {
        const WideString& path = state.chosenFiles[std::size_t(i)];
        K2Vector<WideString> sheets, skipped;
        if (!GetXlsxSheetNames(FileOfSlashPath(path), sheets, nullptr, &skipped)) {
            const int16 answer = CAlert::WarningAlertWithDontShowAgain(
                Literal(path.ToUTF8() + " File error, whether to continue to run the program"),
                kExcelImportWarningKey, 1, 2, PMString("Warning"), PMString("Run"),
                PMString("Break"), 1);
            // "Break" stops the import, as do the host's other stopping answers.
            if (answer == 2 || answer == 3 || answer == 4) return 1;
            continue;
        }
        std::string skippedLines;
        AddSkippedSheets(path, skipped, skippedLines);
        ShowSkippedSheets(skippedLines);
        for (const WideString& sheet : sheets)
            if (ImportOneSheet(run, path, sheet) != 0) return 1;
    }
    return 0;
}

} // namespace

void ResetExcelImport(IPanelControlData* panel, ExcelImportState& state) {
    state = ExcelImportState();
    SetWidgetText(panel, kExcelFileListWidgetID, Literal(""));
}

void ChooseExcelFiles(IPanelControlData* panel, ExcelImportState& state) {
    state.chosenFiles.clear();
    const std::vector<IDFile> files = ChooseWorkbooks();
    if (files.empty()) return;
    std::string text;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const WideString path = IDFileToSlashPath(*it);
        state.chosenFiles.push_back(path);
        text += path.ToUTF8() + "\r";
    }
    SetWidgetText(panel, kExcelFileListWidgetID, Literal(text));
}

void ListExcelSheets(IPanelControlData* panel, ExcelImportState& state) {
    state.listedFiles.clear();
    state.listedSheets.clear();
    std::string text, skippedLines;
    for (const WideString& path : state.chosenFiles) {
        text += path.ToUTF8();
        K2Vector<WideString> names, skipped;
        XlsxProblem problem = XlsxProblem::kNone;
        const IDFile file = FileOfSlashPath(path);
        if (GetXlsxSheetNames(file, names, &problem, &skipped)) {
            AddSkippedSheets(path, skipped, skippedLines);
            if (names.empty()) {
                text += "(null)\r";
                continue;
            }
            text += "\r";
            state.listedFiles.push_back(path);
            state.listedSheets.push_back(std::move(names));
        } else if (problem == XlsxProblem::kTooLarge) {
            text += "(too large)\r";
        } else {
            text += IsAcceptedXlsxFile(file) ? "(fail)\r" : "(Not MS File)\r";
        }
    }
    SetWidgetText(panel, kExcelFileListWidgetID, Literal(text));
    state.sheetsListed = kTrue;
    ShowSkippedSheets(skippedLines);
}

ErrorCode ImportExcelSheets(ExcelImportState& state) {
    const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
    if (!IsOneTextFrame(items)) {
        ShowInfoAlert(PMString("Select a text Frame and try again"));
        return 1;
    }
    const UIDRef selected = items.GetRef(0);
    // A listing that found nothing usable leaves nothing to import: said, not
    // passed off as a step that did something.
    if (state.listedFiles.empty() && state.sheetsListed) {
        ShowInfoAlert(PMString("No workbook to import: the listing found no sheet with rows"));
        return 1;
    }
    ImportRun run;
    run.story = StoryOfTextFrame(selected);
    InterfacePtr<ITextModel> model(run.story, IID_ITEXTMODEL);
    if (!model) return 1;
    run.scratch = CreateScratchFrame(selected);
    if (!run.scratch.GetUID().IsValid()) return 1;
    const ErrorCode result =
        state.listedFiles.empty() ? ImportChosenNow(run, state) : ImportListed(run, state);
    if (result != 0) return 1;
    if (run.imported == 0) {
        ShowInfoAlert(PMString("No workbook to import: no chosen workbook has a sheet with rows"));
        return 1;
    }
    return DeleteItems(UIDList(run.scratch)) == kSuccess ? 0 : 1;
}
