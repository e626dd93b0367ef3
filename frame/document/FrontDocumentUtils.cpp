/*
 * Helpers around the front document that read the selection, follow text frames to their stories
 * and layers, extract text, build style names and show alerts. They keep no state between calls:
 * document and interfaces are queried anew, so a result describes the moment of the call. The
 * frame functions share one lookup that accepts a page item or its text object, and the text
 * functions rest on one reader that clips to the story's end. When an object is missing, lookups
 * return an invalid reference or an empty value, and text edits return kFailure.
 */
#include "frame/document/FrontDocumentUtils.h"

#include "host/base/StringTable.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/LayoutRefresh.h"
#include "host/model/LayoutUtils.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/editing/TextSelection.h"
#include "host/text/find/FindChangePrefs.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIterator.h"
#include "host/text/table/ITableModel.h"
#include "host/ui/Alerts.h"
#include "host/ui/Dialogs.h"

#include <algorithm>

namespace {

// The text frame object of a text frame: the page item's, or the object itself.
InterfacePtr<ITextFrameColumn> QueryFrameColumn(const UIDRef& frame) {
    // Tried first, because a text frame object carries this interface itself and needs no detour
    // through the frame data.
    InterfacePtr<ITextFrameColumn> column(frame, IID_ITEXTFRAMECOLUMN);
    if (column) return column;
    InterfacePtr<IGraphicFrameData> data(frame, IID_IGRAPHICFRAMEDATA);
    if (!data || !data->IsTextFrame()) return {};
    return InterfacePtr<ITextFrameColumn>(frame.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
}

template <class T> InterfacePtr<T> QueryOnFrontDocument(PMIID iid) {
    IDocument* doc = GetFrontDocument();
    return doc ? InterfacePtr<T>(doc, iid) : InterfacePtr<T>();
}

} // namespace

IDocument* GetFrontDocument() {
    return LayoutUtils::GetFrontDocument();
}

// The front document is used only for a null object; an object without a database gives null.
IDataBase* GetDatabaseOrFront(IPMUnknown* object) {
    if (object) return ::GetDataBase(object);
    IDocument* doc = GetFrontDocument();
    return doc ? doc->GetDocDataBase() : nullptr;
}

// Text and table selections are reported as the one story that holds them, not as frames or cells.
// An unhandled kind gives an empty list, and without a front document the list has no database
// either.
UIDList GetSelectedItems(PMIID kind) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return UIDList();
    IDataBase* db = doc->GetDocDataBase();
    if (kind == IID_ILAYOUTSELECTION) {
        auto layout = QueryOnFrontDocument<ILayoutSelection>(IID_ILAYOUTSELECTION);
        return layout ? layout->GetItems() : UIDList(db);
    }
    if (kind == IID_ITEXTSELECTION) {
        auto text = QueryOnFrontDocument<ITextSelection>(IID_ITEXTSELECTION);
        // A selection with several targets counts as none, since only one story is reported.
        if (!text || text->GetTargetCount() != 1) return UIDList(db);
        return UIDList(UIDRef(db, text->GetTargets().front().story));
    }
    if (kind == IID_ITABLESELECTION) {
        auto cells = QueryOnFrontDocument<ITableSelection>(IID_ITABLESELECTION);
        if (!cells || !cells->GetStory().IsValid()) return UIDList(db);
        return UIDList(UIDRef(db, cells->GetStory()));
    }
    return UIDList(db);
}

// Without a single text target the range is 0 to 0 and *story stays unwritten, so a caller that
// must tell this from a caret at the story's start should preset the reference.
TextRange GetSelectedTextRange(UIDRef* story) {
    auto text = QueryOnFrontDocument<ITextSelection>(IID_ITEXTSELECTION);
    if (!text || text->GetTargetCount() != 1) return TextRange(0, 0, 0);
    const TextTarget& target = text->GetTargets().front();
    if (story) {
        IDataBase* db = ::GetDataBase(text.get());
        InterfacePtr<ITextModel> model(db, target.story, IID_ITEXTMODEL);
        *story = model ? UIDRef(db, target.story) : kInvalidUIDRef;
    }
    return TextRange(target.range.start, target.range.end, 0);
}

