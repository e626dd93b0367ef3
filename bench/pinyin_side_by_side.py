#!/usr/bin/env python3
"""Pinyin for 1,000,000 random ideographs: the plug-in's pronunciation table
(read the UTF-8 file, look every ideograph up, write the readings as UTF-8,
timed in-process by bench/chinese_tables_bench) beside the npm package
pinyin-pro converting the same file (timed in-process by node, best of the
rounds, after a warm-up conversion). Prints both times and their ratio; the
goal is the table at least 50 times faster.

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


def run_table(bench, input_path, output_path, rounds):
    env = dict(os.environ, QUORVANE_PINYIN_INPUT=input_path, QUORVANE_PINYIN_OUTPUT=output_path)
    result = subprocess.run(
        [bench, "--benchmark_filter=BM_ReadLookupWriteUtf8",
         f"--benchmark_repetitions={rounds}", "--benchmark_format=json"],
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


def run_pinyin_pro(node, modules, input_path, output_path, rounds, workdir):
    script = os.path.join(workdir, "pinyin_pro_pass.js")
    with open(script, "w", encoding="utf-8") as f:
        f.write(NODE_SCRIPT)
    env = dict(os.environ, NODE_PATH=modules)
    result = subprocess.run([node, script, input_path, output_path, str(rounds)],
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
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "ideographs.txt")
        make_input(text, args.chars, args.seed)
        table_ms = run_table(args.bench, text, os.path.join(work, "table.txt"), args.rounds)
        try:
            modules = find_pinyin_pro(args.pinyin_pro_dir)
            npm_ms = run_pinyin_pro(args.node, modules, text, os.path.join(work, "npm.txt"),
                                    args.rounds, work)
            agreement = agreeing_share(os.path.join(work, "table.txt"),
                                       os.path.join(work, "npm.txt"))
        except (OSError, subprocess.CalledProcessError) as e:
            detail = getattr(e, "stderr", "") or ""
            print(f"table: {table_ms:.1f} ms; pinyin-pro could not run: {e}\n{detail}",
                  file=sys.stderr)
            return 1
    print(f"characters          {args.chars}")
    print(f"table (in-process)  {table_ms:.1f} ms")
    print(f"pinyin-pro (node)   {npm_ms:.1f} ms  (pinyin-pro {pinyin_pro_version(modules)}, "
          f"node {node_version(args.node)})")
    print(f"same readings       {agreement:.1%} of the characters")
    print(f"pinyin-pro / table  {npm_ms / table_ms:.1f}x (goal: at least 50x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
