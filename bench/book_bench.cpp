// A threaded Chinese book at 10, 100 and 1,000 pages (1,500 characters a
// page, one text frame a page, the plug-in loaded): building it, composing
// it, saving it, opening the saved file and drawing it as a PDF should each
// cost the same per page within 1.5 times at 1,000 pages as at 10, and the
// heap the build keeps (its undo history included) should stay within twice
// what opening the saved file takes. The first composition of a book sets
// its lines in the heap the process already holds as far as it reaches and
// in fresh pages beyond, which a small book never needs; a second full pass
// (recompose) shows the composition alone. The PDF keeps its text as text;
// at 100 pages the same pages are drawn again with every glyph a filled
// outline, and the counters give how many times faster the text is.
// Reported as counters; nothing fails on time.

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/render/DocumentPages.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/story/IComposedLineStrand.h"
#include "host/text/story/ITextModel.h"
#include "support/HostFixture.h"
#include "support/TextBuilder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

constexpr int32 kCharsPerPage = 1500;
constexpr const char* kChineseFont = "WenQuanYi Micro Hei";
constexpr PMReal kPageWidth = 612, kPageHeight = 792, kSpreadGap = 72;
// The book whose PDF is drawn a second time with glyph outlines.
constexpr int32 kOutlinePages = 100;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

