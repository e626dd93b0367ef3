/*
 * Turns the names and words of a script into what the host works with: items, stories, spread
 * layers, rectangles and numbers. A failed lookup gives kInvalidUIDRef, a failed parse gives
 * false, and steps that can fail for several reasons give the reason as text, so callers test each
 * result before using it. RunAsOneStep wraps a caller's changes in a single command sequence that
 * is either ended or aborted as a whole.
 */
#include "ShellModel.h"
#include "ScriptCommands.h"

#include "host/command/CmdUtils.h"
#include "host/command/ICommandSequence.h"
#include "host/model/DocumentIndex.h"
#include "host/model/GeometryUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/IDataBase.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace qshell {

UIDRef FindItemByName(const IDocument* doc, const std::string& name) {
    if (!doc || name.empty()) return kInvalidUIDRef;
    InterfacePtr<IDocumentIndex> index(doc, IID_IDOCUMENTINDEX);
    if (!index) return kInvalidUIDRef;
    const UID found = index->FindItemByName(name);
    return found.IsValid() ? UIDRef(doc->GetDocDataBase(), found) : kInvalidUIDRef;
}

UIDRef FrameStory(const UIDRef& frame) {
    InterfacePtr<IGraphicFrameData> data(frame, IID_IGRAPHICFRAMEDATA);
    // The story is two steps away: the frame's data names its text column, and the column names
    // the story.
    if (!data || !data->IsTextFrame()) return kInvalidUIDRef;
    InterfacePtr<ITextFrameColumn> column(frame.GetDataBase(), data->GetTextContentUID(),
                                          IID_ITEXTFRAMECOLUMN);
    if (!column || !column->GetStoryUID().IsValid()) return kInvalidUIDRef;
    return UIDRef(frame.GetDataBase(), column->GetStoryUID());
}

UIDRef FirstSpreadLayer(const IDocument* doc) {
    InterfacePtr<ISpreadList> spreads(doc, IID_ISPREADLIST);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    if (!spreads || !layers) return kInvalidUIDRef;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(0), IID_ISPREAD);
    if (!spread) return kInvalidUIDRef;
    return UIDRef(db, spread->QueryLayer(layers->GetActiveLayerUID()));
}

UIDRef PageSpreadLayer(const IDocument* doc, int page, PMPoint& pageTopLeft) {
    InterfacePtr<IDocumentIndex> pages(doc, IID_IDOCUMENTINDEX);
    InterfacePtr<ILayerList> layers(doc, IID_ILAYERLIST);
    // Pages count from 0 here, so the page count itself is already out of range.
    if (!pages || !layers || page < 0 || page >= pages->GetPageCount()) return kInvalidUIDRef;
    IDataBase* db = doc->GetDocDataBase();
    const UIDRef pageRef(db, pages->GetNthPage(page));
    InterfacePtr<IGeometry> geometry(pageRef, IID_IGEOMETRY);
    InterfacePtr<IHierarchy> hierarchy(pageRef, IID_IHIERARCHY);
    if (!geometry || !hierarchy) return kInvalidUIDRef;
    InterfacePtr<ISpread> spread(db, hierarchy->GetSpreadUID(), IID_ISPREAD);
    if (!spread) return kInvalidUIDRef;
    // The box is converted from the page's own coordinates to the pasteboard's before its corner
    // is taken. The early returns above leave `pageTopLeft` untouched.
    pageTopLeft = geometry->GetBoundingBox(InnerToPasteboardMatrix(geometry.get())).LeftTop();
    return UIDRef(db, spread->QueryLayer(layers->GetActiveLayerUID()));
}

std::string ReadNewItem(const ScriptContext& c, const std::vector<std::string>& a, IDocument*& doc,
                        PMRect& box) {
    double x, y, w, h;
    // The size is tested first so that a short list is never indexed; a[0] is the name, which
    // makes five words in all.
    if (a.size() < 5 || !ParseReal(a[1], x) || !ParseReal(a[2], y) || !ParseReal(a[3], w) ||
        !ParseReal(a[4], h) || w <= 0 || h <= 0)
        return "X Y W H must be numbers, W and H above 0";
    std::string error;
    doc = c.FrontDocument(error);
    if (!doc) return error;
    if (FindItemByName(doc, a[0]).IsValid()) return "an item is already named '" + a[0] + "'";
    // PMRect takes edges, not a size: 10 20 100 50 becomes left 10, top 20, right 110 and bottom
    // 70.
    box = PMRect(x, y, x + w, y + h);
    return {};
}

PMString Plain(const std::string& s) {
    return PMString(s, PMString::kDontTranslateDuringCall);
}

std::string RunAsOneStep(const char* name, const std::function<std::string()>& work) {
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    if (!seq) return "no command sequence could be started";
    seq->SetName(Plain(name));
    std::string failure = work();
    // Each sequence begun is closed on one of two paths, aborted when `work` gives a reason and
    // ended when it gives none.
    if (!failure.empty()) {
        CmdUtils::AbortCommandSequence(seq);
        return failure;
    }
    std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
    return {};
}

std::string StoryText(const UIDRef& story) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return {};
    const int32 span = model->GetPrimaryStoryThreadSpan();
    // The span counts the final paragraph end, so a span of 6 copies 5 characters. A span of 0
    // copies none instead of asking for -1.
    std::string text = model->CopyText(0, span > 0 ? span - 1 : 0).ToUTF8();
    // Paragraph ends read as line breaks, as scripts write them.
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

bool ParseInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    // The whole word has to be used up: 12x stops early and is refused, and so are a leading plus
    // or space and a number too big for an int. `out` may be changed even then, so use it only
    // after true.
    return ec == std::errc() && p == end && !word.empty();
}

bool ParseReal(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // Exponents such as 1e3 are accepted, while inf, nan and an overflowing 1e999 fail the
    // isfinite test. strtod reads the decimal point of the current C locale.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

bool ParsePointSize(const std::string& word, double& out) {
    return ParseReal(word, out) && out > 0 && out <= kMaxPointSize;
}

} // namespace qshell
