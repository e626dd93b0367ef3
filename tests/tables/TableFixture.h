#pragma once
// A story with a table of 5 rows (one header row, one footer row) and 3
// columns whose cells read "r<row>c<col>", and the table's commands.

#include "host/text/table/ITableCommands.h"
#include "host/text/table/ITableModel.h"
#include "support/TextFixture.h"

#include <string>

namespace qtest {

class TableFixture : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story("前文\r后文");
        t->Frame(story, PMRect(72, 72, 472, 672));
        table = t->Table(story, 3, 5, 3, 1, 1);
        for (int32 r = 0; r < 5; ++r)
            for (int32 c = 0; c < 3; ++c)
                t->CellText(table, r, c, Name(r, c));
    }
    // "r<row>c<col>", appended piece by piece: gcc 12 warns falsely
    // (-Wrestrict) on chains of string concatenation.
    static std::string Name(int32 r, int32 c) {
        std::string name("r");
        name += std::to_string(r);
        name += 'c';
        name += std::to_string(c);
        return name;
    }
    InterfacePtr<ITableModel> Model(const UIDRef& which) const {
        return InterfacePtr<ITableModel>(which, IID_ITABLEMODEL);
    }
    InterfacePtr<ITableModel> Model() const { return Model(table); }
    InterfacePtr<ITableCommands> Cmds(const UIDRef& which) const {
        return InterfacePtr<ITableCommands>(which, IID_ITABLECOMMANDS);
    }
    InterfacePtr<ITableCommands> Cmds() const { return Cmds(table); }
    // The cell's text without its end mark; "^" for a position a merged cell covers.
    std::string Cell(int32 row, int32 col, const UIDRef& which) const {
        auto table = Model(which);
        if (!table->IsAnchor({row, col})) return "^";
        InterfacePtr<ITableTextContainer> text(which, IID_ITABLETEXTCONTAINER);
        InterfacePtr<ITextModel> model(text->GetTextModelRef(), IID_ITEXTMODEL);
        const int32 thread = model->FindCellThread(which.GetUID(), {row, col});
        if (thread < 0) return "?";
        const TextRange r = model->GetThread(thread).Range();
        return model->CopyText(r.start, r.Length() - 1).ToUTF8();
    }
    std::string Cell(int32 row, int32 col) const { return Cell(row, col, table); }
    // Row by row, cells joined by "|", rows by "/".
    std::string Grid(const UIDRef& which) const {
        auto table = Model(which);
        std::string out;
        for (int32 r = 0; r < table->GetTotalRows(); ++r) {
            if (r) out += '/';
            for (int32 c = 0; c < table->GetTotalCols(); ++c) {
                if (c) out += '|';
                out += Cell(r, c, which);
            }
        }
        return out;
    }
    std::string Grid() const { return Grid(table); }
    // Runs `f` in an abortable sequence that ends when it succeeds and rolls
    // back when it fails; `whileOpen` sees the document before either.
    template <class F>
    ErrorCode InAbortableSequence(F f, const std::function<void()>& whileOpen = {}) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        seq->SetName("Table");
        const ErrorCode e = f();
        if (whileOpen) whileOpen();
        if (e == kSuccess)
            EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
        else
            CmdUtils::AbortCommandSequence(seq);
        return e;
    }

    UIDRef story, table;
};

} // namespace qtest
