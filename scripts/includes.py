"""Includes as the compiler resolves them, for the checks of the tree.

The build searches one include folder, the root of the tree: a quoted
include is looked for beside the including file first and then under the
root, an angle-bracket include under the root only (system headers are found
elsewhere and never name the tree). Whatever the spelling ("host//text/x.h",
"../text/x.h", "./../text/x.h", <host/text/x.h>, a macro naming one of
these), the file the compiler opens is the one the checks judge, named by its
path from the root. Includes that name no file of the tree are left out:
the compiler would not find them there either.
"""

import os
import re
from pathlib import Path

DIRECTIVE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"\n]+)"|<([^>\n]+)>|([A-Za-z_]\w*))',
                       re.MULTILINE)
DEFINE = re.compile(r'^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)[ \t]+(?:"([^"\n]+)"|<([^>\n]+)>)',
                    re.MULTILINE)
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.DOTALL)


def source_text(path):
    """The file's text with spliced lines joined and block comments blanked,
    as the preprocessor sees its directives. A spliced line's newline moves
    to the end of its logical line, so line numbers stay those of the file."""
    lines, logical, spliced = [], "", 0
    for line in path.read_text(encoding="utf-8", errors="replace").split("\n"):
        if line.endswith("\\"):
            logical += line[:-1]
            spliced += 1
            continue
        lines.append(logical + line)
        lines.extend([""] * spliced)
        logical, spliced = "", 0
    text = "\n".join(lines)
    return BLOCK_COMMENT.sub(lambda m: " " + "\n" * m.group(0).count("\n"), text)


class Resolver:
    def __init__(self, root):
        self.root = Path(os.path.realpath(root))
        self.macros = {}

    def learn_macros(self, paths):
        """Macros that name a header, so that `#include NAME` can be followed."""
        for path in paths:
            for name, quoted, angled in DEFINE.findall(source_text(path)):
                self.macros[name] = ("quote", quoted) if quoted else ("angle", angled)

    def _inside(self, candidate):
        real = Path(os.path.realpath(candidate))
        try:
            return real.relative_to(self.root).as_posix()
        except ValueError:
            return None

    def resolve(self, including, kind, spelling):
        """The tree path the compiler opens for the include, or None."""
        candidates = []
        if kind == "quote":
            candidates.append(Path(including).parent / spelling)
        candidates.append(self.root / spelling)
        for candidate in candidates:
            if os.path.isfile(candidate):
                return self._inside(candidate)
        # A header not in this tree (a check run on a fixture): judge the
        # spelling as the root would resolve it.
        return self._inside(self.root / spelling)

    def includes(self, path):
        """(line number, spelling, tree path) for each include of the file
        that names a file of the tree."""
        text = source_text(path)
        found = []
        for match in DIRECTIVE.finditer(text):
            quoted, angled, macro = match.groups()
            if macro:
                if macro not in self.macros:
                    continue
                kind, spelling = self.macros[macro]
            else:
                kind, spelling = ("quote", quoted) if quoted else ("angle", angled)
            target = self.resolve(path, kind, spelling)
            if target is not None:
                line = text.count("\n", 0, match.start()) + 1
                found.append((line, spelling, target))
        return found
