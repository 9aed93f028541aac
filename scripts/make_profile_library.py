#!/usr/bin/env python3
# Makes the default profile library (XML data packet) from the table of standard sections:
#   python3 scripts/make_profile_library.py profiles-eu.csv resources/library/OswPrNL.xml
import csv
import sys
from xml.sax.saxutils import quoteattr


def encode(name):
    """12-character profile key: letters (6), number (4, right-aligned), tail (2)."""
    letters, digits, tail, stage = "", "", "", 1
    for c in name:
        if c == " ":
            continue
        if "a" <= c <= "z":
            c = c.upper()
        digit = "0" <= c <= "9"
        if stage == 1 and digit:
            stage = 2
        if stage == 2 and not digit:
            stage = 3
        if stage == 1 and len(letters) < 6:
            letters += c
        elif stage == 2 and len(digits) < 4:
            digits += c
        elif stage == 3 and len(tail) < 2:
            tail += c
    return (letters.ljust(6) + digits.rjust(4) + tail).ljust(12)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_profile_library.py <profiles.csv> <OswPrNL.xml>")
    src, dst = sys.argv[1], sys.argv[2]
    rows, seen, skipped = [], {}, []
    with open(src, encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for rec in csv.DictReader(lines, delimiter=";"):
        name = rec["name"].strip()
        key = encode(name).rstrip(" ")
        if key in seen:
            skipped.append(f"{name} (key of {seen[key]})")
            continue
        seen[key] = name
        rows.append((key, name[:30], float(rec["A"]), float(rec["Iy"]), float(rec["Wy"])))

    out = ['<?xml version="1.0" encoding="windows-1252" standalone="yes"?>',
           '<DATAPACKET Version="2.0"><METADATA><FIELDS>'
           '<FIELD attrname="Name" fieldtype="string" WIDTH="12"/>'
           '<FIELD attrname="Description" fieldtype="string" WIDTH="30"/>'
           '<FIELD attrname="IDMaterial" fieldtype="i4"/>'
           '<FIELD attrname="A" fieldtype="r8"/>'
           '<FIELD attrname="Ixx" fieldtype="r8"/>'
           '<FIELD attrname="Wxx" fieldtype="r8"/>'
           '</FIELDS><PARAMS AUTOINCVALUE="1"/></METADATA>',
           "<ROWDATA>"]
    for key, desc, a, i, w in rows:
        out.append(f"<ROW Name={quoteattr(key)} Description={quoteattr(desc)} "
                   f'A="{a!r}" Ixx="{i!r}" Wxx="{w!r}"/>')
    out.append("</ROWDATA></DATAPACKET>")
    with open(dst, "w", encoding="cp1252", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    print(f"{dst}: {len(rows)} profiles")
    for s in skipped:
        print(f"  left out, same key as an earlier profile: {s}", file=sys.stderr)


if __name__ == "__main__":
    main()
