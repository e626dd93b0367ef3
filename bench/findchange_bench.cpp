// Change-all against a bare Boost.Regex replacement loop over the same text in
// the same run, at two story sizes, so that linear growth shows:
// - ChangeAllPairs: a list of 1,000 find/change pairs, each with few hits;
// - ChangeAllDenseHits: one pair with a hit every few characters (`,` to `，`
//   in Chinese text with half-width commas), where a change-all that costs
//   the story's length per hit grows with the square of the story.
// Each reports both times, their ratio (the engine's goal: within 3x) and
// the time per character (goal: within 1.2x from 100,000 to 1,000,000).
// - FindMarkedText: the find service collecting every marked note 【注n】 of a
//   story (GREP 【.+?】, as the footnote conversion finds them), at a fixed
//   number of hits with a growing story and at a fixed story with a growing
//   number of hits, against Boost.Regex iterating over the same text as a
//   plain UTF-32 string with the same pattern and flags.

#include "host/command/CmdUtils.h"
#include "host/object/InterfacePtr.h"
#include "host/session/Application.h"
#include "host/session/IDocument.h"
#include "host/text/editing/TextOps.h"
#include "host/text/find/GrepTranslator.h"
#include "host/text/story/ITextModel.h"
#include "styles/FindChangeSearch.h"
#include "styles/FootnoteConversions.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <chrono>
#include <memory>
#include <random>
#include <tuple>

