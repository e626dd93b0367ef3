#!/usr/bin/env python3
"""Pinyin for 1,000,000 random ideographs: the plug-in's pronunciation table
(read the UTF-8 file, look every ideograph up, write the readings as UTF-8,
timed in-process by bench/chinese_tables_bench) beside the npm package
pinyin-pro converting the same file (timed in-process by node after a warm-up
conversion). The two run in turns, several rounds; each round times both sides
the same way (best of a few passes in one process) and gives one ratio. Prints
the median times and the median of the rounds' ratios; the goal is the table
at least 50 times faster. The machine may be shared: the ratio of each round
compares the two under the same load, and the load average is printed.

Run by hand, not by CI, from the checkout after building the benchmarks:

    bench/pinyin_side_by_side.py --bench build/bench/chinese_tables_bench

It needs node and npm. pinyin-pro is looked for in --pinyin-pro-dir (a
folder holding node_modules/pinyin-pro), then on NODE_PATH; when it is in
neither, it is installed with npm into a scratch folder outside the
checkout (<temp>/quorvane-pinyin-pro, kept for the next run). Nothing is
written into the repository.
"""

import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile

FIRST, LAST = 0x4E00, 0x9FA5

NODE_SCRIPT = r"""
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
const [input, output, rounds] = process.argv.slice(2);
pinyin(fs.readFileSync(input, 'utf8').slice(0, 1000)); // loads its dictionary
let best = Infinity;
for (let i = 0; i < Number(rounds); ++i) {
  const start = process.hrtime.bigint();
  const text = fs.readFileSync(input, 'utf8');
  fs.writeFileSync(output, pinyin(text), 'utf8');
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
}
console.log(JSON.stringify({ ms: best }));
"""


def make_input(path, count, seed):
    rng = random.Random(seed)
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(chr(rng.randint(FIRST, LAST)) for _ in range(count)))


def run_table(bench, input_path, output_path, passes):
    env = dict(os.environ, QUORVANE_PINYIN_INPUT=input_path, QUORVANE_PINYIN_OUTPUT=output_path)
    result = subprocess.run(
        [bench, "--benchmark_filter=BM_ReadLookupWriteUtf8",
         f"--benchmark_repetitions={passes}", "--benchmark_format=json"],
        env=env, check=True, capture_output=True, text=True)
    runs = [b["ms_per_pass"] for b in json.loads(result.stdout)["benchmarks"]
            if b.get("run_type") == "iteration"]
    return min(runs)


def find_pinyin_pro(given):
    """The node_modules folder holding pinyin-pro, installing it outside the
    checkout when it is nowhere to be found."""
    candidates = []
    if given:
        candidates.append(os.path.join(given, "node_modules"))
    candidates += [p for p in os.environ.get("NODE_PATH", "").split(os.pathsep) if p]
    scratch = os.path.join(tempfile.gettempdir(), "quorvane-pinyin-pro")
    candidates.append(os.path.join(scratch, "node_modules"))
    for folder in candidates:
        if os.path.isfile(os.path.join(folder, "pinyin-pro", "package.json")):
            return folder
    npm = shutil.which("npm")
    if not npm:
        raise OSError("pinyin-pro is not installed and npm is not on PATH")
    os.makedirs(scratch, exist_ok=True)
    print(f"installing pinyin-pro into {scratch}", file=sys.stderr)
    subprocess.run([npm, "install", "--prefix", scratch, "--no-audit", "--no-fund",
                    "--no-save", "pinyin-pro"], check=True, stdout=sys.stderr)
    return os.path.join(scratch, "node_modules")


def pinyin_pro_version(modules):
    with open(os.path.join(modules, "pinyin-pro", "package.json"), encoding="utf-8") as f:
        return json.load(f).get("version", "?")


def run_pinyin_pro(node, modules, input_path, output_path, passes, workdir):
    script = os.path.join(workdir, "pinyin_pro_pass.js")
    with open(script, "w", encoding="utf-8") as f:
        f.write(NODE_SCRIPT)
    env = dict(os.environ, NODE_PATH=modules)
    result = subprocess.run([node, script, input_path, output_path, str(passes)],
                            check=True, capture_output=True, text=True, env=env)
    return json.loads(result.stdout)["ms"]


def node_version(node):
    return subprocess.run([node, "--version"], capture_output=True, text=True).stdout.strip()


def agreeing_share(ours, theirs):
    """The share of characters both give the same reading: both did the same work."""
    with open(ours, encoding="utf-8") as a, open(theirs, encoding="utf-8") as b:
        x, y = a.read().split(" "), b.read().split(" ")
    return sum(p == q for p, q in zip(x, y)) / max(len(x), 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/bench/chinese_tables_bench",
                        help="the chinese_tables_bench program")
    parser.add_argument("--node", default=shutil.which("node") or "node")
    parser.add_argument("--pinyin-pro-dir", default="",
                        help="a folder holding node_modules/pinyin-pro")
    parser.add_argument("--chars", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5,
                        help="rounds, each timing both sides once; the ratio is their median")
    parser.add_argument("--passes", type=int, default=3,
                        help="passes per side in a round; the round keeps the best")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "ideographs.txt")
        ours, theirs = os.path.join(work, "table.txt"), os.path.join(work, "npm.txt")
        make_input(text, args.chars, args.seed)
        table_runs, npm_runs = [], []
        try:
            modules = find_pinyin_pro(args.pinyin_pro_dir)
            for _ in range(args.rounds):
                table_runs.append(run_table(args.bench, text, ours, args.passes))
                npm_runs.append(run_pinyin_pro(args.node, modules, text, theirs, args.passes,
                                               work))
            agreement = agreeing_share(ours, theirs)
        except (OSError, subprocess.CalledProcessError) as e:
            detail = getattr(e, "stderr", "") or ""
            done = f"table: {statistics.median(table_runs):.1f} ms; " if table_runs else ""
            print(f"{done}pinyin-pro could not run: {e}\n{detail}", file=sys.stderr)
            return 1
    ratios = [n / t for t, n in zip(table_runs, npm_runs)]
    print(f"characters          {args.chars}")
    print(f"rounds              {args.rounds}, best of {args.passes} passes per side each")
    print(f"load average        {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors")
    print(f"table (in-process)  {statistics.median(table_runs):.1f} ms median "
          f"({', '.join(f'{t:.1f}' for t in table_runs)})")
    print(f"pinyin-pro (node)   {statistics.median(npm_runs):.1f} ms median "
          f"({', '.join(f'{n:.0f}' for n in npm_runs)}; pinyin-pro "
          f"{pinyin_pro_version(modules)}, node {node_version(args.node)})")
    print(f"same readings       {agreement:.1%} of the characters")
    print(f"pinyin-pro / table  {statistics.median(ratios):.1f}x median of the rounds "
          f"({', '.join(f'{r:.1f}' for r in ratios)}; goal: at least 50x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
