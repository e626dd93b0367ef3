/*
 * Sets a table anchor as a line of its own: the anchor's index gives the table's ordinal in the
 * story, the ordinal leads to the model, and ComposeTable fills the line. TableLength then sums
 * the row heights kept on that line.
 */
#include "host/compose/LineTable.h"

#include "host/compose/LineBreaker.h"
#include "host/compose/TableComposer.h"
#include "host/object/InterfacePtr.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/StoryQueries.h"
#include "host/text/table/ITableModel.h"

namespace qhost::compose {

PMReal ComposeTableLine(LineBreaker& breaker, const ITextModel& model, int32 index, bool vertical,
                        ComposedLine& line) {
    InterfacePtr<ITableList> tables(&model, IID_ITABLELIST);
    const int32 ordinal = qhost::text::TableOrdinal(model, index);
    InterfacePtr<ITableModel> table(::GetDataBase(&model),
                                    tables ? tables->GetNthModelUID(ordinal) : kInvalidUID,
                                    IID_ITABLEMODEL);
    // Without a model nothing is composed: the line stays as it came, with thickness 0.
    if (!table) return 0;
    const PMReal height = ComposeTable(breaker, *table, line);
    // With rows 50 high in total and columns 200 wide, a horizontal story gets 50 and a vertical
    // one 200.
    return vertical ? table->GetTotalWidth() : height;
}

PMReal TableLength(const ComposedLine& line) {
    PMReal length = 0;
    for (const PMReal h : line.rowHeights)
        length += h;
    return length;
}

} // namespace qhost::compose