namespace {

// Bounds both the planted tokens in the text and the list of pairs, so every planted token has a
// pair that finds it.
constexpr int kPairs = 1000;

// A token of two ideographs and a number: common ones fill the text, rare
// ones (the pairs' find texts) occur a few times each.
std::u32string Token(int n, char32_t base) {
    // The first two characters encode n as remainder and quotient by 1500, so two different
    // numbers under one base already differ there and no token matches inside another. Token(1600,
    // 0x4E00) gives 0x4E64, 0x4E01 and then the digits 1600.
    std::u32string t{static_cast<char32_t>(base + n % 1500),
                     static_cast<char32_t>(base + n / 1500)};
    for (char c : std::to_string(n))
        t += static_cast<char32_t>(c);
    return t;
}

struct Input {
    WideString text;
    std::vector<std::pair<WideString, WideString>> pairs;
};

// Builds the text from tokens, cuts it to exactly `chars` characters and lists the pairs. Common
// tokens have 0x4E00 or 0x4E01 as their second character and planted ones 0x5000, so a find text
// hits only planted tokens, although the ranges of the first character overlap.
Input MakeInput(int chars) {
    Input in;
    // A fixed seed, with plain remainders instead of library distributions, gives the same text on
    // every run, so timings compare like with like.
    std::mt19937 random(7);
    std::u32string text;
    while (static_cast<int>(text.size()) < chars) {
        if (random() % 200 == 0)
            text += Token(static_cast<int>(random() % kPairs), 0x5000); // a pair's find text
        else
            text += Token(static_cast<int>(random() % 3000), 0x4E00);
        text += random() % 40 == 0 ? U'\r' : U'，';
    }
    // The last token can run past the requested length. Cutting it may shorten its digits, but a
    // shortened token matches no pair, because its first character still belongs to the full
    // number.
    text.resize(static_cast<size_t>(chars));
    in.text = WideString(text);
    // Find and change texts share the index and therefore the length, so the story keeps its
    // length through all pairs. The changed tokens start from 0x6000, so no later pair finds what
    // an earlier one wrote.
    for (int i = 0; i < kPairs; ++i)
        in.pairs.emplace_back(WideString(Token(i, 0x5000)), WideString(Token(i, 0x6000)));
    return in;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Owns an application without startup services and one document, whose database `db` points to.
// The pointer is borrowed, so it is to be used only while the Host lives.
struct Host {
    Host() {
        qhost::ApplicationOptions options;
        options.runStartupServices = false;
        app = std::make_unique<qhost::Application>(options);
        db = app->NewDocument("bench")->GetDocDataBase();
    }
    std::unique_ptr<qhost::Application> app;
    IDataBase* db = nullptr;
};

// Runs all pairs through the engine, rolls the story back, then runs the same pairs with
// Boost.Regex on a copy. Only the engine's part becomes the reported time; the bare loop shows up
// in the counters.
void ChangeAllPairs(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    static Host host;
    const Input in = MakeInput(chars);
    // The story is filled in a sequence of its own, closed before the loop, so rolling back an
    // iteration undoes the replacements but not the text.
    ICommandSequence* build = CmdUtils::BeginCommandSequence();
    const UID story = qhost::text::NewStory(host.db, 0);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    model->Insert(0, &in.text);
    std::ignore = CmdUtils::EndCommandSequence(build);

    double engine = 0, bare = 0;
    int32 changes = 0;
    for (auto _ : state) {
        // The mark is set before the first replacement, so that the roll-back below covers all of
        // them.
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        const auto t0 = std::chrono::steady_clock::now();
        // Resetting the options and setting the flags count towards the engine's time. They are
        // done once per iteration, as only the strings differ from pair to pair.
        if (ResetFindChangeOptions() != kSuccess) state.SkipWithError("no find/change options");
        SetFindChangeFlags(kTextSearch, {.includeFootnotes = kTrue,
                                         .includeTableCells = kTrue,
                                         .includeHiddenLayers = kTrue,
                                         .includeLockedLayers = kTrue,
                                         .includeLockedStories = kTrue,
                                         .caseSensitive = kTrue,
                                         .widthSensitive = kTrue,
                                         .kanaSensitive = kTrue});
        changes = 0;
        for (const auto& [find, change] : in.pairs) {
            SetFindChangeStrings(kTextSearch, find, change);
            int32 n = 0;
            // Each pair searches the whole story again, so a run over 1,000,000 characters covers
            // about 1,000 times that many.
            if (ChangeAllInRange(model, TextRange(0, model->TotalLength()), &n) != kSuccess)
                state.SkipWithError("change-all failed");
            changes += n;
        }
        const auto t1 = std::chrono::steady_clock::now();
        std::ignore = CmdUtils::EndCommandSequence(seq);
        // Comes after t1, so undoing is not measured. Without it a further iteration would start
        // from replaced text and find nothing.
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));

        // The same replacements, a bare loop over a UTF-32 copy of the text.
        const auto t2 = std::chrono::steady_clock::now();
        // The copy is made from the input, not from the model, and inside the timed part, so the
        // bare time includes the conversion.
        const std::u32string source = in.text.ToUTF32();
        std::wstring text(source.begin(), source.end());
        for (const auto& [find, change] : in.pairs) {
            const auto t = qhost::find::TranslateLiteral(find, false);
            // Compiled anew for each pair within the timed part, since every pair brings a new
            // pattern.
            const boost::wregex re(t.pattern, boost::regex::perl);
            const std::u32string c = change.ToUTF32();
            // format_literal inserts the change text as it stands, without giving `$` or a
            // backslash a special meaning. Each call returns a new string that the next pair
            // searches.
            text = boost::regex_replace(text, re, std::wstring(c.begin(), c.end()),
                                        boost::regex_constants::format_literal);
        }
        const auto t3 = std::chrono::steady_clock::now();
        // Keeps the compiler from dropping the bare loop, whose result is not used otherwise.
        benchmark::DoNotOptimize(text);
        engine += Seconds(t1 - t0);
        bare += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["chars"] = chars;
    state.counters["pairs"] = kPairs;
    state.counters["changes"] = changes;
    state.counters["engine_s"] = engine / runs;
    state.counters["bare_s"] = bare / runs;
    state.counters["ratio"] = bare > 0 ? engine / bare : 0;
    // Seconds per run over characters, in nanoseconds: 2 s for 1,000,000 characters gives 2,000.
    state.counters["engine_ns_per_char"] = engine / runs / chars * 1e9;
}

// Ideographs with a half-width comma after every two to five of them.
WideString DenseText(int chars) {
    // A run of two to five ideographs averages 3.5, so with its separator a hit comes about every
    // 4.5 characters. For 100,000 characters that makes some 22,000 separators, of which one in 50
    // is a paragraph end instead of a comma.
    std::mt19937 random(11);
    std::u32string text;
    text.reserve(static_cast<size_t>(chars));
    while (static_cast<int>(text.size()) < chars) {
        const int run = 2 + static_cast<int>(random() % 4);
        for (int i = 0; i < run; ++i)
            text += static_cast<char32_t>(0x4E00 + random() % 3000);
        text += random() % 50 == 0 ? U'\r' : U',';
    }
    text.resize(static_cast<size_t>(chars));
    return WideString(text);
}

void ChangeAllDenseHits(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    static Host host;
    // Outlives the call, so the second size can be compared with the first. The smaller size must
    // therefore be registered first; if only one size is run, it is compared with itself and
    // `growth` is 1.
    static double perCharAtFirstSize = 0;
    const WideString text = DenseText(chars);
    ICommandSequence* build = CmdUtils::BeginCommandSequence();
    const UID story = qhost::text::NewStory(host.db, 0);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    model->Insert(0, &text);
    std::ignore = CmdUtils::EndCommandSequence(build);
    const WideString find(std::u32string(U",")), change(std::u32string(U"，"));

    double engine = 0, bare = 0;
    int32 changes = 0;
    for (auto _ : state) {
        IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
        const SequenceMark mark = CmdUtils::SetSequenceMark(seq);
        const auto t0 = std::chrono::steady_clock::now();
        if (ResetFindChangeOptions() != kSuccess) state.SkipWithError("no find/change options");
        // Width matters most here: the find and change texts are the half-width and full-width
        // forms of the same comma.
        SetFindChangeFlags(kTextSearch, {.includeLockedStories = kTrue,
                                         .caseSensitive = kTrue,
                                         .widthSensitive = kTrue,
                                         .kanaSensitive = kTrue});
        SetFindChangeStrings(kTextSearch, find, change);
        if (ChangeAllInRange(model, TextRange(0, model->TotalLength()), &changes) != kSuccess)
            state.SkipWithError("change-all failed");
        const auto t1 = std::chrono::steady_clock::now();
        std::ignore = CmdUtils::EndCommandSequence(seq);
        CmdUtils::RollBackCommandSequence(seq, SequenceMark(mark));

        const auto t2 = std::chrono::steady_clock::now();
        const std::u32string source = text.ToUTF32();
        std::wstring copy(source.begin(), source.end());
        const auto t = qhost::find::TranslateLiteral(find, false);
        const boost::wregex re(t.pattern, boost::regex::perl);
        copy = boost::regex_replace(copy, re, std::wstring(L"\uFF0C"),
                                    boost::regex_constants::format_literal);
        const auto t3 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(copy);
        engine += Seconds(t1 - t0);
        bare += Seconds(t3 - t2);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    const double runs = static_cast<double>(state.iterations());
    const double perChar = engine / runs / chars * 1e9;
    // Zero means that no size has run yet. With 100 ns at the first size and 110 ns at the second,
    // `growth` becomes 1.1.
    if (perCharAtFirstSize == 0) perCharAtFirstSize = perChar;
    state.counters["chars"] = chars;
    state.counters["changes"] = changes;
    state.counters["engine_s"] = engine / runs;
    state.counters["bare_s"] = bare / runs;
    state.counters["ratio"] = bare > 0 ? engine / bare : 0;
    state.counters["engine_ns_per_char"] = perChar;
    state.counters["bare_ns_per_char"] = bare / runs / chars * 1e9;
    // Per-character cost against that of the first size run.
    state.counters["growth"] = perChar / perCharAtFirstSize;
}

// Running ideographs in paragraphs of 300 with `hits` marked notes spread evenly.
WideString MarkedText(int chars, int hits) {
    // Note k, counted from 0, goes in once the text reaches k * gap + gap / 2. With 100,000
    // characters and 1,000 hits the gap is 100, so notes start at 50, 150 and so on up to 99,950,
    // and the last one fits before the end. `hits` must not be zero, and the gap must exceed a
    // note's length.
    std::u32string text;
    text.reserve(static_cast<size_t>(chars) + 16);
    const int gap = chars / hits;
    int made = 0;
    while (static_cast<int>(text.size()) < chars) {
        if (made < hits && static_cast<int>(text.size()) >= made * gap + gap / 2) {
            text += U"【注";
            for (char c : std::to_string(++made))
                text += static_cast<char32_t>(c);
            text += U"】";
            continue;
        }
        // The filler runs from 0x4E00 to 0x50BB and so contains neither bracket; the only matches
        // are the notes planted above. The text is not cut at the end, which would risk splitting
        // a note.
        text +=
            text.size() % 300 == 299 ? U'\r' : static_cast<char32_t>(0x4E00 + text.size() % 700);
    }
    return WideString(text);
}

void FindMarkedText(benchmark::State& state) {
    const int chars = static_cast<int>(state.range(0));
    const int hits = static_cast<int>(state.range(1));
    static Host host;
    const WideString text = MarkedText(chars, hits);
    ICommandSequence* build = CmdUtils::BeginCommandSequence();
    const UID story = qhost::text::NewStory(host.db, 0);
    InterfacePtr<ITextModel> model(host.db, story, IID_ITEXTMODEL);
    model->Insert(0, &text);
    std::ignore = CmdUtils::EndCommandSequence(build);
    const WideString pattern = MarkedTextPattern(WideString(u"【"), WideString(u"】"));

    // Pattern and plain string are prepared once, outside the timing, so unlike in the change-all
    // benchmarks the bare time here is the iteration alone. Both must outlive the iterators, which
    // refer to them.
    const auto t = qhost::find::TranslateGrep(pattern);
    const boost::wregex re(t.pattern, boost::regex::perl);
    const std::u32string source = text.ToUTF32();
    const std::wstring plain(source.begin(), source.end());
    double engine = 0, bare = 0;
    size_t found = 0, bareFound = 0;
    for (auto _ : state) {
        // A fresh list for each iteration keeps hits from adding up over the runs. The search
        // edits nothing, so no roll-back is needed.
        K2Vector<TextRange> collected;
        // Inside a sequence, as the dialog searches.
        const auto t0 = std::chrono::steady_clock::now();
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        if (FindGrepInRange(collected, pattern, model, TextRange(0, model->TotalLength()),
                            kInvalidUIDRef, kInvalidUIDRef, kMarkedTextSearchFlags) != kSuccess)
            state.SkipWithError("the search failed");
        std::ignore = CmdUtils::EndCommandSequence(seq);
        const auto t1 = std::chrono::steady_clock::now();
        bareFound = 0;
        // The default-constructed `end` is the iterator's end marker.
        for (boost::wsregex_iterator it(plain.begin(), plain.end(), re), end; it != end; ++it)
            ++bareFound;
        const auto t2 = std::chrono::steady_clock::now();
        found = collected.size();
        engine += Seconds(t1 - t0);
        bare += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
    }
    // A fast search that misses notes would be worthless, so both counts from the last iteration
    // must equal the number planted, or the run is reported as an error.
    if (found != static_cast<size_t>(hits) || bareFound != found)
        state.SkipWithError("hits missed");
    const double runs = static_cast<double>(state.iterations());
    state.counters["chars"] = chars;
    state.counters["hits"] = hits;
    state.counters["engine_ms"] = engine / runs * 1e3;
    state.counters["bare_ms"] = bare / runs * 1e3;
    state.counters["ratio"] = bare > 0 ? engine / bare : 0;
    state.counters["engine_ns_per_char"] = engine / runs / chars * 1e9;
}

// The arguments are characters and hits. From the first row to the second only the story grows,
// from the second to the third only the hits.
BENCHMARK(FindMarkedText)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({1000000, 10000})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Keep the smaller size first, as `growth` is measured against whichever size runs first.
BENCHMARK(ChangeAllDenseHits)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One iteration is enough work, as it makes 1,000 passes over the story in the engine and as many
// in the bare loop.
BENCHMARK(ChangeAllPairs)
    ->Arg(250000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
