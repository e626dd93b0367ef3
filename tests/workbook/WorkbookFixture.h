#pragma once
// A document with one text frame, and the workbook import's ways in: placing
// a sheet through the host's filter, and reading the table it made.

#include "WorkbookTestSupport.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/Place.h"
#include "host/session/ScriptEngine.h"
#include "host/text/story/ITextFrameColumn.h"
#include "host/text/story/ITextModel.h"
#include "host/text/table/ITableModel.h"
#include "host/text/table/TableUtils.h"
#include "support/ScratchDir.h"
#include "support/TextFixture.h"
#include "tables/workbook/ExcelImport.h"

namespace wbtest {

class WorkbookFixture : public qtest::TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        story = t->Story("前文");
        frame = t->Frame(story, PMRect(72, 72, 540, 720));
    }
    // Places the sheet through the place command, as placing a file does.
    ErrorCode Place(const std::filesystem::path& file, const std::string& sheet, UIDRef* placed) {
        if (SetExcelImportSheet(PMString(WideString::FromUTF8(sheet))) != kSuccess) return kFailure;
        URI uri;
        URIUtils::IDFileToURI(IDFile(file), uri);
        PlaceCmd cmd;
        cmd.GetPlaceData() = PlaceData{frame, PMPoint(72, 72), PMPoint(540, 720), kFalse, kTrue};
        cmd.GetImportData() = ImportData{db, uri};
        const ErrorCode e = Process(cmd);
        if (e == kSuccess && placed) *placed = cmd.GetItemList().GetRef(0);
        return e;
    }
    static UIDRef StoryOf(const UIDRef& textFrame) {
        InterfacePtr<IGraphicFrameData> data(textFrame, IID_IGRAPHICFRAMEDATA);
        if (!data) return kInvalidUIDRef;
        InterfacePtr<ITextFrameColumn> column(textFrame.GetDataBase(), data->GetTextContentUID(),
                                              IID_ITEXTFRAMECOLUMN);
        return column ? column->GetTextModelRef() : kInvalidUIDRef;
    }
    // The tables of a story, in text order.
    static std::vector<UIDRef> TablesOf(const UIDRef& s) {
        InterfacePtr<ITextModel> model(s, IID_ITEXTMODEL);
        std::vector<TableUtils::OwnedItem> owned;
        TableUtils::CollectOwnedItems(model, 0, model->GetPrimaryStoryThreadSpan(), owned);
        std::vector<UIDRef> out;
        for (const auto& item : owned)
            if (item.cls == kTableModelBoss) out.emplace_back(s.GetDataBase(), item.uid);
        return out;
    }
    // The cell's text; "^" where a merged cell covers it.
    static std::string Cell(const UIDRef& table, int32 row, int32 col) {
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        if (!model->IsAnchor({row, col})) return "^";
        InterfacePtr<ITableTextContainer> text(table, IID_ITABLETEXTCONTAINER);
        InterfacePtr<ITextModel> tm(text->GetTextModelRef(), IID_ITEXTMODEL);
        const int32 thread = tm->FindCellThread(table.GetUID(), {row, col});
        if (thread < 0) return "?";
        const TextRange r = tm->GetThread(thread).Range();
        return tm->CopyText(r.start, r.Length() - 1).ToUTF8();
    }
    // Row by row, cells joined by "|", rows by "/".
    static std::string Grid(const UIDRef& table) {
        InterfacePtr<ITableModel> model(table, IID_ITABLEMODEL);
        std::string out;
        for (int32 r = 0; r < model->GetTotalRows(); ++r) {
            if (r) out += '/';
            for (int32 c = 0; c < model->GetTotalCols(); ++c) {
                if (c) out += '|';
                out += Cell(table, r, c);
            }
        }
        return out;
    }
    UIDRef story, frame;
};

} // namespace wbtest
