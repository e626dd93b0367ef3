// Edits a story as a user would, step by step, with or without reading its
// composition between the steps: text typed and deleted anywhere (cells and
// notes too), tables, footnotes and ruby inserted, frames added, resized and
// unthreaded, steps undone. The composition the composer keeps up to date
// after each change (recomposing from the first damage, taking later lines
// over) must equal a fresh composition of the same story: the document saved
// and loaded again.

#include "host/command/CmdUtils.h"
#include "host/io/DocumentFile.h"
#include "host/model/PageItemInterfaces.h"
#include "host/model/TransformUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/footnotes/TextFootnoteOps.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "host/text/story/ITextModelCmds.h"
#include "host/text/story/StoryInterfaces.h"
#include "host/text/story/TextIDs.h"
#include "host/text/story/TextStoryOps.h"
#include "host/text/table/TextTableOps.h"
#include "host/text/threads/TextThreadOps.h"
#include "plugin/QuorvanePlugIn.h"
#include "support/DocumentBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

qhost::Application& Session() {
    static qhost::Application* app = [] {
        qhost::ApplicationOptions options;
        options.linkedPlugins.push_back(&QuorvanePlugIn::Instance());
        options.runStartupServices = false;
        // Fixed metrics: the same lines on every machine, and quick to set.
        options.defaultTextFamily = "Quorvane Fixed";
        return new qhost::Application(options); // lives as long as the fuzzer
    }();
    return *app;
}

// Set QUORVANE_FUZZ_TRACE to see each step of an input, when reproducing one.
void Trace(const char* what, int32 a = 0, int32 b = 0) {
    static const bool on = std::getenv("QUORVANE_FUZZ_TRACE") != nullptr;
    if (on) std::fprintf(stderr, "%s %d %d\n", what, a, b);
}

