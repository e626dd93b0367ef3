// A book as a user works on it, measured on the whole process: generated
// session scripts run by the shell (`quorvane run`), each in a child process
// whose processor time and peak resident size come from the operating system
// (wait4's rusage). A step's cost is the median, over a few turns, of what a
// script with it costs more than the same script without it. At 100 and
// 1,000 pages:
// - LinkBook: one text frame a page, each with a page of Chinese text, then
//   "Link TextFrames" over all of them in one step. The step's time is the
//   script with it less the same script without it, both opening the same
//   unlinked book; its peak is set against opening the saved linked book.
// - EditBook: a one-character edit near the story's start, in its middle and
//   near its end, each recomposed as the screen shows it, and its undo; the
//   time of one edit (or undo) is the script's time less a script without
//   them, over the number of edits.
// - MarkedNotes: marked notes turned into footnotes from the footnote dialog,
//   at a fixed number of notes with a growing story and at a fixed story
//   with a growing number of notes, against bare Boost.Regex passes over the
//   same text in this process: a UTF-8 string searched for 【[^】]*】, and a
//   UTF-32 string searched with the pattern the dialog searches with. A
//   script converts and undoes a few times over, so that a conversion stands
//   above the noise of opening the book; the figure of one is the script's
//   time less opening, over the number of conversions, and so holds its undo
//   too (an upper bound of the conversion alone).
// Everything is reported as counters and ratios; nothing fails on time.

#include "host/base/WideString.h"
#include "host/text/find/GrepTranslator.h"
#include "styles/FootnoteConversions.h"

#include "BookScript.h"
#include "ShellScriptRun.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>
#include <boost/regex.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using qbench::BookScript;
using qbench::FrameNames;
using qbench::kCharsPerPage;

// Edits per script: enough that their cost stands well above the noise of
// opening a 1,000-page book, which each script also does.
constexpr int kEdits = 10000;
// Turns of each comparison (and runs of each figure taken alone, of which
// the best counts): the machine may be shared.
constexpr int kRuns = 5;

using Run = qbench::ShellRun;
using qbench::ShellPath;

Run RunOnce(const fs::path& script) {
    return qbench::RunShellScript(script);
}

Run Best(const fs::path& script, int runs = kRuns) {
    Run best;
    for (int i = 0; i < runs; ++i) {
        const Run r = RunOnce(script);
        if (!r.ok) return r;
        if (!best.ok || r.seconds < best.seconds) best = {r.seconds, r.peakMiB, true};
        best.peakMiB = std::min(best.peakMiB, r.peakMiB);
    }
    return best;
}

// What a script costs more than another: the two run in turn, and the median
// of the differences of each turn is kept, so that a slow moment of a shared
// machine falls on one turn only. `peakMiB`: the smallest peak of `with`.
Run Difference(const fs::path& with, const fs::path& without) {
    std::vector<double> differences;
    Run out;
    for (int i = 0; i < kRuns; ++i) {
        const Run a = RunOnce(with), b = RunOnce(without);
        if (!a.ok || !b.ok) return {};
        differences.push_back(a.seconds - b.seconds);
        out.peakMiB = i == 0 ? a.peakMiB : std::min(out.peakMiB, a.peakMiB);
    }
    std::sort(differences.begin(), differences.end());
    out.seconds = differences[differences.size() / 2];
    out.ok = true;
    return out;
}

void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A folder of this run's scratch folder, which goes when the run ends.
fs::path Folder(const std::string& name) {
    static const qtest::ScratchDir root;
    const fs::path folder = root / name;
    fs::create_directories(folder);
    return folder;
}

// The unlinked and the linked book of `pages` pages, made once per run.
struct Books {
    fs::path unlinked, linked;
};

Books MakeBooks(int pages) {
    static std::map<int, Books> made;
    if (auto it = made.find(pages); it != made.end()) return it->second;
    const fs::path folder = Folder("book-" + std::to_string(pages));
    Write(folder / "make.qvs", BookScript(pages));
    RunOnce(folder / "make.qvs");
    return made[pages] = {folder / "unlinked.qvd", folder / "linked.qvd"};
}