// Paragraphs of about 300 common ideographs and full-width punctuation.
std::string BookText(int32 pages) {
    static const char32_t kCommon[] =
        U"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能"
        U"下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加"
        U"量都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与"
        U"关各重新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者"
        U"最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少"
        U"图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必战先回则任取据处队南给色光"
        U"门即保治北造百规热领七海口东导器压志世金增争济阶油思术极交受联什认六共权收证改清己美再采"
        U"转更单风切打白教速花带安场身车例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节"
        U"话米整空元况今集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须际"
        U"商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克何除消构府称太准精"
        U"值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置派层片始却专状育厂京识适属圆包火住"
        U"调满县局照参红细引听该铁价严";
    std::u32string text;
    const std::size_t n = std::char_traits<char32_t>::length(kCommon);
    for (int32 i = 0; i < pages * kCharsPerPage - 1; ++i) {
        if (i % 300 == 299)
            text += U'\r';
        else if (i % 23 == 22)
            text += i % 46 == 45 ? U'。' : U'，';
        else
            text += kCommon[(static_cast<std::size_t>(i) * 7919u) % n];
    }
    std::string utf8;
    for (char32_t c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

struct Figures {
    double buildMs = 0, composeMs = 0, recomposeMs = 0, saveMs = 0, openMs = 0, renderMs = 0;
    double outlineRenderMs = 0;
    double buildHeap = 0, openHeap = 0;
    double lines = 0, overset = 0, fileBytes = 0, pdfBytes = 0;
};
std::map<int32, Figures> perPage; // page count -> figures per page

Figures MakeBook(int32 pages, const std::filesystem::path& folder) {
    Figures f;
    const std::string text = BookText(pages);
    auto app = std::make_unique<qhost::Application>(qtest::PluginOptions());
    const double heap = HeapInUse();
    auto start = Clock::now();
    IDocument* doc = app->NewDocument("book");
    UIDRef story;
    {
        qtest::TextBuilder t(doc);
        story = t.Story();
        for (int32 p = 0; p < pages; ++p) {
            if (p > 0) t.Layout().AddSpread(1, kPageWidth, kPageHeight);
            const PMReal top = p * (kPageHeight + kSpreadGap);
            t.Frame(story, PMRect(54, top + 54, kPageWidth - 54, top + kPageHeight - 54), p);
        }
        t.Append(story, text);
        const int32 end = t.Model(story)->TotalLength() - 1;
        t.ApplyAttributes(story, 0, end, {{kTextAttrFontFamilyBoss, qtest::W(kChineseFont)}});
    }
    f.buildMs = MsSince(start);
    f.buildHeap = HeapInUse() - heap;

    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    InterfacePtr<IComposedLineStrand> wax(static_cast<IComposedLineStrand*>(
        model->QueryStrand(kComposedLineStrandBoss, IID_ICOMPOSEDLINESTRAND)));
    start = Clock::now();
    wax->Recompose();
    f.composeMs = MsSince(start);
    f.lines = wax->GetLineCount();
    f.overset = wax->IsOverset() ? 1 : 0;
    wax->TextReset(0);
    start = Clock::now();
    wax->Recompose();
    f.recomposeMs = MsSince(start);

    const std::string file = (folder / "book.qdoc").string();
    start = Clock::now();
    // A failed step shows in the sizes read after it.
    std::ignore = app->SaveDocument(doc, file);
    f.saveMs = MsSince(start);
    f.fileBytes = static_cast<double>(std::filesystem::file_size(file));

    const std::string pdf = (folder / "book.pdf").string();
    start = Clock::now();
    std::ignore = qhost::RenderDocument(doc, {}, pdf);
    f.renderMs = MsSince(start);
    f.pdfBytes = static_cast<double>(std::filesystem::file_size(pdf));
    if (pages == kOutlinePages) {
        qhost::RenderOptions outlines;
        outlines.outlineGlyphs = true;
        start = Clock::now();
        std::ignore = qhost::RenderDocument(doc, outlines, pdf);
        f.outlineRenderMs = MsSince(start);
    }

    wax.reset();
    model.reset();
    std::ignore = app->CloseDocument(doc);
    const double beforeOpen = HeapInUse();
    start = Clock::now();
    IDocument* opened = app->OpenDocument(file);
    f.openMs = MsSince(start);
    f.openHeap = HeapInUse() - beforeOpen;
    if (opened) std::ignore = app->CloseDocument(opened);
    return f;
}

void BM_ThreadedChineseBook(benchmark::State& state) {
    const auto pages = static_cast<int32>(state.range(0));
    const auto folder =
        std::filesystem::temp_directory_path() / ("quorvane-book-bench-" + std::to_string(pages));
    std::filesystem::create_directories(folder);
    // Fonts and tables load once per process: a two-page book pays for that
    // first, so that the 10-page figures compare like with like.
    static const bool warmedUp = (MakeBook(2, folder), true);
    (void)warmedUp;
    Figures f;
    for (auto _ : state)
        f = MakeBook(pages, folder);
    std::filesystem::remove_all(folder);

    const double n = pages;
    Figures& mine = perPage[pages];
    mine = f;
    for (double* v : {&mine.buildMs, &mine.composeMs, &mine.recomposeMs, &mine.saveMs, &mine.openMs,
                      &mine.renderMs, &mine.outlineRenderMs})
        *v /= n;
    state.counters["pages"] = n;
    state.counters["lines"] = f.lines;
    state.counters["overset"] = f.overset;
    state.counters["build_ms_per_page"] = mine.buildMs;
    state.counters["compose_ms_per_page"] = mine.composeMs;
    state.counters["recompose_ms_per_page"] = mine.recomposeMs;
    state.counters["save_ms_per_page"] = mine.saveMs;
    state.counters["open_ms_per_page"] = mine.openMs;
    state.counters["pdf_ms_per_page"] = mine.renderMs;
    state.counters["pdf_kb_per_page"] = f.pdfBytes / 1024 / n;
    state.counters["file_kb_per_page"] = f.fileBytes / 1024 / n;
    state.counters["build_heap_over_open_heap"] = f.buildHeap / f.openHeap;
    if (mine.outlineRenderMs > 0) {
        state.counters["pdf_outlines_ms_per_page"] = mine.outlineRenderMs;
        state.counters["pdf_speedup_over_outlines"] = mine.outlineRenderMs / mine.renderMs;
    }
    if (auto small = perPage.find(10); small != perPage.end() && pages != 10) {
        const Figures& s = small->second;
        state.counters["build_ratio_to_10"] = mine.buildMs / s.buildMs;
        state.counters["compose_ratio_to_10"] = mine.composeMs / s.composeMs;
        state.counters["recompose_ratio_to_10"] = mine.recomposeMs / s.recomposeMs;
        state.counters["save_ratio_to_10"] = mine.saveMs / s.saveMs;
        state.counters["open_ratio_to_10"] = mine.openMs / s.openMs;
        state.counters["pdf_ratio_to_10"] = mine.renderMs / s.renderMs;
    }
}
BENCHMARK(BM_ThreadedChineseBook)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
