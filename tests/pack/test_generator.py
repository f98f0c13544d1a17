"""The pack generator: its table syntax, and keeping a pack folder up to date."""
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from packgen import tables
from packgen.kinds import load
from packgen.paths import SOURCES


class Tables(unittest.TestCase):
    def test_groups_multiply_and_columns_follow_them(self):
        rows = tables.parse_pictures("# note\n\nb{08..10}_{n,s}.png | 9x4 | button round | {red,green,blue} | No. $1", "t")
        self.assertEqual([(row.path, row.colour, row.caption) for row in rows[1::2]],
                         [("b08_s.png", "red", "No. 08"), ("b09_s.png", "green", "No. 09"), ("b10_s.png", "blue", "No. 10")])
        self.assertEqual((len(rows), rows[0].size, rows[0].option("round", False), rows[0].place), (6, (9, 4), True, "t:3"))

    def test_string_tables_fill_gaps_and_keep_mark_up(self):
        texts = tables.parse_texts("game_str | 3 | {c #00ff00}a|b{/c}\\n{1,2}\\s\n1 | 1 | First", "t")
        self.assertEqual(tables.string_tables(texts)["str/game_str.txt"], "1:First;\n2:#2;\n3:{c #00ff00}a|b{/c}\n{1,2} ;\n")

    def test_only_differing_repetitions_clash(self):
        first = tables.parse_texts("0 | 5 | Yes", "a")
        self.assertEqual(len(tables.unique(first + tables.parse_texts("comm_str|5|Yes", "b"))), 1)
        with self.assertRaisesRegex(tables.TableError, "b:1: .* a:1"):
            tables.unique(first + tables.parse_texts("0 | 5 | No", "b"))

    def test_faulty_rows_name_their_place(self):
        for parse, line in [(tables.parse_texts, "0 | 1 | a; b"), (tables.parse_texts, "12 | 1 | a"),
                            (tables.parse_texts, "0 | 0 | a"), (tables.parse_pictures, "../a.png | 4 | frame"),
                            (tables.parse_pictures, "a.png | wide | frame"), (tables.parse_pictures, "a.png | 4"),
                            (tables.parse_pictures, "a{1..3}.png | 4 | frame | {red,blue}")]:
            with self.subTest(line), self.assertRaisesRegex(tables.TableError, "^t:1: "):
                parse(line, "t")


class Pictures(unittest.TestCase):
    def test_the_digits_of_every_character_map_close_up_in_their_cells(self):
        # A screen lays a map's cells edge to edge: a number of wide digits reads as one only when the ink of each
        # digit reaches to within a few points of the next one's.
        make = load()["digits"].make
        rows = [row for table in sorted((SOURCES / "pictures").glob("*.txt"))
                for row in tables.parse_pictures(table.read_text(), table.name) if row.kind == "digits"]
        self.assertGreater(len(rows), 10)
        for row in rows:
            image, characters, width = make(row).image(), row.caption or "0123456789", row.size[0]
            alpha = image.getchannel("A")
            ink = [alpha.crop((index * width, 0, (index + 1) * width, image.height)).getbbox() for index in
                   range(len(characters))]
            for index, pair in enumerate(zip(characters, characters[1:])):
                if "1" in pair or "/" in pair:
                    continue
                with self.subTest(row.path, pair=pair):
                    gap = width - ink[index][2] + ink[index + 1][0]
                    self.assertLessEqual(gap, 4)


class Building(unittest.TestCase):
    def test_the_folder_follows_the_tables(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copytree(SOURCES / "packgen", root / "source/packgen")
        shutil.copy(SOURCES / "generate", root / "source")
        (root / "source/pictures").mkdir()

        def build(table):
            (root / "source/pictures/t.txt").write_text(table)
            subprocess.run([sys.executable, root / "source/generate", "--out", root / "pack"], check=True,
                           env=os.environ | {"XDG_CACHE_HOME": str(root / "cache")})

        build("a.png | 8 | frame | red\nold.png | 8 | frame")
        red = (root / "pack/a.png").read_bytes()
        build("a.png | 8 | frame | green\ns.plist:f{1,2}.png | 10x6 | bar")
        self.assertNotEqual((root / "pack/a.png").read_bytes(), red)
        self.assertFalse((root / "pack/old.png").exists())
        sheet = plistlib.loads((root / "pack/s.plist").read_bytes())
        self.assertEqual((sheet["frames"]["f2.png"]["sourceSize"], sheet["metadata"]["textureFileName"]), ("{10,6}", "s.png"))