std::map<std::string, double> gFigures; // name -> figure, for ratios between sizes

void Ratio(benchmark::State& state, const std::string& name, double value, int pages) {
    gFigures[name + std::to_string(pages)] = value;
    state.counters[name] = value;
    if (pages == 1000 && gFigures.count(name + "100"))
        state.counters[name + "_ratio_to_100"] = value / gFigures[name + "100"];
}

void BM_LinkBook(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const Books books = MakeBooks(pages);
    const fs::path folder = books.unlinked.parent_path();
    Write(folder / "link.qvs",
          "open unlinked.qvd\nselect items" + FrameNames(pages) + "\naction \"Link TextFrames\"\n");
    Write(folder / "select.qvs", "open unlinked.qvd\nselect items" + FrameNames(pages) + "\n");
    Write(folder / "open.qvs", "open linked.qvd\n");
    Run link, open;
    for (auto _ : state) {
        link = Difference(folder / "link.qvs", folder / "select.qvs");
        open = Best(folder / "open.qvs");
    }
    if (!link.ok || !open.ok) {
        state.SkipWithError("a script failed (see its .log)");
        return;
    }
    const double linkMs = link.seconds * 1000;
    state.counters["pages"] = pages;
    Ratio(state, "link_ms_per_page", linkMs / pages, pages);
    state.counters["link_peak_MiB"] = link.peakMiB;
    state.counters["open_linked_MiB"] = open.peakMiB;
    state.counters["open_linked_ms"] = open.seconds * 1000;
    state.counters["link_peak_over_open_peak"] = link.peakMiB / open.peakMiB;
}
BENCHMARK(BM_LinkBook)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// `edits` one-character edits at a place of the story of the linked book (a
// character typed over the one there, so that its paragraph keeps its
// length), each followed by its undo when `undo`.
std::string EditScript(int at, int edits, bool undo) {
    std::string script = "open linked.qvd\n";
    for (int i = 0; i < edits; ++i) {
        script += "select text F0 " + std::to_string(at) + " " + std::to_string(at + 1) + "\n";
        script += "type \"字\"\n";
        if (undo) script += "undo\n";
    }
    return script;
}

void BM_EditBook(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const Books books = MakeBooks(pages);
    const fs::path folder = books.linked.parent_path();
    const int length = pages * kCharsPerPage;
    const std::map<std::string, int> places{
        {"start", 10}, {"middle", length / 2 + 10}, {"end", length - 20}};
    state.counters["pages"] = pages;
    for (auto _ : state) {
        for (const auto& [place, at] : places) {
            // The first edit after opening composes the whole book: the
            // baseline makes one edit, the others one more than it each.
            const fs::path base = folder / ("first-" + place + ".qvs");
            const fs::path edit = folder / ("edit-" + place + ".qvs");
            const fs::path undo = folder / ("undo-" + place + ".qvs");
            Write(base, EditScript(at, 1, false));
            Write(edit, EditScript(at, kEdits + 1, false));
            Write(undo, EditScript(at, kEdits + 1, true));
            const Run edits = Difference(edit, base), undos = Difference(undo, edit);
            if (!edits.ok || !undos.ok) {
                state.SkipWithError("a script failed (see its .log)");
                return;
            }
            Ratio(state, "edit_" + place + "_ms", edits.seconds * 1000 / kEdits, pages);
            Ratio(state, "undo_" + place + "_ms", undos.seconds * 1000 / kEdits, pages);
        }
    }
}
BENCHMARK(BM_EditBook)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Running text of `length` characters in paragraphs of 300 with `notes`
// marked notes 【注n】 spread evenly (script escapes for the shell and the
// plain text for the regex).
std::pair<std::string, std::string> NotesText(int length, int notes) {
    std::string script, plain;
    const int gap = length / notes;
    int note = 0;
    for (int i = 0; i < length; ++i) {
        if (i % gap == gap / 2 && note < notes) {
            const std::string mark = "【注" + std::to_string(++note) + "】";
            script += mark;
            plain += mark;
        } else if (i % 300 == 299) {
            script += "\\n";
            plain += "\r";
        } else {
            script += "文";
            plain += "文";
        }
    }
    return {script, plain};
}