// The input read as a list of small numbers; past its end, zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    uint32_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    // A number in [0, n), n > 0.
    int32 Below(int32 n) {
        const uint32_t v = Next() | (Next() << 8);
        return n > 0 ? static_cast<int32>(v % static_cast<uint32_t>(n)) : 0;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

const char* const kPieces[] = {"ab ",          "汉字", "\r", "xxxxxxxxxxxx ",   "。，", "W",
                               "国际化 test ", "\t",   " ",  "续表一二三四五六"};

WideString Piece(Bytes& in) {
    return WideString::FromUTF8(kPieces[in.Below(std::size(kPieces))]);
}

InterfacePtr<IComposedLineStrand> Wax(const ITextModel* model) {
    return InterfacePtr<IComposedLineStrand>(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
}

void Describe(std::ostream& out, const ComposedLine& line, const std::string& indent) {
    out << indent << line.start << "+" << line.span << " frame " << line.frameIndex << " col "
        << line.column << " [" << line.bounds.Left() << "," << line.bounds.Top() << ","
        << line.bounds.Right() << "," << line.bounds.Bottom() << "] base " << line.baseline
        << " extent " << line.textExtent << (line.endsParagraph ? " para" : "");
    if (line.isTable) {
        out << " table part " << line.tablePart << (line.tableContinues ? " continues" : "")
            << " rows";
        for (size_t i = 0; i < line.tableRows.size(); ++i)
            out << " " << line.tableRows[i] << ":" << line.rowHeights[i];
    }
    out << " runs";
    for (const ComposedRun& run : line.runs)
        out << " " << run.start << "+" << run.span << "@" << run.offset << "/" << run.width;
    for (const ComposedRuby& ruby : line.ruby)
        out << " ruby " << ruby.start << "+" << ruby.span << "@" << ruby.offset << "/"
            << ruby.extent;
    if (!line.number.IsEmpty())
        out << " number " << line.number.ToUTF8() << "/" << line.numberWidth;
    out << "\n";
    for (const ComposedCell& cell : line.cells) {
        out << indent << "  cell " << cell.cell.row << "," << cell.cell.col << " ["
            << cell.bounds.Left() << "," << cell.bounds.Top() << "," << cell.bounds.Right() << ","
            << cell.bounds.Bottom() << "]" << (cell.repeated ? " repeated" : "") << "\n";
        for (const ComposedLine& inner : cell.lines)
            Describe(out, inner, indent + "    ");
    }
}

// Everything the composer laid out for the story, as text.
std::string Composition(const ITextModel* model) {
    auto wax = Wax(model);
    std::ostringstream out;
    InterfacePtr<IFrameList> frames(model, IID_IFRAMELIST);
    const int32 count = frames ? frames->GetFrameCount() : 0;
    for (int32 i = 0; i < count; ++i)
        out << "frame " << i << ": " << wax->GetFrameTextStart(i) << "+" << wax->GetFrameTextSpan(i)
            << "\n";
    out << "overset " << wax->IsOverset() << " at " << wax->GetOversetStart() << "\n";
    for (int32 i = 0; i < wax->GetLineCount(); ++i)
        Describe(out, *wax->GetLine(i), "");
    return out.str();
}

// One user step: a change in a sequence of its own, whether it worked or
// was refused.
template <class F> void Step(F change) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    change();
    if (CmdUtils::EndCommandSequence(seq) != kSuccess) __builtin_trap();
}

// `setUp`: the undo steps that made the story and its first frames, which
// the edits never undo.
void Edit(Bytes& in, qtest::DocumentBuilder& layout, const UIDRef& story,
          std::vector<UIDRef>& frames, size_t setUp) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    const int32 total = model->TotalLength();
    const int32 primary = model->GetPrimaryStoryThreadSpan();
    switch (in.Next() % 12) {
    case 0: // typed anywhere: the story's text, a cell's or a note's
    case 1: {
        const WideString text = Piece(in);
        const int32 at = in.Below(total);
        Trace(("type " + text.ToUTF8() + " at").c_str(), at);
        Step([&] { (void)model->Insert(at, &text); });
        break;
    }
    case 2: { // deleted
        const int32 at = in.Below(total);
        const int32 length = 1 + in.Below(12);
        Trace("delete at, length", at, length);
        Step([&] { (void)model->Delete(at, std::min(length, total - 1 - at)); });
        break;
    }
    case 3: { // a table in the story's own text
        const int32 at = in.Below(primary);
        const int32 rows = 1 + in.Below(5), cols = 1 + in.Below(3);
        const int32 header = in.Below(2), footer = in.Below(2);
        const PMReal height = 10 + in.Below(40), width = 15 + in.Below(40);
        Trace("table at, rows", at, rows + header + footer);
        Trace("  columns, header rows", cols, header);
        Trace("  footer rows, row height", footer, static_cast<int32>(height));
        Trace("  column width", static_cast<int32>(width));
        Step([&] {
            (void)qhost::text::InsertTable(story, at, rows + header + footer, cols, height, width,
                                           header, footer);
        });
        break;
    }
    case 4: { // a footnote
        const int32 at = in.Below(total);
        const WideString text = Piece(in);
        Trace("footnote at", at);
        Step([&] { (void)qhost::text::InsertFootnote(story, at, text); });
        break;
    }
    case 5: { // ruby over a few characters
        const int32 at = in.Below(total);
        const int32 length = 1 + in.Below(4);
        const WideString reading = WideString::FromUTF8(in.Below(2) ? "hàn zì" : "ㄏㄢˋ");
        Trace("ruby at, length", at, length);
        AttributeBossList ruby{{kTextAttrRubyFlagBoss, true}, {kTextAttrRubyStringBoss, reading}};
        Step([&] {
            InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
            auto cmd = cmds->ApplyAttributesCmd(at, std::min(length, total - 1 - at),
                                                std::make_shared<AttributeBossList>(ruby),
                                                kCharAttrStrandBoss);
            (void)CmdUtils::ProcessCommand(cmd.get());
        });
        break;
    }
    case 6: { // a larger or smaller size for a few characters
        const int32 at = in.Below(total);
        const int32 length = 1 + in.Below(20);
        const PMReal size = 6 + in.Below(30);
        Trace("size at, length", at, length);
        Step([&] {
            InterfacePtr<ITextModelCmds> cmds(story, IID_ITEXTMODELCMDS);
            auto cmd =
                cmds->ApplyAttributesCmd(at, std::min(length, total - 1 - at),
                                         std::make_shared<AttributeBossList>(
                                             AttributeBossList{{kTextAttrPointSizeBoss, size}}),
                                         kCharAttrStrandBoss);
            (void)CmdUtils::ProcessCommand(cmd.get());
        });
        break;
    }
    case 7: { // a frame added at the end of the thread
        if (frames.size() >= 6) break;
        const PMReal x = 100 * static_cast<PMReal>(frames.size());
        const PMRect bounds(x, 0, x + 30 + in.Below(80), 30 + in.Below(120));
        Trace("frame added, width, height", static_cast<int32>(bounds.Width()),
              static_cast<int32>(bounds.Height()));
        const UIDRef item = layout.TextFrameItem(bounds);
        Step([&] { (void)qhost::text::AttachTextFrame(item, story); });
        frames.push_back(item);
        break;
    }
    case 8: { // a frame resized
        if (frames.empty()) break;
        const UIDRef item = frames[in.Below(static_cast<int32>(frames.size()))];
        const PMReal width = 20 + in.Below(100), height = 20 + in.Below(150);
        Trace("frame resized to", static_cast<int32>(width), static_cast<int32>(height));
        Step([&] {
            (void)TransformUtils::ResizeItems(UIDList(item), CoordinateSpace::kPasteboard, 0,
                                              PMPoint(0, 0), width, height);
        });
        break;
    }
    case 9: { // a frame taken out of the thread
        if (frames.size() < 2) break;
        const size_t i = static_cast<size_t>(in.Below(static_cast<int32>(frames.size())));
        Trace("frame unthreaded", static_cast<int32>(i));
        InterfacePtr<IGraphicFrameData> data(frames[i], IID_IGRAPHICFRAMEDATA);
        const UIDRef frame(story.GetDataBase(), data ? data->GetTextContentUID() : kInvalidUID);
        Step([&] { (void)qhost::text::UnthreadFrame(frame); });
        frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    case 10: // the last step undone
        if (Session().Processor().UndoSteps(story.GetDataBase()).size() <= setUp) break;
        Trace("undo");
        (void)Session().Processor().Undo(story.GetDataBase());
        break;
    case 11: { // the composition read, as a view drawing it would
        auto wax = Wax(model);
        if (in.Below(2)) {
            Trace("recompose");
            wax->Recompose();
        } else {
            const int32 at = in.Below(total);
            Trace("read at", at);
            (void)wax->GetCharacterBounds(at);
            (void)wax->FindLine(at);
        }
        break;
    }
    }
}

// The composition the composer kept up to date through the edits.
std::string KeptUpToDate(const UIDRef& story) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    Wax(model)->Recompose();
    return Composition(model);
}

