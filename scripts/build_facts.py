"""What the compiler and the linker saw, for the checks of the tree.

A build folder made by CMake with Ninja knows, for every object it compiled:
its sources (compile_commands.json; a unity group's file lists the sources
it joins, all of one folder), every header the compiler opened for it
(`ninja -t deps`, or the object's `.d` file when the build keeps them) and,
in the object itself, every symbol it defines and every one it takes from
elsewhere (`nm`). Spellings do not matter here: a digraph `%:include`, an
include built by a macro, a header of any suffix or folder, a declaration
written locally, all end up as an opened file or an undefined symbol.

Paths are given from the root of the tree; files outside it (system
headers) and inside the build folder (generated files) are left out.
"""

import json
import os
import re
import shlex
import subprocess
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)
# nm's symbol kinds that define a symbol for the linker to give to others;
# weak ones (inline functions, templates) are defined by every user.
STRONG = set("TDBRGSCu")
WEAK = set("WVwv")


class Object:
    def __init__(self, path, sources, command, directory):
        self.path = path                # absolute
        self.sources = sources          # from the root
        self.folder = sources[0].rsplit("/", 1)[0] if "/" in sources[0] else ""
        self.command = command          # the compile command's arguments
        self.directory = directory
        self.headers = set()            # opened, from the root
        self.takes = set()              # undefined symbols (mangled)
        self.defines = set()            # strong definitions
        self.weak = set()               # weak definitions

    def __repr__(self):
        return f"Object({self.sources})"


