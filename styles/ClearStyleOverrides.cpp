/*
 * Removes local formatting by applying the chosen styles again where they are already in use.
 * RunClearOverrides is the entry for a whole request: it opens one command sequence, sends each
 * kind of style through ClearKind, and rolls everything back at the first failure or cancel. The
 * paragraph, character, table and cell kinds share ForEveryStory, which walks the document's
 * stories and calls a function for each text model; the object kind walks the page items of master
 * and ordinary spreads instead. Throughout, a style counts only if IsChosen finds it in the
 * request's list, and a failure travels up as kClearFailed.
 */
#include "styles/ClearStyleOverrides.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemCommands.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/story/IAttributeStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableOverrides.h"
#include "host/ui/Alerts.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr ErrorCode kClearFailed = 1;

// An invalid UID, as on something without a style, never matches. Position 0 is a valid hit, hence
// the test for >= 0.
bool IsChosen(const UIDList& chosen, UID style) {
    return style.IsValid() && chosen.Location(style) >= 0;
}

// Calls perStory for each story that has a text model and stops at the first one that does not
// return kSuccess. An empty list succeeds before the document is looked up, so a kind with nothing
// chosen cannot fail for want of a document.
template <class PerStory>
[[nodiscard]] ErrorCode ForEveryStory(const UIDList& chosen, const char* title, PerStory perStory) {
    if (chosen.IsEmpty()) return kSuccess;
    IDocument* doc = GetFrontDocument();
    if (!doc) return kClearFailed;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    if (!stories) return kClearFailed;
    RangeProgressBar bar(PMString(title), 0, stories->GetAllTextModelCount(), kTrue, kTrue);
    for (int32 i = 0; i < stories->GetAllTextModelCount(); ++i) {
        bar.SetPosition(i);
        // A cancel is reported as a failure on purpose of the result code: RunClearOverrides then
        // undoes the stories already handled.
        if (bar.WasCancelled(kTrue)) return kClearFailed;
        const UIDRef story = stories->GetNthTextModelUID(i);
        if (!story.GetDataBase()) continue;
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        if (model && perStory(model.get()) != kSuccess) return kClearFailed;
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

// Every item of every page of the spreads in the list, in list order.
void CollectSpreadListItems(IDataBase* db, const ISpreadList& spreads, UIDList& items) {
    // Appends to the list it is given, so two calls with the same list gather master and ordinary
    // spreads together. A spread that cannot be opened is left out.
    for (int32 s = 0; s < spreads.GetSpreadCount(); ++s) {
        InterfacePtr<ISpread> spread(db, spreads.GetNthSpreadUID(s), IID_ISPREAD);
        if (!spread) continue;
        for (int32 p = 0; p < spread->GetNumPages(); ++p)
            spread->GetItemsOnPage(p, &items, kFalse, kTrue, kTrue);
    }
}

} // namespace

// The result points to a string literal, so callers need not copy or free it. A value outside the
// enum gives an empty title.
const char* OverrideKindTitle(OverrideKind kind) {
    switch (kind) {
    case OverrideKind::kParagraph:
        return "Paragraphy Style";
    case OverrideKind::kCharacter:
        return "Char Style";
    case OverrideKind::kTable:
        return "Table Style";
    case OverrideKind::kCell:
        return "Cell Style";
    case OverrideKind::kObject:
        return "Object Style";
    }
    return "";
}

// Walks the strand run by run from position 0. GetStyleUID gives the style at a position and the
// length of the run from there, which is also the step to the next run: with runs of 40 and 60 in
// a story of 100, the walk stops at 0 and 40 and ends at 100.
[[nodiscard]] ErrorCode ClearRunStyleOverridesInStory(ITextModel* model, const UIDList& chosen,
                                                      ClassID strandClass) {
    if (!model || chosen.IsEmpty()) return kSuccess;
    InterfacePtr<IAttributeStrand> strand(
        static_cast<IAttributeStrand*>(model->QueryStrand(strandClass, IID_IATTRIBUTESTRAND)));
    if (!strand) return kClearFailed;
    // Read once for the whole walk, which relies on ApplyStyle changing formatting and not the
    // amount of text.
    const int32 total = model->TotalLength();
    for (int32 at = 0; at < total;) {
        int32 length = 0;
        // The upper limit keeps the range inside the story: at position 90 of 100, a reported 25
        // becomes 10. The lower limit turns 0 into 1, without which the loop would never end.
        const UID style = strand->GetStyleUID(at, &length);
        // A run the strand cannot measure still moves the walk on by one unit.
        length = std::clamp(length, 1, total - at);
        // The style applied is the one the run already has, so the run keeps its style. A run
        // whose style is not chosen is stepped over untouched.
        if (IsChosen(chosen, style) &&
            model->ApplyStyle(at, length, style, strandClass, kTrue, kTrue) != kSuccess)
            return kClearFailed;
        at += length;
    }
    return kSuccess;
}

// Differs from the character version only in the strand it names; that strand decides whether runs
// of paragraph or of character styles are walked.
[[nodiscard]] ErrorCode ClearParagraphStyleOverrides(const UIDList& chosen) {
    return ForEveryStory(
        chosen, OverrideKindTitle(OverrideKind::kParagraph), [&](ITextModel* model) {
            return ClearRunStyleOverridesInStory(model, chosen, kParaAttrStrandBoss);
        });
}

[[nodiscard]] ErrorCode ClearCharacterStyleOverrides(const UIDList& chosen) {
    return ForEveryStory(
        chosen, OverrideKindTitle(OverrideKind::kCharacter), [&](ITextModel* model) {
            return ClearRunStyleOverridesInStory(model, chosen, kCharAttrStrandBoss);
        });
}

namespace {

// The tables of the story that carry a table style, in list order; null when
// the story has no table list.
template <class PerTable>
[[nodiscard]] ErrorCode ForEveryStyledTable(ITextModel* model, PerTable perTable) {
    InterfacePtr<ITableList> tables(model, IID_ITABLELIST);
    if (!tables) return kClearFailed;
    IDataBase* db = ::GetDataBase(model);
    for (int32 i = 0; i < tables->GetModelCount(); ++i) {
        const UIDRef table(db, tables->GetNthModelUID(i));
        InterfacePtr<ITableModel> t(table, IID_ITABLEMODEL);
        InterfacePtr<ITableOverrides> overrides(table, IID_ITABLEOVERRIDES);
        // The overrides interface is only tested for here, never called: a table lacking it, or
        // lacking the model, is skipped.
        if (!t || !overrides) continue;
        // Whatever error code the callback returns is turned into kClearFailed.
        if (perTable(table, *t) != kSuccess) return kClearFailed;
    }
    return kSuccess;
}

} // namespace

[[nodiscard]] ErrorCode ClearTableOverridesInStory(ITextModel* model, const UIDList& chosen) {
    if (!model || chosen.IsEmpty()) return kSuccess;
    return ForEveryStyledTable(model, [&](const UIDRef& table, const ITableModel& t) {
        // Success here means "nothing to do", so the walk goes on to the next table.
        if (!IsChosen(chosen, t.GetTableStyle())) return kSuccess;
        ReapplyTableStyleCmd cmd;
        cmd.SetItemList(UIDList(table));
        // Covers the whole grid, with end values one past the last row and column: a table of 4
        // rows and 3 columns gives {0, 0, 4, 3}.
        cmd.SetArea(GridArea{0, 0, t.GetTotalRows(), t.GetTotalCols()});
        return CmdUtils::ProcessCommand(&cmd);
    });
}

// Issues one command per matching cell, since each cell may carry a different chosen style. The
// first command that fails ends the walk through the table and the story.
[[nodiscard]] ErrorCode ClearCellOverridesInStory(ITextModel* model, const UIDList& chosen) {
    if (!model || chosen.IsEmpty()) return kSuccess;
    return ForEveryStyledTable(model, [&](const UIDRef& table, const ITableModel& t) {
        // A merged cell is visited once, at its anchor.
        for (const GridAddress& anchor : t.GetCellAnchors()) {
            const CellData* cell = t.GetCell(anchor);
            if (!cell || !IsChosen(chosen, cell->cellStyle)) continue;
            ApplyCellStyleCmd cmd;
            cmd.SetItemList(UIDList(table));
            cmd.SetClearOverrides(kTrue);
            // The area spans the whole merged cell, ends exclusive: an anchor at row 2, column 1
            // with a span of 2 rows and 3 columns gives {2, 1, 4, 4}.
            cmd.SetArea({anchor.row, anchor.col, anchor.row + cell->span.rows,
                         anchor.col + cell->span.cols});
            cmd.SetStyle(UIDRef(table.GetDataBase(), cell->cellStyle));
            if (CmdUtils::ProcessCommand(&cmd) != kSuccess) return kClearFailed;
        }
        return kSuccess;
    });
}

[[nodiscard]] ErrorCode ClearTableStyleOverrides(const UIDList& chosen) {
    return ForEveryStory(chosen, OverrideKindTitle(OverrideKind::kTable), [&](ITextModel* model) {
        return ClearTableOverridesInStory(model, chosen);
    });
}

[[nodiscard]] ErrorCode ClearCellStyleOverrides(const UIDList& chosen) {
    return ForEveryStory(chosen, OverrideKindTitle(OverrideKind::kCell), [&](ITextModel* model) {
        return ClearCellOverridesInStory(model, chosen);
    });
}

// Does not go through ForEveryStory, because object styles sit on page items and not in text. With
// an empty list it still walks the items, but IsChosen matches none and nothing is applied.
[[nodiscard]] ErrorCode ClearObjectStyleOverrides(const UIDList& chosen) {
    IDocument* doc = GetFrontDocument();
    if (!doc) return kClearFailed;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<IWorkspace> workspace(doc->GetDocWorkSpace(), IID_IWORKSPACE);
    InterfacePtr<IMasterSpreadList> masters(db, db->GetRootUID(), IID_IMASTERSPREADLIST);
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    if (!workspace || !masters || !spreads) return kClearFailed;
    UIDList items(db);
    // Items on master spreads come first, then those on the document's own spreads; both go into
    // one list.
    CollectSpreadListItems(db, *masters, items);
    CollectSpreadListItems(db, *spreads, items);
    UIDList expanded(db);
    // The bar and the loop below run over the list filled here, not over the page items gathered
    // above.
    CollectItemTree(items, expanded);
    RangeProgressBar bar(PMString(OverrideKindTitle(OverrideKind::kObject)), 0, expanded.Length(),
                         kTrue, kTrue);
    for (int32 i = 0; i < expanded.Length(); ++i) {
        bar.SetPosition(i);
        if (bar.WasCancelled(kTrue)) return kClearFailed;
        InterfacePtr<IObjectStyleRef> ref(db, expanded[i], IID_IOBJECTSTYLEREF);
        // Items that hold no object style reference are skipped, as are those whose style is not
        // chosen.
        if (!ref || !IsChosen(chosen, ref->GetAppliedStyle())) continue;
        // A list of one item, because each item gets back its own style and neighbours may have
        // different ones.
        UIDList one(db);
        one.Append(expanded[i]);
        if (ApplyObjectStyle(one, ref->GetAppliedStyle()) != kSuccess) return kClearFailed;
    }
    bar.SetPosition(bar.GetMaximum());
    return kSuccess;
}

namespace {

// The switch has no default, so a compiler can warn when a new kind is added without a case. A
// value outside the enum falls through to kClearFailed.
[[nodiscard]] ErrorCode ClearKind(OverrideKind kind, const UIDList& chosen) {
    switch (kind) {
    case OverrideKind::kParagraph:
        return ClearParagraphStyleOverrides(chosen);
    case OverrideKind::kCharacter:
        return ClearCharacterStyleOverrides(chosen);
    case OverrideKind::kTable:
        return ClearTableStyleOverrides(chosen);
    case OverrideKind::kCell:
        return ClearCellStyleOverrides(chosen);
    case OverrideKind::kObject:
        return ClearObjectStyleOverrides(chosen);
    }
    return kClearFailed;
}

} // namespace

// All or nothing: either each kind in the request is cleared, or the document goes back to the
// mark. The kinds run in the order the request lists them.
[[nodiscard]] ErrorCode RunClearOverrides(const ClearOverridesRequest& request,
                                          OverrideKind* failedKind) {
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    // Set before the first change, so that a rollback also takes back what
    // ApplyIdentityTransformToFirstPage did.
    const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    seq->SetName("clear override");
    ApplyIdentityTransformToFirstPage();
    for (const auto& [kind, chosen] : request.kinds) {
        if (ClearKind(kind, chosen) == kSuccess) continue;
        std::ignore = CmdUtils::EndCommandSequence(seq); // fails only when no longer open
        // The sequence is ended first and only then rolled back to the mark, which undoes the
        // kinds that had already succeeded as well.
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));
        // Written only on failure, and a caller that does not need the kind may pass null; after
        // success the variable keeps its old value.
        if (failedKind) *failedKind = kind;
        return kClearFailed;
    }
    std::ignore = CmdUtils::EndCommandSequence(seq);
    return kSuccess;
}