// The document as saved, loaded again: nothing of the composition is saved,
// so its story is composed afresh.
std::string ComposedAfresh(qhost::Application& app, const UIDRef& story) {
    qhost::LoadResult again =
        qhost::ParseDataBase(qhost::SerializeDataBase(*story.GetDataBase(), "document"), "document",
                             app.Model(), nullptr);
    if (!again.db) __builtin_trap();
    InterfacePtr<ITextModel> fresh(again.db.get(), story.GetUID(), IID_ITEXTMODEL);
    if (!fresh) __builtin_trap();
    return Composition(fresh);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qhost::Application& app = Session();
    Bytes in(data, size);
    IDocument* doc = app.NewDocument("fuzz");
    qtest::DocumentBuilder layout(doc);
    IDataBase* db = doc->GetDocDataBase();
    UIDRef story;
    Step([&] {
        const int32 orientation = in.Below(4) == 0 ? 1 : 0;
        Trace("story, vertical", orientation);
        story = UIDRef(db, qhost::text::NewStory(db, orientation));
        InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
        const WideString text =
            WideString::FromUTF8("汉字汉字 abc defgh ijk\r国际化 lmnop qrs 续表一二\rtuv wxyz");
        (void)model->Insert(0, &text);
    });
    std::vector<UIDRef> frames;
    const int32 frameCount = 1 + in.Below(3);
    Trace("frames of 60 by 100", frameCount);
    for (int32 i = 0; i < frameCount; ++i) {
        const PMReal x = 100 * i;
        frames.push_back(layout.TextFrameItem(PMRect(x, 0, x + 60, 100)));
        Step([&] { (void)qhost::text::AttachTextFrame(frames.back(), story); });
    }
    const size_t setUp = app.Processor().UndoSteps(db).size();
    for (int32 steps = 0; in.More() && steps < 64; ++steps)
        Edit(in, layout, story, frames, setUp);

    const std::string incremental = KeptUpToDate(story);
    const std::string composed = ComposedAfresh(app, story);
    if (composed != incremental) {
        std::fprintf(stderr, "kept up to date:\n%s\ncomposed afresh:\n%s\n", incremental.c_str(),
                     composed.c_str());
        __builtin_trap();
    }
    (void)app.CloseDocument(doc);
    return 0;
}
