#!/usr/bin/env python3
"""Pinyin for 1,000,000 random ideographs: the plug-in's pronunciation table
(read the UTF-8 file, look every ideograph up, write the readings as UTF-8,
timed in-process by bench/chinese_tables_bench) beside the npm package
pinyin-pro converting the same file (timed in-process by node). Prints both
times and their ratio; the goal is the table at least 50 times faster.

Run by hand, not by CI. It needs node and pinyin-pro installed by whoever
runs it (for instance `npm install pinyin-pro` in a scratch directory, then
`NODE_PATH=<that directory>/node_modules`):

    bench/pinyin_side_by_side.py --bench build/bench/chinese_tables_bench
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


def run_pinyin_pro(node, input_path, output_path, rounds, workdir):
    script = os.path.join(workdir, "pinyin_pro_pass.js")
    with open(script, "w", encoding="utf-8") as f:
        f.write(NODE_SCRIPT)
    result = subprocess.run([node, script, input_path, output_path, str(rounds)],
                            check=True, capture_output=True, text=True)
    return json.loads(result.stdout)["ms"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/bench/chinese_tables_bench",
                        help="the chinese_tables_bench program")
    parser.add_argument("--node", default=shutil.which("node") or "node")
    parser.add_argument("--chars", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "ideographs.txt")
        make_input(text, args.chars, args.seed)
        table_ms = run_table(args.bench, text, os.path.join(work, "table.txt"), args.rounds)
        try:
            npm_ms = run_pinyin_pro(args.node, text, os.path.join(work, "npm.txt"), args.rounds,
                                    work)
        except (OSError, subprocess.CalledProcessError) as e:
            detail = getattr(e, "stderr", "") or ""
            print(f"table: {table_ms:.1f} ms; pinyin-pro could not run: {e}\n{detail}",
                  file=sys.stderr)
            return 1
    print(f"characters          {args.chars}")
    print(f"table (in-process)  {table_ms:.1f} ms")
    print(f"pinyin-pro (node)   {npm_ms:.1f} ms")
    print(f"pinyin-pro / table  {npm_ms / table_ms:.1f}x (goal: at least 50x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
