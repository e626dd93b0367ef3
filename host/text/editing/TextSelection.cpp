/*
 * Keeps the text targets and the cell selection, checking them against the story or table when
 * they are set. The two classes find each other as interfaces on the same object, and each one's
 * Select clears the other. Text changes are announced through ISubject.
 */
#include "host/text/editing/TextSelection.h"

#include "host/command/ISubject.h"
#include "host/object/IDataBase.h"
#include "host/object/ImplementationRegistry.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"

bool ITextSelection::Valid(UID story, const TextRange& range) const {
    InterfacePtr<ITextModel> model(::GetDataBase(this), story, IID_ITEXTMODEL);
    // A caret at the very end is valid, as `end` may equal the total length.
    return model && range.start >= 0 && range.start <= range.end &&
           range.end <= model->TotalLength();
}

bool ITextSelection::Select(UID story, const TextRange& range) {
    if (!Valid(story, range)) return false;
    targets_.assign(1, TextTarget{story, range});
    InterfacePtr<ITableSelection> cells(this, IID_ITABLESELECTION);
    if (cells) cells->Deselect();
    Changed();
    return true;
}

bool ITextSelection::AddTarget(UID story, const TextRange& range) {
    if (!Valid(story, range)) return false;
    targets_.push_back(TextTarget{story, range});
    Changed();
    return true;
}

void ITextSelection::Deselect() {
    // With nothing selected, observers are not notified.
    if (targets_.empty()) return;
    targets_.clear();
    Changed();
}

void ITextSelection::Changed() {
    InterfacePtr<ISubject> subject(this, IID_ISUBJECT);
    if (subject) subject->Change(kTextSelectionChangedMessage, IID_ITEXTSELECTION, this);
}

bool ITableSelection::HasSelection() const {
    if (!table_.IsValid()) return false;
    InterfacePtr<ITableModel> model(::GetDataBase(this), table_, IID_ITABLEMODEL);
    // Select already refused negative edges, so only the far edges can fall outside a grid that
    // has shrunk since.
    return model && area_.bottom <= model->GetTotalRows() && area_.right <= model->GetTotalCols();
}

UID ITableSelection::GetStory() const {
    InterfacePtr<ITableModel> table(::GetDataBase(this), table_, IID_ITABLEMODEL);
    return table ? table->GetStoryUID() : kInvalidUID;
}

bool ITableSelection::Select(UID table, const GridArea& area) {
    InterfacePtr<ITableModel> model(::GetDataBase(this), table, IID_ITABLEMODEL);
    if (!model || area.IsEmpty() || area.top < 0 || area.left < 0 ||
        area.bottom > model->GetTotalRows() || area.right > model->GetTotalCols())
        return false;
    table_ = table;
    area_ = area;
    // The new table and area are stored first, so observers told of the lost text selection
    // already find the cells selected.
    InterfacePtr<ITextSelection> text(this, IID_ITEXTSELECTION);
    if (text) text->Deselect();
    return true;
}

HOST_IMPLEMENTATION(ITextSelection, kTextSelectionImpl);
HOST_IMPLEMENTATION(ITableSelection, kTableSelectionImpl);