// Conversions, each undone, in one script.
constexpr int kConversions = 10;

// The footnote dialog turning every marked note of the front story into a
// footnote, as examples/footnotes.qvs does.
constexpr const char* kConvertNotes = "select text Text 0 0\n"
                                      "dialog open P+31\n"
                                      "widget type P+325 【\n"
                                      "widget type P+326 】\n"
                                      "widget click P+334\n"
                                      "widget click P+901\n"
                                      "dialog cancel\n";

// The best of a few passes of `re` over `text`.
template <class String, class Regex> double RegexPassMs(const String& text, const Regex& re) {
    using Iterator = boost::regex_iterator<typename String::const_iterator,
                                           typename Regex::value_type, typename Regex::traits_type>;
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        std::size_t hits = 0;
        for (Iterator it(text.begin(), text.end(), re), end; it != end; ++it)
            ++hits;
        benchmark::DoNotOptimize(hits);
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

double RegexPassMs(const std::string& text) {
    return RegexPassMs(text, boost::regex("【[^】]*】"));
}

// The dialog's own pattern, as the find service compiles it, over UTF-32.
double SamePatternPassMs(const std::string& text) {
    const WideString pattern = MarkedTextPattern(WideString(u"【"), WideString(u"】"));
    const boost::wregex re(qhost::find::TranslateGrep(pattern).pattern, boost::regex::perl);
    const std::u32string units = WideString::FromUTF8(text).ToUTF32();
    return RegexPassMs(std::wstring(units.begin(), units.end()), re);
}

void BM_MarkedNotes(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    const int notes = static_cast<int>(state.range(1));
    const fs::path folder = Folder("notes-" + std::to_string(length) + "-" + std::to_string(notes));
    const auto [script, plain] = NotesText(length, notes);
    const std::string make = "new notes\nframe Text 72 72 300 200 \"" + script +
                             "\"\nfont Text \"WenQuanYi Micro Hei\"\nsave notes.qvd\n";
    Write(folder / "make.qvs", make);
    Write(folder / "open.qvs", "open notes.qvd\n");
    std::string converts = "open notes.qvd\n";
    for (int i = 0; i < kConversions; ++i)
        converts += std::string(kConvertNotes) + "expect step \"Footnotes OP\"\nundo\n";
    Write(folder / "convert.qvs", converts);
    Run convert;
    double regexMs = 0, samePatternMs = 0;
    for (auto _ : state) {
        if (!RunOnce(folder / "make.qvs").ok) break;
        convert = Difference(folder / "convert.qvs", folder / "open.qvs");
        regexMs = RegexPassMs(plain);
        samePatternMs = SamePatternPassMs(plain);
    }
    if (!convert.ok) {
        state.SkipWithError("a script failed (see its .log)");
        return;
    }
    const double convertMs = convert.seconds * 1000 / kConversions;
    state.counters["chars"] = length;
    state.counters["notes"] = notes;
    state.counters["convert_ms"] = convertMs;
    state.counters["regex_ms"] = regexMs;
    state.counters["convert_over_regex"] = convertMs / regexMs;
    state.counters["same_pattern_ms"] = samePatternMs;
    state.counters["convert_over_same_pattern"] = convertMs / samePatternMs;
    state.counters["convert_us_per_note"] = convertMs * 1000 / notes;
}
BENCHMARK(BM_MarkedNotes)
    ->Args({100000, 1000})
    ->Args({1000000, 1000})
    ->Args({1000000, 10000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
