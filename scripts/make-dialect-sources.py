#!/usr/bin/env python3
"""One-off maker of the dialect definition sources from the dialect fact tables.

Reads the tables (eduke32-commands.tsv, eduke32-members.tsv, redneck-commands.tsv,
lameduke-commands.tsv) and writes:
  - the role, operands, alias_of and closed_by of every word of data/duke3d.toml (in place),
  - data/dialects/{duke3d,eduke32,redneck,lameduke}.toml.
Descriptions and categories of new words come from a "word|category|description" file, or,
when the word is already in a dialect source, from there: running it again keeps them.

usage: make-dialect-sources.py TABLES_FOLDER DATA_FOLDER [DESCRIPTIONS [BUILT_IN_NAMES]]
The built-in names (gamevars, constants, events arrays) are kept from data/dialects/eduke32.toml
when it exists.
"""
import csv
import os
import re
import sys

VANILLA_VERSIONS = ("1.3D", "1.5")


def read_table(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def toml_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def closing_word(row):
    match = re.search(r"closed by (\w+)", row["note"])
    if match:
        return match.group(1)
    return "ends" if row["word"] == "state" else ""


def alias_target(row):
    match = re.match(r"alias of ([^;\s]+)", row["note"])
    return match.group(1) if row["role"] == "alias" and match else ""


# Where the optional values of a word begin (the tables' notes say which may be left out).
# Older EDuke32 read addlog with no operand.
OPTIONAL_FROM = {"actor": 1, "useractor": 2, "ai": 1, "cansee": 9, "definesound": 7,
                 "gamevar": 1, "definelevelname": 4, "addlog": 0}


def operands_of(row):
    params = row["params"].strip()
    if params == "?":
        return ""
    name = row["word"] if row["word"] in OPTIONAL_FROM else alias_target(row) or row["word"]
    if name not in OPTIONAL_FROM:
        return params
    kinds = params.split()
    for i in range(OPTIONAL_FROM[name], len(kinds)):
        if kinds[i] not in ("varargs", "block", "||"):
            kinds[i] += "?"
    return " ".join(kinds)


def eduke_version(since):
    if re.fullmatch(r"\d{8}", since):
        return "EDuke32, %s-%s" % (since[:4], since[4:6])
    return {"1.3d": "1.3D", "1.5": "1.5"}.get(since, "EDuke32")


def vanilla_operands(operands):
    """The 1996 games read every value as a number or a name: no variables."""
    return " ".join(re.sub(r"^w?var(\?)?$", r"num\1", k) for k in operands.split())


def syntax_lines(role, operands, alias, closed):
    lines = ["role = " + toml_text(role)]
    if operands:
        lines.append("operands = " + toml_text(operands))
    if alias:
        lines.append("alias_of = " + toml_text(alias))
    if closed:
        lines.append("closed_by = " + toml_text(closed))
    return lines


def patch_shipped(path, eduke):
    """Adds the syntax of every word to the shipped definition, after its stand_alone line."""
    text = open(path).read()
    blocks = text.split("\n[[primitive]]\n")
    out = [blocks[0]]
    for block in blocks[1:]:
        name = re.search(r'^name = "(.*)"$', block, re.M).group(1)
        version = re.search(r'^version = "(.*)"$', block, re.M).group(1)
        block = re.sub(r"^(role|operands|alias_of|closed_by) = .*\n", "", block, flags=re.M)
        row = eduke.get(name)
        if row:
            operands = operands_of(row)
            if version in VANILLA_VERSIONS:
                operands = vanilla_operands(operands)
            lines = syntax_lines(row["role"], operands, alias_target(row), closing_word(row))
            block = re.sub(r"^(stand_alone = .*)$", lambda m: m.group(1) + "\n" + "\n".join(lines),
                           block, count=1, flags=re.M)
        out.append(block)
    open(path, "w").write("\n[[primitive]]\n".join(out))


# Members of the multiplayer branch of EDuke32 (EDuke32-OldMP) that mods for it use.
# Words of older EDuke32 builds that the tables (taken from a later one) lack, and that mods of
# that time still use.
OLDER_EDUKE_WORDS = [
    {"word": "distvar", "role": "command", "params": "var var var var var var wvar",
     "since": "eduke32", "note": ""},
    {"word": "interpolate", "role": "command", "params": "var var wvar", "since": "eduke32",
     "note": ""},
    {"word": "ldistvar", "role": "command", "params": "var var var var wvar", "since": "eduke32",
     "note": ""},
]
OLDER_EDUKE_TEXTS = {
    "distvar": ("EDuke32 maths and geometry",
                "Older EDuke32: stores the distance between two points given by their x, y and z."),
    "interpolate": ("EDuke32 maths and geometry",
                    "Older EDuke32: works out a value between the first two and stores it in the "
                    "third gamevar."),
    "ldistvar": ("EDuke32 maths and geometry",
                 "Older EDuke32: stores the flat distance between two points given by their x "
                 "and y."),
}

OLDMP_MEMBERS = [{"struct": s, "member": m, "indexed": "", "readonly": ""}
                 for s, m in (("player", "lowsprite"), ("player", "highsprite"),
                              ("userdef", "monsters_killed"), ("userdef", "limit_hit"))]


def known_descriptions(folder):
    known = {}
    for name in os.listdir(folder):
        if not name.endswith(".toml"):
            continue
        for block in open(os.path.join(folder, name)).read().split("[[primitive]]")[1:]:
            block = block.split("[[")[0]
            fields = dict(re.findall(r'^(name|category|description) = "(.*)"$', block, re.M))
            if "name" in fields and "description" in fields:
                known[fields["name"]] = (fields.get("category", ""), fields["description"])
    return known


PARAMETER_TEXT = {
    "num": ("value", "number", "A number or a defined name"),
    "var": ("var", "text", "A gamevar, a number or a defined name, read"),
    "wvar": ("wvar", "text", "The gamevar that receives the result"),
    "label": ("label", "text", "The name of a state, action, move, ai or event"),
    "newlabel": ("name", "text", "The name being defined"),
    "string": ("text", "text", "A file name or a text"),
    "arr": ("array", "text", "A gamearray name, with [index] where one is read"),
    "struct": ("member", "text", "[index].member of the structure"),
    "varargs": ("values", "text", "More values, up to the next command"),
}


def parameters(operands):
    kinds = operands.split("||")[0].split()
    lines = []
    for written in kinds:
        kind = written.rstrip("?")
        if kind == "block":
            continue
        optional = written.endswith("?") or kind == "varargs"
        name, kind_type, description = PARAMETER_TEXT[kind]
        lines += ["", "[[primitive.parameter]]", "name = " + toml_text(name),
                  "description = " + toml_text(description), "type = " + toml_text(kind_type),
                  "optional = " + ("true" if optional else "false"),
                  'data = ""',
                  "has_spaces = false"]
    return lines


def primitive(name, category, description, version, role, operands, alias, closed):
    lines = ["", "[[primitive]]", "name = " + toml_text(name),
             "category = " + toml_text(category), "description = " + toml_text(description),
             "version = " + toml_text(version), "help_id = 0", "stand_alone = true"]
    lines += syntax_lines(role, operands, alias, closed)
    return lines + parameters(operands)


def describe(name, alias, rows, texts):
    if name in texts:
        return texts[name]
    if alias:
        category, description = describe(alias, alias_target(rows[alias]) if alias in rows else "",
                                         rows, texts)
        return category, "Short form of %s. %s" % (alias, description)
    raise SystemExit("no description for " + name)


def syntax_override(name, role, operands, alias, closed):
    return ["", "[[syntax]]", "name = " + toml_text(name)] + syntax_lines(role, operands, alias,
                                                                          closed)


def built_in_names(source, seed):
    """The gamevars, constants and events arrays of the EDuke32 source, or of a seed file."""
    path = source if os.path.exists(source) else seed
    if not path:
        raise SystemExit("no built-in names: give a seed file")
    found = re.findall(r"^(?:gamevars|constants|events) = \[.*?\n\]\n", open(path).read(),
                       re.M | re.S)
    return "".join(found)


def write(path, header, lines):
    open(path, "w").write(header + "\n".join(lines) + "\n")


def names_block(key, names):
    lines = [key + " = ["]
    row = " "
    for name in names:
        item = toml_text(name) + ","
        if len(row) + len(item) > 95:
            lines.append(row.rstrip())
            row = " "
        row += " " + item
    lines.append(row.rstrip(","))
    return "\n".join(lines) + "\n]\n"


def main():
    tables, data = sys.argv[1], sys.argv[2]
    seed = {}
    if len(sys.argv) > 3:
        for line in open(sys.argv[3]):
            word, category, description = line.rstrip("\n").split("|")
            seed[word] = (category, description)
    dialects = os.path.join(data, "dialects")
    texts = {**OLDER_EDUKE_TEXTS, **seed, **known_descriptions(dialects)}

    eduke_rows = sorted(read_table(os.path.join(tables, "eduke32-commands.tsv")) +
                        OLDER_EDUKE_WORDS, key=lambda row: row["word"])
    eduke = {row["word"]: row for row in eduke_rows}
    shipped = os.path.join(data, "duke3d.toml")
    patch_shipped(shipped, eduke)
    shipped_text = open(shipped).read()
    in_shipped = dict(re.findall(r'\[\[primitive\]\]\nname = "(.*)"\ncategory = ".*"\n'
                                 r'description = ".*"\nversion = "(.*)"', shipped_text))
    for name, version in in_shipped.items():
        if name in eduke:
            texts.setdefault(name, ("", ""))

    # EDuke32: the shipped words, EDuke32's reading of the 1996 words, every other word.
    lines = []
    for row in eduke_rows:
        name = row["word"]
        operands, alias, closed = operands_of(row), alias_target(row), closing_word(row)
        if name in ("{", "}"):
            continue
        if name in in_shipped:
            if in_shipped[name] in VANILLA_VERSIONS and vanilla_operands(operands) != operands:
                lines += syntax_override(name, row["role"], operands, alias, closed)
            continue
        category, description = describe(name, alias, eduke, texts)
        lines += primitive(name, category, description, eduke_version(row["since"]), row["role"],
                           operands, alias, closed)
    members = read_table(os.path.join(tables, "eduke32-members.tsv")) + OLDMP_MEMBERS
    by_structure = {}
    for m in members:
        by_structure.setdefault(m["struct"], []).append(m)
    for structure, rows in by_structure.items():
        lines += ["", "[[member]]", "structure = " + toml_text(structure)]
        for key, chosen in (("names", rows), ("indexed", [r for r in rows if r["indexed"]]),
                            ("read_only", [r for r in rows if r["readonly"]])):
            if chosen:
                lines.append(names_block(key, [r["member"] for r in chosen]).rstrip("\n"))
    builtins = built_in_names(os.path.join(dialects, "eduke32.toml"),
                              sys.argv[4] if len(sys.argv) > 4 else None)
    write(os.path.join(dialects, "eduke32.toml"),
          "# EDuke32: the shipped definition with every word of EDuke32, its structure members\n"
          "# and the names the game defines itself. Made by scripts/make-dialect-sources.py.\n"
          'base = "../duke3d.toml"\nauthor = "Quillmark"\ncomments = "The EDuke32 CON language."\n'
          'dialect = "EDuke32"\n' + builtins, lines)

    # Redneck Rampage and Rides Again: the 1996 words and theirs.
    lines = []
    for row in read_table(os.path.join(tables, "redneck-commands.tsv")):
        name = row["word"]
        if name in in_shipped:
            continue
        operands, alias = operands_of(row), alias_target(row)
        if row["role"] == "alias" and not alias:
            alias = "mail" if "mail" in row["note"] else ""
        version = "Rides Again" if row["since"] == "rra" else "Redneck Rampage"
        category, description = describe(name, "", {}, texts)
        lines += primitive(name, category, description, version,
                           "command" if row["role"] == "alias" else row["role"], operands, "", "")
    write(os.path.join(dialects, "redneck.toml"),
          "# Redneck Rampage and Rides Again: the words of Duke Nukem 3D 1.5 and their own.\n"
          "# Made by scripts/make-dialect-sources.py.\n"
          'base = "../duke3d.toml"\nbase_versions = ["1.3D", "1.5"]\nauthor = "Quillmark"\n'
          'comments = "The Redneck Rampage CON language, with Rides Again."\n'
          'dialect = "Redneck Rampage"\n', lines)

    # LameDuke: the 1996 words without those it lacks, some read otherwise, and its own.
    lines, absent = [], []
    for row in read_table(os.path.join(tables, "lameduke-commands.tsv")):
        name, operands = row["word"], operands_of(row)
        if row["role"] == "absent":
            absent.append(name)
        elif name in in_shipped:
            lines += syntax_override(name, row["role"], operands, "", "")
        else:
            category, description = describe(name, "", {}, texts)
            lines += primitive(name, category, description, "LameDuke", row["role"], operands,
                               "", "")
    write(os.path.join(dialects, "lameduke.toml"),
          "# LameDuke (the December 1994 beta): the words of Duke Nukem 3D it kept, read as it\n"
          "# reads them, and its own. Made by scripts/make-dialect-sources.py.\n"
          'base = "../duke3d.toml"\nbase_versions = ["1.3D", "1.5"]\n' +
          names_block("absent", absent) + 'author = "Quillmark"\n'
          'comments = "The LameDuke CON language."\ndialect = "LameDuke"\n', lines)

    write(os.path.join(dialects, "duke3d.toml"),
          "# Duke Nukem 3D 1.3D and 1.5: the shipped definition without the EDuke32 words.\n"
          'base = "../duke3d.toml"\nbase_versions = ["1.3D", "1.5"]\nauthor = "Quillmark"\n'
          'comments = "The Duke Nukem 3D CON language of versions 1.3D and 1.5."\n'
          'dialect = "Duke Nukem 3D"\n', [])


if __name__ == "__main__":
    main()