// *items is written only when something is selected.
UIDRef GetSelectionKeyItem(UIDList* items) {
    auto layout = QueryOnFrontDocument<ILayoutSelection>(IID_ILAYOUTSELECTION);
    if (!layout || layout->IsEmpty()) return kInvalidUIDRef;
    if (items) *items = layout->GetItems();
    return layout->GetKeyItem();
}

// The outputs are optional and stay unwritten on failure. end is exclusive: a frame whose text
// starts at 10 and spans 5 gives 10 and 15.
UIDRef GetFrameStory(const UIDRef& frame, int32* start, int32* end) {
    if (!frame.GetDataBase()) return kInvalidUIDRef;
    auto column = QueryFrameColumn(frame);
    if (!column) return kInvalidUIDRef;
    const UIDRef story = column->GetTextModelRef();
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kInvalidUIDRef; // a frame object in no story shows no text
    const int32 first = column->TextStart();
    if (start) *start = first;
    if (end) *end = first + column->TextSpan();
    return story;
}

// The style covers the whole story from 0 to its total length, not just this frame's text, so
// other frames showing the story change too. A failed frame lookup ends in a null model and
// kFailure.
[[nodiscard]] ErrorCode ApplyStyleToFrameStory(const UIDRef& frame, const UID& paragraphStyle) {
    const UIDRef story = GetFrameStory(frame, nullptr, nullptr);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return kFailure;
    return model->ApplyStyle(0, model->TotalLength(), paragraphStyle, kParaAttrStrandBoss, kTrue,
                             kTrue);
}

[[nodiscard]] ErrorCode InsertTextInFrame(const UIDRef& frame, int32 offset,
                                          const WideString* text) {
    if (!frame.GetDataBase() || !text || offset < 0) return kFailure;
    auto column = QueryFrameColumn(frame);
    if (!column) return kFailure;
    InterfacePtr<ITextModel> model(column->GetTextModelRef(), IID_ITEXTMODEL);
    if (!model) return kFailure;
    // offset counts from the frame's first character. With start 10 and span 5, offset 2 inserts
    // at 12, while offsets 4 and 9 both insert at 14.
    const int32 start = column->TextStart();
    const int32 span = column->TextSpan();
    // Past the frame's text, the new text goes before the frame's last character.
    const int32 at = offset < span ? start + offset : start + span - 1;
    return model->Insert(at, text, nullptr);
}

// Walks from the character to its composed line, the line's frame, the page item and then the
// layer; a break in this chain gives an invalid reference. The text has to be composed for a line
// to be found.
UIDRef GetSpreadLayerOfTextIndex(ITextModel* model, int32 index) {
    if (!model) return kInvalidUIDRef;
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    if (!wax) return kInvalidUIDRef;
    const int32 line = wax->FindLine(index);
    if (line < 0) return kInvalidUIDRef;
    IDataBase* db = ::GetDataBase(model);
    InterfacePtr<ITextFrameColumn> column(db, wax->GetLine(line)->frame, IID_ITEXTFRAMECOLUMN);
    if (!column) return kInvalidUIDRef;
    InterfacePtr<IHierarchy> owner(db, column->GetPageItemUID(), IID_IHIERARCHY);
    if (!owner) return kInvalidUIDRef;
    InterfacePtr<ISpreadLayer> layer(db, owner->GetSpreadLayerUID(), IID_ISPREADLAYER);
    return layer ? ::GetUIDRef(layer.get()) : kInvalidUIDRef;
}

WideString GetStoryText(ITextModel* model, int32 start, int32 length) {
    WideString out;
    if (!model || length < 1 || start < 0) return out;
    // Never past the story's end; whole code points, each starting inside the range.
    const int32 end = std::min(start + length, model->TotalLength());
    // For a story of 10 characters, start 8 and length 5 give an end of min(13, 10), so positions
    // 8 and 9 are read.
    for (TextIterator it(model, start); it.Position() < end; ++it)
        out.Append(*it);
    return out;
}

// The range's end is exclusive; an empty or reversed range gives an empty string.
WideString GetStoryTextInRange(ITextModel* model, const TextRange& range) {
    return GetStoryText(model, range.start, range.end - range.start);
}

