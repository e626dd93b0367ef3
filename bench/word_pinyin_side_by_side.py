#!/usr/bin/env python3
"""Word-aware pinyin for 1,000,000 characters of prose, whole processes timed
from start to exit: the plug-in's word readings (bench/word_readings_bench
--readings IN OUT: read the UTF-8 file, cut it into the dictionary's words,
read every character in its word, write the readings) beside the npm package
pinyin-pro converting the same file in node (start node, load pinyin-pro and
its dictionary, read, convert, write). Then the whole document's ruby through
the shell (quorvane run: a document with the same prose in one frame, the
ruby panel's per-range and per-character ruby over the document) beside
pinyin-pro's bare conversion (timed inside node after a warm-up).

Goals: the word readings at least 20 times faster than pinyin-pro's whole
process, and the shell's whole-document ruby faster than pinyin-pro's bare
conversion. Each round times every side once; the figures are medians of the
rounds, and the ratios medians of the rounds' ratios. The machine may be
shared: the load average is printed.

Run by hand from the checkout after building:

    scripts/setup --bench      # node, npm and pinyin-pro outside the checkout
    bench/word_pinyin_side_by_side.py

pinyin-pro is looked for in --pinyin-pro-dir, on NODE_PATH, then in
<temp>/quorvane-pinyin-pro (where scripts/setup --bench puts it). Nothing is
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
import time

# Prose of everyday Chinese with its punctuation and many words whose
# characters read otherwise on their own (银行, 重新, 音乐, 长城, 觉得, 了解).
SENTENCES = [
    "银行的行长重新说明了这件事。", "他觉得音乐很好听，就长时间地听着。",
    "我们去长城看看，好吗？", "孩子们在地上画了一个大圆圈。",
    "这个问题的确不容易了解。", "她着急地问：“你们什么时候还书？”",
    "春天来了，小草从地下探出头来。", "我读过《红楼梦》、《西游记》和《水浒传》。",
    "路上，风很大，雨也很大，我们只好回家了。", "他的朋友在重庆工作，常常给他打电话。",
    "老师说：“大家要好好学习，天天向上。”", "这首乐曲的节奏很快乐，大家都喜欢。",
    "妈妈把衣服晒在阳台上，等着太阳出来。", "我们一起讨论了这个计划的长处和短处。",
    "爷爷年纪大了，但是身体还很好。", "这家商店的东西又便宜又好看。",
    "下雪的时候，孩子们在院子里堆雪人。", "他一边走一边想，怎么也想不明白。",
    "会议结束以后，大家都回到了各自的办公室。", "书架上放着许多中文和外文的书。",
]
NODE_SCRIPT = r"""
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
const [mode, input, output, rounds] = process.argv.slice(2);
if (mode === 'whole') {
  fs.writeFileSync(output, pinyin(fs.readFileSync(input, 'utf8')), 'utf8');
} else {
  const text = fs.readFileSync(input, 'utf8');
  pinyin(text.slice(0, 1000)); // loads its dictionary
  let best = Infinity;
  for (let i = 0; i < Number(rounds); ++i) {
    const start = process.hrtime.bigint();
    const result = pinyin(text);
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
    if (i === 0) fs.writeFileSync(output, result, 'utf8');
  }
  console.log(JSON.stringify({ ms: best }));
}
"""


def make_prose(count, seed):
    rng = random.Random(seed)
    parts, n = [], 0
    while n < count:
        paragraph = "".join(rng.choice(SENTENCES) for _ in range(12))
        parts.append(paragraph)
        n += len(paragraph)
    return "\n".join(parts)[:count]


def find_pinyin_pro(given):
    candidates = [os.path.join(given, "node_modules")] if given else []
    candidates += [p for p in os.environ.get("NODE_PATH", "").split(os.pathsep) if p]
    candidates.append(os.path.join(tempfile.gettempdir(), "quorvane-pinyin-pro", "node_modules"))
    for folder in candidates:
        if os.path.isfile(os.path.join(folder, "pinyin-pro", "package.json")):
            return folder
    raise OSError("pinyin-pro is not installed: run scripts/setup --bench")


def timed(command, env=None, cwd=None):
    start = time.perf_counter()
    subprocess.run(command, check=True, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)
    return (time.perf_counter() - start) * 1000


def shell_script(prose, per_character):
    quoted = prose.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    button = "P+299" if per_character else "P+298"
    return (f'new\nframe prose 36 36 540 720 "{quoted}"\n'
            f'panel 6220 P+297\nwidget click {button}\nexpect step "AddRuby"\n')


def same_share(ours, theirs):
    with open(ours, encoding="utf-8") as a, open(theirs, encoding="utf-8") as b:
        x, y = a.read().split(" "), b.read().split(" ")
    return sum(p == q for p, q in zip(x, y)) / max(len(x), 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bench", default="build/bench/word_readings_bench")
    parser.add_argument("--shell", default="build/apps/quorvane")
    parser.add_argument("--node", default=shutil.which("node") or "node")
    parser.add_argument("--pinyin-pro-dir", default="")
    parser.add_argument("--chars", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    modules = find_pinyin_pro(args.pinyin_pro_dir)
    env = dict(os.environ, NODE_PATH=modules)
    with tempfile.TemporaryDirectory() as work:
        prose = make_prose(args.chars, args.seed)
        text = os.path.join(work, "prose.txt")
        with open(text, "w", encoding="utf-8") as f:
            f.write(prose)
        script = os.path.join(work, "pinyin_pro.js")
        with open(script, "w", encoding="utf-8") as f:
            f.write(NODE_SCRIPT)
        for name, per_char in (("range.qvs", False), ("chars.qvs", True)):
            with open(os.path.join(work, name), "w", encoding="utf-8") as f:
                f.write(shell_script(prose, per_char))
        ours, theirs = os.path.join(work, "ours.txt"), os.path.join(work, "theirs.txt")
        rows = {k: [] for k in ("ours", "npm_whole", "npm_bare", "shell_range", "shell_chars")}
        for _ in range(args.rounds):
            rows["ours"].append(timed([args.bench, "--readings", text, ours]))
            rows["npm_whole"].append(timed([args.node, script, "whole", text, theirs], env))
            bare = subprocess.run([args.node, script, "bare", text, theirs, "3"], check=True,
                                  capture_output=True, text=True, env=env)
            rows["npm_bare"].append(json.loads(bare.stdout)["ms"])
            rows["shell_range"].append(timed([os.path.abspath(args.shell), "run", "range.qvs"],
                                             cwd=work))
            rows["shell_chars"].append(timed([os.path.abspath(args.shell), "run", "chars.qvs"],
                                             cwd=work))
        share = same_share(ours, theirs)
    med = {k: statistics.median(v) for k, v in rows.items()}
    whole_ratio = statistics.median(n / o for n, o in zip(rows["npm_whole"], rows["ours"]))
    with open(os.path.join(modules, "pinyin-pro", "package.json"), encoding="utf-8") as f:
        version = json.load(f).get("version", "?")
    print(f"characters                      {args.chars} of prose, {args.rounds} rounds")
    print(f"load average                    {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors")
    print(f"word readings, whole process    {med['ours']:.0f} ms")
    print(f"pinyin-pro {version}, whole process {med['npm_whole']:.0f} ms")
    print(f"pinyin-pro, bare conversion     {med['npm_bare']:.0f} ms")
    print(f"shell, ruby per range           {med['shell_range']:.0f} ms (whole process)")
    print(f"shell, ruby per character       {med['shell_chars']:.0f} ms (whole process)")
    print(f"same readings                   {share:.1%} of the characters")
    print(f"pinyin-pro / word readings      {whole_ratio:.1f}x (goal: at least 20x)")
    for key, label in (("shell_range", "per range"), ("shell_chars", "per character")):
        print(f"shell {label:<14}            {med[key] / med['npm_bare']:.2f} of pinyin-pro's "
              f"bare conversion (goal: below 1)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
