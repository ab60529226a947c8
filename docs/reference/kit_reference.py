#!/usr/bin/env python3
"""What Doxygen reads to make the kit's reference.

    kit_reference.py filter HEADER
        The header as Doxygen should read it (its INPUT_FILTER): the kit's
        headers explain themselves in plain // comments, which become
        documentation: the comment that opens a header documents the class
        it names ("BSlider: ...") or else the file, a run of comments right
        above a declaration documents it, and one after a member on its
        line documents that member.

    kit_reference.py pages README HEADERS OUTPUT
        From the README's "What the kit offers": the reference's main page
        (the section itself), and for each class of the kit's headers that
        a row names, that row's differences from the platform's
        documentation on the class's page.
"""
import pathlib
import re
import sys

COMMENT = re.compile(r"^(\s*)//(?!/)\s?(.*)$")
TRAILING = re.compile(r"^(\s*[^/\s].*?[;,{])\s*//(?!/)\s?(.*)$")
CLASS = re.compile(r"^\s*(?:class|struct)\s+(\w+)\b(?!\s*;)")
NAMED = re.compile(r"^(B\w+)\b[^:]*:")


def escaped(text):
    """Comment text as Doxygen should show it, not as its commands."""
    return re.sub(r"([\\@<>&])", r"\\\1", text)


def filter_header(path):
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    classes = {m.group(1) for m in map(CLASS.match, lines) if m}
    out = []
    opening = True  # before the header's first declaration
    i = 0
    while i < len(lines):
        match = COMMENT.match(lines[i])
        if not match:
            line = lines[i]
            if opening and line.strip() and not line.startswith("#"):
                opening = False
            trailing = TRAILING.match(line)
            if trailing and '"' not in trailing.group(1):
                line = f"{trailing.group(1)} ///< {escaped(trailing.group(2))}"
            out.append(line)
            i += 1
            continue
        run = []
        while i < len(lines) and COMMENT.match(lines[i]):
            run.append(COMMENT.match(lines[i]))
            i += 1
        indent = run[0].group(1)
        texts = [escaped(m.group(2)) for m in run]
        follows = lines[i] if i < len(lines) else ""
        if opening:
            named = NAMED.match(run[0].group(2))
            subject = (f"\\class {named.group(1)}" if named and named.group(1) in classes
                       else "\\file")
            out.append(f"/** {subject}")
            out.extend(f" * {text}" if text else " *" for text in texts)
            out.append(" */")
            opening = False
        elif follows.strip() and not follows.lstrip().startswith("#"):
            out.extend(f"{indent}/// {text}" for text in texts)
        else:
            out.extend(f"{indent}// {m.group(2)}" for m in run)
    sys.stdout.write("\n".join(out) + "\n")


def section(readme, title):
    text = pathlib.Path(readme).read_text(encoding="utf-8")
    start = text.index(f"\n## {title}\n") + len(title) + 5
    end = text.find("\n## ", start)
    return text[start:end if end >= 0 else len(text)].strip("\n")


def write_pages(readme, headers, output):
    output = pathlib.Path(output)
    output.mkdir(parents=True, exist_ok=True)
    offers = section(readme, "What the kit offers")
    (output / "mainpage.md").write_text(
        "# The kit {#mainpage}\n\n" + offers + "\n", encoding="utf-8")

    declared = set()
    for header in pathlib.Path(headers).glob("*.h"):
        for line in header.read_text(encoding="utf-8").splitlines():
            match = CLASS.match(line)
            if match:
                declared.add(match.group(1))
    differences = {}
    for line in offers.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or cells[0] in ("Header", "---"):
            continue
        _, offered, differs = cells
        if differs.lower().rstrip(".") == "none known":
            continue
        for name in dict.fromkeys(re.findall(r"`(B[A-Za-z]+)\b", offered)):
            if name in declared:
                differences.setdefault(name, []).append(differs)
    blocks = []
    for name in sorted(differences):
        blocks.append(f"/** \\class {name}\n")
        for differs in differences[name]:
            blocks.append(f" * \\par Differs from the platform's documentation\n * {differs}\n")
        blocks.append(" */\n")
    (output / "differences.dox").write_text("".join(blocks), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "filter":
        filter_header(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "pages":
        write_pages(*sys.argv[2:])
    else:
        sys.exit(__doc__)