// Appends to out without clearing it. Only the primary story thread is searched, which leaves out
// the text of table cells.
void FindTextOccurrences(ITextModel* model, const WideString& pattern, K2Vector<TextRange>& out) {
    const int32 p = pattern.Length();
    if (!model || p < 1) return;
    const int32 length = model->GetPrimaryStoryThreadSpan();
    for (int32 i = 0; i < length - p;) {
        if (GetStoryText(model, i, p) == pattern) {
            out.push_back(TextRange(i, i + p, 0));
            // Resumes after the match so that ranges do not overlap: "aa" in "aaaab" gives 0 to 2
            // and 2 to 4, but not 1 to 3.
            i += p;
        } else {
            ++i;
        }
    }
}

WideString GetCellText(ITableTextContainer* container, ITextModel* model, const GridAddress& cell) {
    if (!container || !model) return {};
    int32 start = -1;
    const int32 span = container->GetCellTextSpan(cell, &start);
    // The span counts the end marker, so 1 means an empty cell. A span of 5 from 20 reads the 4
    // characters at 20 to 23.
    if (span < 2 || start < 0) return {};
    return GetStoryText(model, start, span - 1); // without the cell's end marker
}

// 0 is also the answer for a null story or one without the interface.
int32 GetStoryOrientation(IPMUnknown* story) {
    if (!story) return 0;
    InterfacePtr<IStoryOrientation> orientation(story, IID_ISTORYORIENTATION);
    return orientation ? orientation->GetOrientation() : 0;
}

UIDRef GetDocumentLayerRef(IPMUnknown* object, int32 index) {
    IDataBase* db = ::GetDataBase(object);
    if (!db) return kInvalidUIDRef;
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    if (!layers || index < 0 || index >= layers->GetCount()) return kInvalidUIDRef;
    return UIDRef(db, layers->GetNthLayerUID(index));
}

// Unlike the lookup by text index, this does not open the layer, so a reference with a database
// may still name no layer.
UIDRef GetSpreadLayerOfItem(const UIDRef& item) {
    if (!item.GetDataBase()) return kInvalidUIDRef;
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    if (!hierarchy) return kInvalidUIDRef;
    return UIDRef(item.GetDataBase(), hierarchy->GetSpreadLayerUID());
}

PMString GetStyleDisplayName(const UID& style) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return PMString("", PMString::kDontTranslateDuringCall);
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
    if (!info) return PMString("", PMString::kDontTranslateDuringCall); // groups have no IStyleInfo
    std::string name = info->GetName().GetPlatformString();
    // A style inside groups shows them, outermost first, after its name.
    std::string path;
    // The bound keeps damaged data (a group inside itself) from looping.
    int32 depth = 0;
    for (UID group = info->GetGroup(); group.IsValid() && depth++ < 64;) {
        InterfacePtr<IStyleGroup> g(db, group, IID_ISTYLEGROUP);
        if (!g) break;
        // Each outer group goes in front: for style Body in group B inside group A, path grows
        // from B to A:B and the result is Body(A:B).
        path = path.empty() ? g->GetName().GetPlatformString()
                            : g->GetName().GetPlatformString() + ":" + path;
        group = g->GetParentGroup();
    }
    if (!path.empty()) name += "(" + path + ")";
    return PMString(name, PMString::kDontTranslateDuringCall);
}

void ApplyLayoutOperationToFrontDocument() {
    LayoutUtils::RefreshDocumentLayout(GetFrontDocument());
}

void SetFindChangeSessionValue(int32 value) {
    // The session is its own workspace: its find/change options are on it.
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IFindChangeOptions> options(session, IID_IFINDCHANGEOPTIONS);
    if (options) options->SetSearchState(value);
}

void ShowInfoAlert(const PMString& text) {
    CAlert::InformationAlert(text);
}

void ShowNumberAlert(int32 number) {
    PMString text("", PMString::kDontTranslateDuringCall);
    text.AppendNumber(number);
    CAlert::InformationAlert(text);
}

// Both "zhCN" and "zhTW" count as Chinese.
bool IsChineseUILocale() {
    // Locales are language then region ("zhCN", "enUS"); only the language counts.
    return MLocaleSetting::GetLocale().locale.starts_with("zh");
}

bool FileExists(const std::filesystem::path& file) {
    // The overload taking an error code reports a failed query as false instead of throwing. A
    // directory counts as existing too.
    std::error_code error;
    return !file.empty() && std::filesystem::exists(file, error);
}
