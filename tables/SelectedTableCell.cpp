/*
 * Answers which table cell is selected in the front document: a table cell selection wins and
 * gives its top-left cell, otherwise the text selection's start is looked up in the story's
 * threads. (-1, -1) stands for no answer.
 */
#include "tables/TableServices.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/text/ITextModel.h"
#include "host/text/TextSelection.h"

GridAddress GetSelectedTableCell(UIDRef* table) {
    const GridAddress none{-1, -1};
    IDocument* doc = GetFrontDocument();
    if (!doc) return none;
    IDataBase* db = doc->GetDocDataBase();
    InterfacePtr<ITableSelection> cells(doc, IID_ITABLESELECTION);
    if (cells && cells->HasSelection()) {
        if (table) *table = UIDRef(db, cells->GetTable());
        return {cells->GetArea().top, cells->GetArea().left};
    }
    UIDRef story;
    const TextRange range = GetSelectedTextRange(&story);
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    if (!model) return none;
    const int32 thread = model->FindThread(range.start);
    if (thread < 0) return none;
    const TextThread t = model->GetThread(thread);
    if (t.kind != TextThread::kCell) return none;
    // Written before the range check below, so a selection running past the cell's text still
    // reports its table beside (-1, -1).
    if (table) *table = UIDRef(db, t.owner);
    // The selection must lie inside the cell's text.
    if (range.end > t.start + t.span) return none;
    return t.cell;
}
