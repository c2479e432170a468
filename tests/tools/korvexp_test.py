#!/usr/bin/env python3
"""KORVEXP read back: a catalogue written here byte by byte from the index
file layout, exported to CSV and HTML, both outputs parsed with the standard
csv and html.parser modules and compared field by field with what was
written. Usage: korvexp_test.py KORVEXP.EXE"""
import csv
import html.parser
import io
import os
import stat
import struct
import subprocess
import sys
import tempfile
import unittest

KORVEXP = None


def counted(text, capacity):
    data = text.encode("cp437")
    assert len(data) <= capacity
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def header(count):
    return bytes([10]) + b"KORVANE02\x1a" + struct.pack("<HHB", count, 1, 1)


def shifted(data, shift):
    return bytes((b + shift - j) % 256 for j, b in enumerate(data, 1))


def dos_datetime(y, mo, d, h, mi, s):
    return ((y - 1980) << 9 | mo << 5 | d) << 16 | (h << 11 | mi << 5 | s // 2)


def dir_index(files):
    out = bytearray(header(len(files)))
    area_start = 16 + 30 * len(files)
    area = bytearray()
    for r, f in enumerate(files):
        name = f["name"].encode("cp437")
        offset = area_start + len(area)
        out += bytes([f["op"], f["mark"], len(name)]) + shifted(name, 30 * r) + b"\0" * (12 - len(name))
        out += struct.pack("<iIHiB", f["size"], dos_datetime(*f["when"]), f["attr"], offset, len(f["lines"]))
        for line in f["lines"]:
            data = line.encode("cp437")
            p = area_start + len(area)
            area += bytes([len(data)]) + shifted(data, p % 256)
    return bytes(out + area)


def write_catalogue(root, disks):
    idx = bytearray(header(len(disks)))
    for disk in disks:
        total = sum(len(d["files"]) for d in disk["dirs"])
        idx += counted(disk["title"], 30) + counted(disk["label"], 11) + counted(disk["folder"], 8)
        idx += counted(disk["date"], 8) + struct.pack("<ihHB", total, len(disk["dirs"]), 1, 1)
        os.makedirs(os.path.join(root, disk["folder"]), exist_ok=True)
        for d in disk["dirs"]:
            idx += counted(d["name"], 8) + counted(d["comment"], 25) + counted(d["index"], 8)
            idx += struct.pack("<h", len(d["files"])) + counted(d["path"], 79)
            with open(os.path.join(root, disk["folder"], d["index"] + ".IDX"), "wb") as out:
                out.write(dir_index(d["files"]))
    with open(os.path.join(root, "KORVANE.IDX"), "wb") as out:
        out.write(idx)


BOX = ["╔══════════════════╗", "║ Jeu d'échecs 3D  ║", "╚══════════════════╝"]
LONG = "".join("àé─│<&\"',x"[(i * 7) % 10] for i in range(255))


def f(name, size, when, lines, attr=0x20, op=0, mark=0):
    return {"name": name, "size": size, "when": when, "attr": attr, "op": op, "mark": mark, "lines": lines}


DISKS = [
    {"title": "SHAREWARE \"CLUB\", VOL. 1", "label": "CLUB_01", "folder": "ID_1", "date": "14/03/96",
     "dirs": [
         {"name": "JEUX", "comment": "Échecs, dames & <autres>", "index": "ID_1", "path": "D:\\JEUX",
          "files": [f("CHESS3D.ZIP", 123456, (1996, 3, 14, 10, 22, 8), BOX + ["", "Version 2.1, « française »"],
                      op=1, mark=1),
                    f("EMPTY.ZIP", 0, (1980, 1, 1, 0, 0, 0), []),
                    f("LONG.ARJ", 2147483647, (2107, 12, 31, 23, 59, 58), [LONG, LONG], attr=0x21, op=2),
                    f("QUOTE.LZH", 42, (1999, 12, 31, 23, 59, 58), ['"Dit-il", puis <b>&amp;</b>'],
                      attr=0x27)]},
         {"name": "", "comment": "", "index": "ID_2", "path": "D:",
          "files": [f("README.ZIP", 7, (2001, 9, 9, 1, 46, 40), ["Lisez-moi ; ça marche"])]},
     ]},
    {"title": "DISQUE VIDE", "label": "", "folder": "ID_2", "date": "01/01/00", "dirs": []},
    {"title": "UTILITAIRES <&>", "label": "UTIL", "folder": "ID_3", "date": "31/12/99",
     "dirs": [
         {"name": "DOS", "comment": "Outils ‹DOS›".replace("‹", "<").replace("›", ">"), "index": "ID_1",
          "path": "D:\\UTIL\\DOS",
          "files": [f("PKZ204G.EXE", 202574, (1993, 2, 1, 2, 4, 0), ["PKZIP 2.04g ─ compresseur", "░▒▓█"])]},
         {"name": "WIN", "comment": "Windows", "index": "ID_2", "path": "D:\\UTIL\\WIN",
          "files": [f("WINZIP.ZIP", 9, (1995, 5, 5, 5, 5, 4), ["Pour Windows"])]},
     ]},
]

ATTRS = {0x20: "A...", 0x21: "AR..", 0x27: "ARHS"}
OPS = {0: "", 1: "décompacté", 2: "copié"}


def iso(when):
    return "%04d-%02d-%02dT%02d:%02d:%02d" % when


def disk_date(ddmmyy):
    dd, mm, yy = ddmmyy.split("/")
    return "%d-%s-%s" % ((1900 if int(yy) >= 80 else 2000) + int(yy), mm, dd)


def expected_rows(disks, numbers=None, skip=()):
    rows = []
    for n, disk in enumerate(disks, 1):
        if numbers and n not in numbers:
            continue
        for d in disk["dirs"]:
            if (disk["folder"], d["index"]) in skip:
                continue
            for fl in d["files"]:
                rows.append([str(n), disk["title"], disk["label"], disk_date(disk["date"]), d["path"], d["comment"],
                             fl["name"], str(fl["size"]), iso(fl["when"]), ATTRS[fl["attr"]], OPS[fl["op"]],
                             "oui" if fl["mark"] else "", "\n".join(fl["lines"])])
    return rows


class PageReader(html.parser.HTMLParser):
    """Collects the disks, directories and file rows of the page by their classes."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.disks, self.rows, self.tags, self.field, self.links, self.ids = [], [], [], None, [], set()
        self.disk = self.dir = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.tags.append(tag)
        cls = a.get("class")
        if tag in ("script", "img", "link", "iframe", "object"):
            raise AssertionError("not self-contained: <%s>" % tag)
        for key in ("src", "href"):
            if key in a and not a[key].startswith("#"):
                raise AssertionError("outside reference %s=%s" % (key, a[key]))
        if "href" in a:
            self.links.append(a["href"][1:])
        if tag == "section" and cls == "disque":
            self.disk = {"id": a["id"], "title": "", "label": "", "date": ""}
            self.disks.append(self.disk)
        elif tag == "h3" and cls == "repertoire":
            self.dir = {"id": a["id"], "path": "", "comment": ""}
        elif tag == "tr" and "tbody" in self.tags:
            self.rows.append({"disk": self.disk, "dir": self.dir, "cells": []})
        names = {"titre": (self.disk, "title"), "label": (self.disk, "label"), "date": (self.disk, "date"),
                 "chemin": (self.dir, "path"), "commentaire": (self.dir, "comment")}
        if tag == "td":
            cells = self.rows[-1]["cells"]
            cells.append("")
            self.field = (cells, len(cells) - 1)
        elif cls in names:
            self.field = names[cls]
        if "id" in a:
            self.ids.add(a["id"])

    def handle_endtag(self, tag):
        self.tags.pop()
        if tag in ("td", "b", "i", "span", "h2"):
            self.field = None

    def handle_data(self, data):
        if self.field:
            record, key = self.field
            record[key] += data


def page_rows(text):
    reader = PageReader()
    reader.feed(text)
    reader.close()
    assert set(reader.links) <= reader.ids, "table of contents points nowhere"
    rows = []
    for r in reader.rows:
        disk, d = r["disk"], r["dir"]
        cells = r["cells"]
        assert len(cells) == 7 and cells[6].startswith("\n")   # a line end after <pre>, dropped by HTML readers
        rows.append([disk["id"][1:], disk["title"], disk["label"], disk["date"], d["path"], d["comment"], *cells[:6],
                     cells[6][1:]])
    return rows


def run(*args, cwd=None):
    return subprocess.run([KORVEXP, *args], capture_output=True, cwd=cwd)


class Export(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.dir = self.temp.name
        write_catalogue(self.dir, DISKS)

    def tearDown(self):
        for root, dirs, files in os.walk(self.dir):
            for name in dirs + files:
                os.chmod(os.path.join(root, name), 0o755)
        self.temp.cleanup()

    def csv_rows(self, data):
        self.assertTrue(data.endswith(b"\r\n"))
        rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], ["Disque", "Titre", "Label", "Date du disque", "Répertoire", "Commentaire",
                                   "Fichier", "Taille", "Date", "Attributs", "Opération", "Marque", "Description"])
        return rows[1:]

    def test_csv_holds_every_field(self):
        done = run(self.dir)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")
        # Every record ends with CRLF; the only bare LFs join description lines.
        text = done.stdout.decode("utf-8")
        self.assertEqual(text.count("\r\n"), 1 + len(expected_rows(DISKS)))
        self.assertEqual(self.csv_rows(done.stdout), expected_rows(DISKS))

    def test_html_holds_every_field(self):
        out = os.path.join(self.dir, "catalogue.html")
        done = run("--html", "--out", out, self.dir)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, b"")
        with open(out, encoding="utf-8") as page:
            text = page.read()
        self.assertTrue(text.startswith("<!DOCTYPE html>"))
        self.assertEqual(page_rows(text), expected_rows(DISKS))
        for disk in DISKS:   # the table of contents names every disk, empty ones too
            self.assertIn(disk["title"].replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
                          .replace('"', "&quot;"), text)

    def test_one_disk_from_the_current_directory(self):
        for args, rows in ((["--disk", "3"], expected_rows(DISKS, {3})), (["--disk", "2"], [])):
            done = run(*args, cwd=self.dir)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(self.csv_rows(done.stdout), rows)
            done = run("--html", *args, cwd=self.dir)
            self.assertEqual(page_rows(done.stdout.decode("utf-8")), rows)

    def test_read_only_catalogue(self):
        before = {}
        for root, dirs, files in os.walk(self.dir, topdown=False):
            for name in files:
                path = os.path.join(root, name)
                with open(path, "rb") as data:
                    before[path] = data.read()
                os.chmod(path, 0o444)
            os.chmod(root, 0o555)
        out = tempfile.NamedTemporaryFile(suffix=".csv", delete=False)
        out.close()
        try:
            done = run("--out", out.name, self.dir)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(out.name, "rb") as data:
                self.assertEqual(self.csv_rows(data.read()), expected_rows(DISKS))
        finally:
            os.unlink(out.name)
        for path, data in before.items():
            with open(path, "rb") as now:
                self.assertEqual(now.read(), data)

    def test_damaged_index_files_are_named_and_skipped(self):
        bad_signature = os.path.join(self.dir, "ID_1", "ID_1.IDX")
        with open(bad_signature, "r+b") as data:
            data.write(b"\x0aKORVANE01")
        cut = os.path.join(self.dir, "ID_3", "ID_2.IDX")
        os.truncate(cut, os.path.getsize(cut) - 3)   # its last description line cut short
        skip = {("ID_1", "ID_1"), ("ID_3", "ID_2")}
        out = os.path.join(self.dir, "page.html")
        for args in ([], ["--html", "--out", out]):
            done = run(*args, self.dir)
            self.assertEqual(done.returncode, 1)
            errors = done.stderr.decode("utf-8")
            self.assertIn(bad_signature, errors)
            self.assertIn(cut, errors)
            self.assertEqual(errors.count("\n"), 2, errors)
        self.assertEqual(self.csv_rows(run(self.dir).stdout), expected_rows(DISKS, skip=skip))
        with open(out, encoding="utf-8") as page:
            self.assertEqual(page_rows(page.read()), expected_rows(DISKS, skip=skip))

    def test_command_line_and_failures(self):
        help_text = run("--help")
        self.assertEqual(help_text.returncode, 0)
        self.assertIn("Usage : KORVEXP.EXE [--csv|--html] [--disk N] [--out FICHIER] [REPERTOIRE]",
                      help_text.stdout.decode("utf-8"))
        self.assertIn("répertoire", help_text.stdout.decode("utf-8"))
        for args, code in ((["--xml"], 2), (["--disk"], 2), (["--disk", "0"], 2), (["--csv", "--html"], 2),
                           ([self.dir, self.dir], 2), (["--disk", "4", self.dir], 3),
                           ([os.path.join(self.dir, "ID_1")], 3), ([os.path.join(self.dir, "none")], 3),
                           (["--out", os.path.join(self.dir, "none", "x.csv"), self.dir], 3),
                           (["--out", os.path.join(self.dir, "korvane.idx"), self.dir], 2),
                           (["--out", os.path.join(self.dir, "ID_1", "ID_9.IDX"), self.dir], 2)):
            done = run(*args)
            self.assertEqual(done.returncode, code, args)
            self.assertEqual(done.stdout, b"", args)
            self.assertTrue(done.stderr.startswith(b"KORVEXP : "), args)
        # A failed run leaves the file it would have replaced.
        old = os.path.join(self.dir, "old.csv")
        with open(old, "w") as data:
            data.write("ancien")
        self.assertEqual(run("--disk", "9", "--out", old, self.dir).returncode, 3)
        with open(old) as data:
            self.assertEqual(data.read(), "ancien")
        self.assertEqual([n for n in os.listdir(self.dir) if "korvexp" in n], [])
        with open(os.path.join(self.dir, "KORVANE.IDX"), "rb") as data:   # the catalogue as written
            self.assertEqual(data.read()[:11], b"\x0aKORVANE02\x1a")


if __name__ == "__main__":
    KORVEXP = os.path.abspath(sys.argv.pop(1))
    unittest.main()
