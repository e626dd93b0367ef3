#pragma once
// A story threaded through frames 200 pt wide with one long table in it (a
// header row and body rows 20 pt high, two columns, "r<row>" in the first
// cell of each row), and the table toolbox's buttons pressed as the dialog
// presses them: the operation inside its named, abortable sequence.

#include "frame/CommandSequenceRunner.h"
#include "host/command/CommandProcessor.h"
#include "host/text/table/ITableLayout.h"
#include "support/TextFixture.h"
#include "tables/TableScope.h"

#include <functional>
#include <string>
#include <vector>

namespace qtest {

class TableLayoutFixture : public TextFixture {
protected:
    static constexpr TableScope kDocumentScope{kTrue, kFalse, kFalse};

    // `after`: the story's text after the table (the table stands first).
    UIDRef FlowTable(int32 body, int32 frames, PMReal height, const std::string& after = "",
                     int32 header = 1, int32 footer = 0) {
        story = t->Story(after);
        const UIDRef table = t->Table(story, 0, header + body + footer, 2, header, footer);
        for (int32 r = 0; r < header + body + footer; ++r)
            t->CellText(table, r, 0, std::string("r").append(std::to_string(r)));
        this->frames = t->Frames(story, frames, 200, height);
        return table;
    }
    static std::vector<TablePart> Parts(const UIDRef& table) {
        InterfacePtr<ITableLayout> layout(table, IID_ITABLELAYOUT);
        return layout ? layout->GetParts() : std::vector<TablePart>{};
    }
    // Presses a button: its result, and the undo step it left in `step`.
    ErrorCode Press(const std::function<ErrorCode()>& operation, const char* sequence = "Table") {
        ErrorCode result = kFailure;
        const size_t before = app->Processor().UndoSteps(db).size();
        RunInAbortableSequence(
            [&] {
                result = operation();
                return result;
            },
            PMString(sequence, PMString::kDontTranslateDuringCall));
        const auto& steps = app->Processor().UndoSteps(db);
        step = steps.size() > before ? steps.back().name.GetPlatformString() : std::string();
        return result;
    }
    static InterfacePtr<IUIServices> UI() {
        return InterfacePtr<IUIServices>(qhost::ui::QueryUIServices());
    }
    static void ClearAlerts() { UI()->ClearRecord(); }
    UIDRef story;
    std::vector<UIDRef> frames;
    std::string step;
};

} // namespace qtest