class Build:
    """The objects of a build folder whose sources lie in the tree."""

    def __init__(self, root, build_dir, symbols_of=lambda source: True):
        """`symbols_of(source)`: whether the symbols of the objects compiled
        from that source are wanted (nm over every test program is slow)."""
        self.root = Path(os.path.realpath(root))
        self.dir = Path(os.path.realpath(build_dir))
        self._rel = {}
        database = self.dir / "compile_commands.json"
        if not database.is_file():
            raise SystemExit(f"{database} is missing: configure the build with CMake first")
        self.objects = []
        for entry in json.loads(database.read_text(encoding="utf-8")):
            obj = self._object(entry)
            if obj:
                self.objects.append(obj)
        self._read_deps()
        self._read_symbols(symbols_of)
        self.owners = {}  # strong symbol -> objects defining it
        for obj in self.objects:
            for name in obj.defines:
                self.owners.setdefault(name, []).append(obj)
        self._demangled = {}

    def rel(self, path):
        """The path from the root, or None for a file outside the tree or in the build."""
        path = os.path.normpath(path)
        if path not in self._rel:
            self._rel[path] = self._find_rel(path)
        return self._rel[path]

    def _find_rel(self, path):
        real = Path(os.path.realpath(path))
        try:
            real.relative_to(self.dir)
            return None
        except ValueError:
            pass
        try:
            return real.relative_to(self.root).as_posix()
        except ValueError:
            return None

    def _object(self, entry):
        directory = entry["directory"]
        args = entry.get("arguments") or shlex.split(entry["command"])
        if "-o" not in args:
            return None
        out = os.path.normpath(os.path.join(directory, args[args.index("-o") + 1]))
        if not os.path.isfile(out):
            return None
        source = os.path.normpath(os.path.join(directory, entry["file"]))
        if self.rel(source) is None and "/Unity/" in source:
            text = Path(source).read_text(encoding="utf-8", errors="replace")
            sources = [self.rel(s) for s in UNITY_INCLUDE.findall(text)]
        else:
            sources = [self.rel(source)]
        sources = [s for s in sources if s]
        if not sources:
            return None
        return Object(out, sources, args, directory)

    def _read_deps(self):
        by_path = {obj.path: obj for obj in self.objects}
        missing = []
        for obj in self.objects:
            depfile = Path(obj.path + ".d")
            if depfile.is_file():
                text = depfile.read_text(encoding="utf-8", errors="replace").replace("\\\n", " ")
                for word in text.split(":", 1)[-1].split():
                    self._opened(obj, os.path.join(obj.directory, word))
            else:
                missing.append(obj)
        if not missing:
            return
        try:
            listing = subprocess.run(["ninja", "-C", str(self.dir), "-t", "deps"],
                                     capture_output=True, text=True, check=True).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            raise SystemExit(f"cannot read the build's dependency log: {e}")
        current = None
        for line in listing.splitlines():
            if not line.strip():
                current = None
            elif not line.startswith(" "):
                target = line.split(": #deps", 1)[0]
                current = by_path.get(os.path.normpath(os.path.join(self.dir, target)))
            elif current is not None:
                self._opened(current, os.path.join(self.dir, line.strip()))

    def _opened(self, obj, path):
        rel = self.rel(path)
        if rel and rel not in obj.sources:
            obj.headers.add(rel)

    def _read_symbols(self, wanted):
        by_path = {obj.path: obj for obj in self.objects if wanted(obj.sources[0])}
        paths = list(by_path)
        for i in range(0, len(paths), 200):
            listing = subprocess.run(["nm", "-A", "-P"] + paths[i:i + 200], capture_output=True,
                                     text=True, check=True).stdout
            for line in listing.splitlines():
                where, _, rest = line.partition(": ")
                fields = rest.split()
                if len(fields) < 2 or where not in by_path:
                    continue
                name, kind = fields[0], fields[1]
                obj = by_path[where]
                if kind == "U":
                    obj.takes.add(name)
                elif kind in STRONG:
                    obj.defines.add(name)
                elif kind in WEAK:
                    obj.weak.add(name)

    def demangled(self, names):
        """Each name as C++ writes it."""
        todo = [n for n in names if n not in self._demangled]
        if todo:
            out = subprocess.run(["c++filt"], input="\n".join(todo) + "\n", capture_output=True,
                                 text=True, check=True).stdout.splitlines()
            self._demangled.update(zip(todo, out))
        return {n: self._demangled[n] for n in names}

    def include_tree(self, obj, headers):
        """For each of the headers, the files through which the object's
        compile opened it, from its source to the file that includes it: the
        preprocessor's own account (-H). A header it does not reach is left
        out."""
        args = list(obj.command)
        out = args.index("-o")
        del args[out:out + 2]
        args = [a for a in args if not a.endswith("ccache")] + ["-E", "-H", "-o", os.devnull]
        try:
            err = subprocess.run(args, cwd=obj.directory, capture_output=True, text=True).stderr
        except OSError:
            return {}
        found, stack = {}, []
        for line in err.splitlines():
            m = re.match(r"^(\.+) (.+)$", line)
            if not m:
                continue
            del stack[len(m.group(1)) - 1:]
            stack.append(self.rel(os.path.join(obj.directory, m.group(2))))
            if stack[-1] in headers and stack[-1] not in found:
                found[stack[-1]] = [self._source_for(obj, stack)] + [s for s in stack[:-1] if s]
        return found

    def chains(self, wanted):
        """include_tree() for many (object, header) pairs: {(object, header): files}."""
        by_object = {}
        for obj, header in wanted:
            by_object.setdefault(obj, set()).add(header)
        with ThreadPoolExecutor(max_workers=max(1, min(4, os.cpu_count() or 1))) as pool:
            trees = dict(zip(by_object, pool.map(lambda o: self.include_tree(o, by_object[o]),
                                                  by_object)))
        return {(obj, header): trees[obj].get(header, []) for obj, header in wanted}

    @staticmethod
    def _source_for(obj, stack):
        # A unity group's file includes its sources first: the first of the
        # stack that is a source of the object.
        for s in stack:
            if s in obj.sources:
                return s
        return obj.sources[0]

    def sources_naming(self, obj, name):
        """The object's sources whose text names the symbol's last part; all
        of them when none does (a name built by a macro)."""
        base = re.sub(r"\(.*", "", name).rsplit("::", 1)[-1]
        base = re.sub(r"<.*", "", base)
        found = [s for s in obj.sources
                 if base and base in (self.root / s).read_text(encoding="utf-8", errors="replace")]
        return found or list(obj.sources)


def default_build(root):
    """The build folder the checks judge when none is given: the default
    preset's, when it has been built."""
    build = Path(root) / "build"
    return build if (build / "compile_commands.json").is_file() else None
