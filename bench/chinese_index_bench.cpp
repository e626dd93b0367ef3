// Cost of building the Chinese index of a 1,000-page book from its dialog:
// per reference at 1,000 and at 10,000 references over the same pages, which
// should stay the same within 20 % (the ratio is reported; nothing fails on
// time). The vocabulary has 1,000 terms, so a larger build reuses topics as a
// real index does.

#include "chinese/ChineseIndexBuilder.h"
#include "chinese/ChineseIndexIDs.h"
#include "host/command/CmdUtils.h"
#include "host/model/ModelCommands.h"
#include "host/model/StyleInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/text/editing/TextOps.h"
#include "host/text/index/IndexInterfaces.h"
#include "host/text/story/ITextModel.h"
#include "host/ui/UIDriver.h"
#include "plugin/QuorvanePlugIn.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

namespace {

// Must be a multiple of kPagesPerStory: 1000 / 10 gives 100 stories of ten paragraphs each.
constexpr int32 kPages = 1000;
constexpr int32 kPagesPerStory = 10;
constexpr int32 kTerms = 1000;

// Two-character terms from a run of common ideographs.
std::string Term(int32 n) {
    static const std::u32string kChars = U"中国北京上海天地山水河流城市文化历史科学技术"
                                         U"经济社会自然语言音乐美术体育教育医学法律农业";
    std::u32string w{kChars[static_cast<size_t>(n) % kChars.size()],
                     kChars[static_cast<size_t>(n / kChars.size()) % kChars.size()]};
    return WideString(w).ToUTF8() + std::to_string(n / (kChars.size() * kChars.size()));
}

// Owns one prepared book with its index dialog open. The costly set-up happens once in the
// constructor, so BuildSeconds can be called repeatedly on the same document.
struct IndexBook {
    std::unique_ptr<qhost::Application> app;
    IDataBase* db = nullptr;
    UID term;
    InterfacePtr<IDialog> dialog;

    explicit IndexBook(int32 references) {
        qhost::ApplicationOptions options;
        options.linkedPlugins.push_back(&QuorvanePlugIn::Instance());
        app = std::make_unique<qhost::Application>(options);
        IDocument* doc = app->NewDocument("book");
        db = doc->GetDocDataBase();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        InterfacePtr<IWorkspace> ws(doc, IID_IWORKSPACE);
        NewStyleCmd style(UIDRef(db, ws->GetStyleTable(StyleKind::kCharacter)),
                          PMString("Term", PMString::kDontTranslateDuringCall), kInvalidUID,
                          kInvalidUID);
        std::ignore = CmdUtils::ProcessCommand(&style);
        // The style's UID is known only after the command has run. It marks the terms in the text
        // and is later selected in the dialog, so both must use this value.
        term = style.GetItemList().GetRef(0).GetUID();
        // Starts at 1 because the new document counts as the first page; 999 one-page spreads are
        // added.
        for (int32 p = 1; p < kPages; ++p) {
            NewSpreadCmd spread(db, -1, 1, 612, 792);
            std::ignore = CmdUtils::ProcessCommand(&spread);
        }
        // Whole references per page: 1 for 1,000 and 10 for 10,000. Callers divide the time by the
        // number they asked for, so it should be a multiple of kPages.
        const int32 perPage = references / kPages;
        // Runs on across pages and stories, so n % kTerms goes through the vocabulary once at
        // 1,000 references and ten times at 10,000.
        int32 n = 0;
        for (int32 s = 0; s < kPages / kPagesPerStory; ++s) {
            std::string text;
            std::vector<std::pair<int32, int32>> terms;
            for (int32 p = 0; p < kPagesPerStory; ++p) {
                for (int32 r = 0; r < perPage; ++r, ++n) {
                    text += "正文";
                    // Offsets are taken from the converted string, since UTF-8 byte counts would
                    // not match positions in the model. The first reference of a story, 正文 and a
                    // three-character term, gives the range 2 to 5.
                    const int32 at = WideString::FromUTF8(text).Length();
                    text += Term(n % kTerms);
                    terms.push_back({at, WideString::FromUTF8(text).Length()});
                    text += "。";
                }
                text += "\r";
            }
            InterfacePtr<ITextModel> model(db, qhost::text::NewStory(db), IID_ITEXTMODEL);
            const WideString w = WideString::FromUTF8(text);
            model->Insert(0, &w);
            // The text has to be in the model before its ranges can be styled. ApplyStyle takes a
            // length, hence end - start.
            for (auto [start, end] : terms)
                model->ApplyStyle(start, end - start, term, kCharAttrStrandBoss, kFalse, kFalse);
        }
        std::ignore = CmdUtils::EndCommandSequence(seq);
        app->Processor().ClearHistory(db);
        dialog.reset(qhost::ui::CreateSelectableDialog(kChineseIndexDialogBoss));
        dialog->Open(nullptr, kTrue);
        InterfacePtr<IStyleDropDown> list(
            qhost::ui::FindWidget(dialog, WidgetID(chineseindex::kCharStyle[0])),
            IID_ISTYLEDROPDOWN);
        list->SelectStyle(term, kTrue, kTrue);
    }
    // The dialog is cancelled and released here, while app still exists; members are destroyed
    // only after this body.
    ~IndexBook() {
        if (dialog) dialog->PressCancel();
        dialog.reset();
    }

    // One build inside a sequence that is rolled back afterwards.
    double BuildSeconds() {
        InterfacePtr<IPanelControlData> panel(dialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        // The clock covers the build alone: the sequence is opened before it starts and rolled
        // back after it stops.
        const auto t0 = std::chrono::steady_clock::now();
        const int32 result = BuildChineseIndex(panel);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Comes before the result check, so a failed build is also rolled back before the throw.
        CmdUtils::AbortCommandSequence(seq);
        if (result != 0) throw std::runtime_error("the build failed");
        return s;
    }
};

// Takes the fastest of three builds, which damps noise from other processes. The book's set-up is
// not counted.
double NanosPerReference(int32 references) {
    IndexBook book(references);
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, book.BuildSeconds());
    return best * 1e9 / references;
}

void BM_ChineseIndexBuild(benchmark::State& state) {
    const auto references = static_cast<int32>(state.range(0));
    IndexBook book(references);
    double seconds = 0;
    for (auto _ : state)
        seconds += book.BuildSeconds();
    state.counters["references"] = references;
    // Mean over the iterations, from BuildSeconds only; the benchmark's own time also includes
    // each rollback. A total of 0.6 s over 3 iterations at 10,000 references gives 20 µs.
    state.counters["us_per_reference"] = seconds * 1e6 / references / state.iterations();
}
BENCHMARK(BM_ChineseIndexBuild)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The linearity check: per-reference cost at 10,000 over that at 1,000.
void BM_ChineseIndexLinearity(benchmark::State& state) {
    double ratio = 0;
    // Each call makes its own book and destroys it before returning, so the two never exist
    // together, whichever operand is evaluated first.
    for (auto _ : state)
        ratio = NanosPerReference(10000) / NanosPerReference(1000);
    state.counters["per_reference_ratio_10k_to_1k"] = ratio;
}
// One iteration is enough, as it already makes two books and six builds.
BENCHMARK(BM_ChineseIndexLinearity)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
