#!/usr/bin/env python3
"""End-to-end checks of syllogrid-handout: its PDFs read back with poppler's tools and compared
with what syllogrid-snap shows for the same keys.

- pdfinfo: the page count and the paper size;
- pdftotext -raw: under every picture its diagram's words, as syllogrid-snap --describe
  gives them for the same keys; the review's 64 premise pairs in its order, and the worksheet's forms,
  statements, verdicts and fallacies, each as test mode shows it for the same seed, with the
  classical name or the rules broken and a counterexample in the answer key; the worksheet
  with --hide-forms naming no form before its key; the booklet's 256 forms in order; under
  --reading boolean the worksheet's key and pictures and the review's pictures of that
  reading, and a footer naming it;
- pdfimages -png: every embedded picture is the snapshot's pixels for the same keys, cropped
  to the diagram, exactly (with --ink: colour 1 black, the background white);
- pdftoppm: nothing is drawn in the page's margins;
- the font: without DejaVu Sans, one line and no PDF rather than a PDF in another font;
- the command line: bad usage and a file that cannot be written, as a table.

usage: handout_checks.py CHECK HANDOUT SNAP POPPLER_BIN_DIR
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from check_failure import Failure, expect  # noqa: E402
from classical_forms import CLASSICAL_NAMES, RULE_WORDS  # noqa: E402
import own_devices  # noqa: E402

# The diagram's part of the screen: x, y, width, height.
DIAGRAM = (128, 4, 200, 86)
PALETTE = [(170, 170, 170), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0),
           (170, 0, 170), (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255),
           (85, 255, 85), (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85),
           (255, 255, 255)]
A4 = (595.276, 841.89)
LETTER = (612.0, 792.0)
REVIEW_PAGES = 11  # 64 diagrams, 6 to a page
FORMS_PAGES = 64  # 256 forms, 4 to a page
FORM_NAME = re.compile(r"[AEIO]{3}-[1-4]")


class Tools:
    def __init__(self, handout, snap, poppler, folder):
        self.handout = handout
        self.snap = snap
        self.poppler = poppler
        self.folder = folder

    def run(self, command, **options):
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=120, **options)

    def poppler_tool(self, name, *arguments):
        result = self.run([os.path.join(self.poppler, name), *arguments])
        if result.returncode != 0:
            raise Failure("%s failed: %s" % (name, result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", errors="replace")

    def make(self, *arguments):
        path = os.path.join(self.folder, "handout-%d.pdf" % len(os.listdir(self.folder)))
        result = self.run([self.handout, *arguments, "--output", path])
        if result.returncode != 0 or result.stdout or result.stderr:
            raise Failure("syllogrid-handout %s: status %d, %r" % (
                " ".join(arguments), result.returncode, result.stderr))
        return path

    def snap_output(self, keys, seed, option, reading=None):
        command = [self.snap, "--keys", keys, option]
        if seed is not None:
            command += ["--seed", str(seed)]
        if reading is not None:
            command += ["--reading", reading]
        result = self.run(command)
        expect(result.returncode == 0, "syllogrid-snap failed: %r" % result.stderr)
        return result.stdout.decode()

    def snap_text(self, keys, seed=None, reading=None):
        return self.snap_output(keys, seed, "--text", reading).split("\n")[:25]

    def snap_words(self, keys, seed=None):
        """What the diagram shows, in the words under a handout's picture."""
        return self.snap_output(keys, seed, "--describe").rstrip("\n")

    def snap_diagram(self, keys, seed=None, reading=None):
        """The colour numbers of the snapshot's diagram part, row by row."""
        path = os.path.join(self.folder, "snap.png")
        command = [self.snap, "--keys", keys, "--png", path]
        if seed is not None:
            command += ["--seed", str(seed)]
        if reading is not None:
            command += ["--reading", reading]
        result = self.run(command)
        expect(result.returncode == 0, "syllogrid-snap failed: %r" % result.stderr)
        png = read_png(path)
        os.remove(path)
        expect(png["colour_type"] == 3 and png["width"] == 640, "the snapshot is not indexed")
        x, y, width, height = DIAGRAM
        return [row[x:x + width] for row in png["rows"][y:y + height]]

    def pictures(self, pdf):
        """Every picture embedded in the PDF, in page order, as rows of RGB triples. Each must
        be drawn without interpolation and with its pixels 2.4 times as tall as wide."""
        for line in self.poppler_tool("pdfimages", "-list", pdf).splitlines()[2:]:
            fields = line.split()
            interpolated, x_ppi, y_ppi = fields[9], float(fields[12]), float(fields[13])
            expect(interpolated == "no", "an image is interpolated: %s" % line)
            expect(abs(x_ppi / y_ppi - 2.4) < 0.1, "an image is not drawn at 4:3: %s" % line)
        folder = tempfile.mkdtemp(dir=self.folder)
        self.poppler_tool("pdfimages", "-png", pdf, os.path.join(folder, "image"))
        names = sorted(os.listdir(folder))
        pictures = [rgb_rows(read_png(os.path.join(folder, name))) for name in names]
        for name in names:
            os.remove(os.path.join(folder, name))
        os.rmdir(folder)
        return pictures

    def info(self, pdf):
        fields = {}
        for line in self.poppler_tool("pdfinfo", pdf).splitlines():
            key, _, value = line.partition(":")
            fields[key.strip()] = value.strip()
        return fields

    def text_lines(self, pdf):
        text = self.poppler_tool("pdftotext", "-raw", "-enc", "UTF-8", pdf, "-")
        return [line.strip() for line in text.replace("\f", "\n").splitlines() if line.strip()]


# [SECTION] PNG files, as the snapshot tool and pdfimages write them

def read_png(path):
    data = open(path, "rb").read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    at, idat, png = 8, b"", {"palette": None}
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            png["width"], png["height"], png["depth"], png["colour_type"] = \
                struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            png["palette"] = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    channels = {0: 1, 2: 3, 3: 1}[png["colour_type"]]
    bits = png["depth"] * channels
    stride = (png["width"] * bits + 7) // 8
    step = max(1, bits // 8)
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(png["height"]):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        previous = line
        if png["depth"] == 8:
            values = list(line)
        else:
            depth = png["depth"]
            values = [(line[(i * depth) // 8] >> (8 - depth - (i * depth) % 8)) & ((1 << depth) - 1)
                      for i in range(png["width"] * channels)]
        rows.append(values[:png["width"] * channels])
    png["rows"] = rows
    return png


def rgb_rows(png):
    if png["colour_type"] == 2:
        return [[tuple(row[i:i + 3]) for i in range(0, len(row), 3)] for row in png["rows"]]
    if png["colour_type"] == 3:
        return [[png["palette"][v] for v in row] for row in png["rows"]]
    top = (1 << png["depth"]) - 1
    return [[(v * 255 // top,) * 3 for v in row] for row in png["rows"]]


def printed(colours, ink):
    def light(colour):
        if ink and colour == 1:
            return (0, 0, 0)
        if ink and PALETTE[colour] == PALETTE[0]:
            return (255, 255, 255)
        return PALETTE[colour]
    return [[light(c) for c in row] for row in colours]


def expect_same_picture(actual, colours, ink, what):
    expected = printed(colours, ink)
    expect(len(actual) == len(expected) and len(actual[0]) == len(expected[0]),
           "%s: the picture is %dx%d, not %dx%d" % (what, len(actual[0]), len(actual),
                                                    len(expected[0]), len(expected)))
    for y, (got, want) in enumerate(zip(actual, expected)):
        if got != want:
            x = next(i for i in range(len(got)) if got[i] != want[i])
            raise Failure("%s: pixel (%d, %d) is %s, the snapshot's is %s" % (
                what, x, y, got[x], want[x]))


def expect_paper(info, paper, pages, what):
    width, height = (float(v) for v in info["Page size"].split()[0:3:2])
    expect(abs(width - paper[0]) < 0.5 and abs(height - paper[1]) < 0.5,
           "%s: page size %s" % (what, info["Page size"]))
    expect(int(info["Pages"]) == pages, "%s: %s pages, not %d" % (what, info["Pages"], pages))


# [SECTION] What the tutor shows, read from the snapshot's text

def premise_rows(screen):
    """The two premise texts of rows 13 and 14, as the screen shows them from column 63."""
    return [screen[12][62:].strip(), screen[13][62:].strip()]


def review_keys(number):
    return "R" + " " * (number - 1)


def question_keys(number, answered):
    return "Tv" * (number - 1) + ("Tv" if answered else "T")


def asked_question(tools, seed, number, reading=None):
    """Form, statements, verdict and fallacies of question `number`, from the tutor's screen."""
    asked = tools.snap_text(question_keys(number, False), seed, reading)
    answered = tools.snap_text(question_keys(number, True), seed, reading)
    verdict_row = answered[18].strip()
    verdict = verdict_row[verdict_row.index("This "):]
    form = verdict.split()[1]
    opening = "It contains the following fallacies: "
    fallacies = ""
    if answered[19].startswith(opening):
        fallacies = answered[19][len(opening):].strip() or answered[20].strip()
    # Row 15: "Therefore: " from column 52, the conclusion from column 63, lined up by blanks.
    expect(asked[14][51:62] == "Therefore: ", "question %d: no conclusion on row 15" % number)
    conclusion = "Therefore: " + asked[14][62:].strip()
    return {"form": form, "statements": premise_rows(asked) + [conclusion],
            "verdict": verdict, "fallacies": fallacies}


def cell_text(lines, at):
    """The lines of the cell whose heading is lines[at], up to the next heading or footer."""
    end = at + 1
    while end < len(lines) and not lines[end].startswith("Question ") \
            and not FORM_NAME.fullmatch(lines[end]) and not lines[end].startswith("Syllogrid ") \
            and not re.fullmatch(r"Page \d+ of \d+|\d+ of 64", lines[end]):
        end += 1
    return lines[at + 1:end]


def split_words(text, what):
    """A cell's lines before the words of its picture, and those words, which end the cell."""
    starts = [i for i, line in enumerate(text)
              if line.startswith(("Shaded, so empty: ", "Nothing is shaded. "))]
    expect(starts, "%s: no words under the picture in %r" % (what, text))
    return text[:starts[-1]], " ".join(text[starts[-1]:])


def expect_analysis(form, text, what):
    """The analysis under the verdict: the classical name of a valid form, else the rules it
    breaks in textbook words and a counterexample whose sentences are the form's."""
    joined = " ".join(text)
    if form in CLASSICAL_NAMES:
        expect("Classical name: " + CLASSICAL_NAMES[form] in joined,
               "%s: no classical name in %r" % (what, joined))
        expect("Rules broken" not in joined and "Counterexample" not in joined,
               "%s: a valid form with rules or a counterexample: %r" % (what, joined))
        return
    expect("Classical name" not in joined, "%s: an invalid form with a name: %r" % (what, joined))
    rules = re.search(r"Rules broken: (.*?) Counterexample: ", joined)
    expect(rules is not None, "%s: no rules and counterexample in %r" % (what, joined))
    named = rules.group(1).split(", ")
    expect(named and all(rule in RULE_WORDS for rule in named),
           "%s: rules not in textbook words: %r" % (what, named))
    example = joined[joined.index("Counterexample: ") + len("Counterexample: "):]
    # A class is a plural noun of one word or more ("dogs", "flying things").
    sentences = re.fullmatch(r"(All|No|Some) ([a-z ]+?) (are not|are) ([a-z ]+?)\. "
                             r"(All|No|Some) ([a-z ]+?) (are not|are) ([a-z ]+?)\. "
                             r"So (all|no|some) ([a-z ]+?) (are not|are) ([a-z ]+?) \u2014 but .+\.",
                             example)
    expect(sentences is not None, "%s: the counterexample reads %r" % (what, example))
    types = []
    for quantity, copula in ((1, 3), (5, 7), (9, 11)):
        word = sentences.group(quantity).lower()
        negative = sentences.group(copula) == "are not"
        types.append({"all": "A", "no": "E", "some": "O" if negative else "I"}[word])
    expect("".join(types) == form[:3], "%s: the counterexample has mood %s" % (what, "".join(types)))


# [SECTION] Checks

def check_review(tools):
    pdf = tools.make("review")
    expect_paper(tools.info(pdf), A4, REVIEW_PAGES, "review")
    lines = tools.text_lines(pdf)
    pictures = tools.pictures(pdf)
    expect(len(pictures) == 64, "the review holds %d pictures, not 64" % len(pictures))
    at = 0
    for number in range(1, 65):
        label = "%d of 64" % number
        expect(label in lines[at:], "no \"%s\" after line %d" % (label, at))
        at = lines.index(label, at)
        expected = premise_rows(tools.snap_text(review_keys(number)))
        text, words = split_words(cell_text(lines, at), "diagram %d" % number)
        expect(text == expected,
               "diagram %d: premises %r, the review shows %r" % (number, text, expected))
        expect(words == tools.snap_words(review_keys(number)),
               "diagram %d: the words under it are %r" % (number, words))
        expect_same_picture(pictures[number - 1], tools.snap_diagram(review_keys(number)), False,
                            "review diagram %d" % number)


def check_worksheet(tools, seed=7, questions=10, ink=False, paper="a4"):
    arguments = ["worksheet", "--seed", str(seed), "--paper", paper] + (["--ink"] if ink else [])
    if questions != 10:
        arguments += ["--questions", str(questions)]
    pdf = tools.make(*arguments)
    pages = 2 * ((questions + 3) // 4)
    expect_paper(tools.info(pdf), A4 if paper == "a4" else LETTER, pages, "worksheet")
    lines = tools.text_lines(pdf)
    expect("Answer key" in lines, "the worksheet has no answer key")
    key = lines.index("Answer key")
    asked_part, answer_part = lines[:key], lines[key:]
    pictures = tools.pictures(pdf)
    expect(len(pictures) == 2 * questions,
           "the worksheet holds %d pictures, not %d" % (len(pictures), 2 * questions))
    empty = tools.snap_diagram("")
    for number in range(1, questions + 1):
        shown = asked_question(tools, seed, number)
        heading = "Question %d: %s" % (number, shown["form"])
        expect(heading in asked_part, "no \"%s\" among the questions" % heading)
        at = asked_part.index(heading)
        expect(asked_part[at + 1:at + 4] == shown["statements"],
               "question %d: statements %r, test mode shows %r" % (
                   number, asked_part[at + 1:at + 4], shown["statements"]))
        expect(asked_part[at + 4].split() == ["valid", "invalid"],
               "question %d: no boxes for valid and invalid" % number)
        text, words = split_words(cell_text(asked_part, at), "question %d" % number)
        expect(len(text) == 4 and words == tools.snap_words(""),
               "question %d: %r under the empty circles" % (number, words))
        expect(heading in answer_part, "no \"%s\" in the answer key" % heading)
        at = answer_part.index(heading)
        expect(answer_part[at + 1] == shown["verdict"],
               "answer %d: %r, test mode says %r" % (number, answer_part[at + 1], shown["verdict"]))
        notes_at = at + 2
        if shown["fallacies"]:
            expect(answer_part[at + 2] == "It contains the following fallacies:",
                   "answer %d: no fallacy line" % number)
            # A long fallacy text may be wrapped onto two lines.
            named = answer_part[at + 3]
            notes_at = at + 4
            if named != shown["fallacies"]:
                named += " " + answer_part[at + 4]
                notes_at = at + 5
            expect(named == shown["fallacies"],
                   "answer %d: fallacies %r, test mode says %r" % (number, named, shown["fallacies"]))
        else:
            expect(not answer_part[at + 2].startswith("It contains"),
                   "answer %d: a valid form with fallacies: %r" % (number, answer_part[at + 2]))
        text, words = split_words(cell_text(answer_part, notes_at - 1), "answer %d" % number)
        expect_analysis(shown["form"], text, "answer %d (%s)" % (number, shown["form"]))
        expect(words == tools.snap_words(question_keys(number, False), seed),
               "answer %d: the words under its diagram are %r" % (number, words))
        expect_same_picture(pictures[number - 1], empty, ink, "question %d" % number)
        expect_same_picture(pictures[questions + number - 1],
                            tools.snap_diagram(question_keys(number, False), seed), ink,
                            "answer %d" % number)


def check_worksheet_ink_letter(tools):
    check_worksheet(tools, seed=123456, questions=7, ink=True, paper="letter")


def check_hidden_forms(tools):
    """With --hide-forms no form is named before the answer key, and the key names each."""
    pdf = tools.make("worksheet", "--seed", "7", "--hide-forms")
    lines = tools.text_lines(pdf)
    key = lines.index("Answer key")
    named = [line for line in lines[:key] if FORM_NAME.search(line)]
    expect(named == [], "form names before the answer key: %r" % named)
    for number in range(1, 11):
        expect("Question %d" % number in lines[:key], "no question %d" % number)
        heading = "Question %d: %s" % (number, asked_question(tools, 7, number)["form"])
        expect(heading in lines[key:], "no \"%s\" in the answer key" % heading)


def check_forms(tools):
    """The booklet: 256 forms in catalogue order, each with its premises' diagram, its
    statements, the tutor's verdict and the analysis."""
    pdf = tools.make("forms")
    expect_paper(tools.info(pdf), A4, FORMS_PAGES, "forms")
    lines = tools.text_lines(pdf)
    headings = [i for i, line in enumerate(lines) if FORM_NAME.fullmatch(line)]
    moods = [a + b + c for a in "AEIO" for b in "AEIO" for c in "AEIO"]
    expected = ["%s-%d" % (mood, figure) for mood in moods for figure in range(1, 5)]
    expect([lines[i] for i in headings] == expected, "the booklet's forms are not the 256 in order")
    pictures = tools.pictures(pdf)
    expect(len(pictures) == 256, "the booklet holds %d pictures, not 256" % len(pictures))
    codes = {"A": "AB", "E": "EF", "I": "CD", "O": "GH"}  # by figure: M first, M second
    minor_codes = {"A": "IJ", "E": "MN", "I": "KL", "O": "OP"}
    for number, (form, at) in enumerate(zip(expected, headings)):
        text, words = split_words(cell_text(lines, at), form)
        valid = form in CLASSICAL_NAMES
        verdict = "This %s argument form is %s." % (form, "VALID" if valid else "INVALID")
        expect(verdict in text, "%s: no verdict %r in %r" % (form, verdict, text))
        expect_analysis(form, text[text.index(verdict) + 1:], form)
        figure = int(form[-1])
        major = codes[form[0]][0 if figure in (1, 3) else 1]
        minor = minor_codes[form[1]][0 if figure in (3, 4) else 1]
        # The universal premise is typed first, as test mode enters it.
        keys = major + minor if form[0] in "AE" or form[1] not in "AE" else minor + major
        if number % 4 == 0 or number < 8:
            expect_same_picture(pictures[number], tools.snap_diagram(keys), False,
                                "%s (keys %s)" % (form, keys))
            expect(words == tools.snap_words(keys), "%s: the words %r" % (form, words))


def check_boolean_reading(tools):
    """Under --reading boolean: the worksheet asks and answers what test mode does under that
    reading (seed 77 asks AAI-1 first, which the key calls invalid for the existential
    fallacy alone), the review's pictures are the Boolean ones, and every page's footer names
    the reading; without the option no footer does."""
    seed, questions = 77, 4
    pdf = tools.make("worksheet", "--seed", str(seed), "--questions", str(questions),
                     "--reading", "boolean")
    lines = tools.text_lines(pdf)
    pages = int(tools.info(pdf)["Pages"])
    footer = "Syllogrid worksheet, seed %d, Boolean reading Page " % seed
    footers = [line for line in lines if line.startswith(footer)]
    expect(len(footers) == pages,
           "%d of %d worksheet pages end with %r" % (len(footers), pages, footer))
    key = lines.index("Answer key")
    answer_part = lines[key:]
    pictures = tools.pictures(pdf)
    for number in range(1, questions + 1):
        shown = asked_question(tools, seed, number, "boolean")
        heading = "Question %d: %s" % (number, shown["form"])
        at = answer_part.index(heading)
        expect(answer_part[at + 1] == shown["verdict"],
               "answer %d: %r, test mode says %r" % (number, answer_part[at + 1], shown["verdict"]))
        if shown["fallacies"]:
            named = " ".join(answer_part[at + 3:at + 5])
            expect(named.startswith(shown["fallacies"]),
                   "answer %d: fallacies %r, test mode says %r" % (number, named, shown["fallacies"]))
        expect_same_picture(pictures[questions + number - 1],
                            tools.snap_diagram(question_keys(number, False), seed, "boolean"),
                            False, "Boolean answer %d" % number)
    first = answer_part.index("Question 1: AAI-1")
    expect(answer_part[first + 1:first + 4] == [
        "This AAI-1 argument form is INVALID.", "It contains the following fallacies:",
        "EXISTENTIAL FALLACY"], "AAI-1 under the Boolean reading: %r" % answer_part[first:first + 4])
    joined = " ".join(cell_text(answer_part, first))
    expect("Rules broken: existential fallacy" in joined, "AAI-1's rules: %r" % joined)

    pdf = tools.make("review", "--reading", "boolean")
    lines = tools.text_lines(pdf)
    footers = [line for line in lines if line.startswith("Syllogrid review, Boolean reading Page ")]
    expect(len(footers) == REVIEW_PAGES, "not every review page names the Boolean reading")
    pictures = tools.pictures(pdf)
    for number in range(1, 65):
        expect_same_picture(pictures[number - 1],
                            tools.snap_diagram(review_keys(number), None, "boolean"), False,
                            "Boolean review diagram %d" % number)

    for kind in ("review", "worksheet"):
        text = " ".join(tools.text_lines(tools.make(kind, "--seed", "7") if kind == "worksheet"
                                         else tools.make(kind)))
        expect("Boolean" not in text, "the traditional %s names the Boolean reading" % kind)


def check_margins(tools):
    """Every page, rendered, is white within 10 mm of its edges: nothing is cut off."""
    for arguments in (["review"], ["worksheet", "--seed", "7"],
                      ["review", "--paper", "letter"], ["worksheet", "--seed", "9", "--paper", "letter"],
                      ["forms", "--paper", "letter"]):
        pdf = tools.make(*arguments)
        prefix = os.path.join(tools.folder, "page")
        tools.poppler_tool("pdftoppm", "-r", "36", "-gray", pdf, prefix)
        names = sorted(n for n in os.listdir(tools.folder) if n.startswith("page"))
        expect(len(names) == int(tools.info(pdf)["Pages"]), "pdftoppm rendered %d pages" % len(names))
        for name in names:
            path = os.path.join(tools.folder, name)
            data = open(path, "rb").read()
            os.remove(path)
            header = data.split(b"\n", 3)
            width, height = (int(v) for v in header[1].split())
            pixels = header[3]
            band = int(36 * 10 / 25.4)  # 10 mm at 36 dots to the inch
            for y in range(height):
                for x in range(width):
                    if band <= x < width - band and band <= y < height - band:
                        continue
                    expect(pixels[y * width + x] > 250,
                           "%s, %s: ink at (%d, %d), inside the margin" % (" ".join(arguments), name, x, y))


def fontconfig_file(folder, fonts):
    """A fontconfig setup that knows only the font files `fonts`, with its cache in `folder`."""
    font_folder = tempfile.mkdtemp(dir=folder)
    for font in fonts:
        shutil.copy(font, font_folder)
    config = os.path.join(font_folder, "fonts.conf")
    with open(config, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                "<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n" %
                (font_folder, os.path.join(font_folder, "cache")))
    return config


def check_font(tools):
    """Without DejaVu Sans the handout is not printed in another font: with no font at all, or
    only another family, one line says which font is missing, status 1, and no file is made.
    With the font's files alone, it is printed, in that font."""
    sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
    for font in (sans, bold, mono):
        expect(os.path.exists(font), "%s is missing (Debian: fonts-dejavu-core)" % font)
    folder = tempfile.mkdtemp(dir=tools.folder)
    output = os.path.join(folder, "handout.pdf")
    for fonts, offered in (([], None), ([mono], "DejaVu Sans Mono")):
        environment = dict(os.environ, FONTCONFIG_FILE=fontconfig_file(folder, fonts))
        for kind in ("review", "worksheet", "forms"):
            result = tools.run([tools.handout, kind, "--output", output], env=environment)
            error = result.stderr.decode(errors="replace")
            expect(result.returncode == 1, "%s with fonts %r: status %d" %
                   (kind, fonts, result.returncode))
            expect(error.startswith('syllogrid-handout: the font "DejaVu Sans" is not installed')
                   and error.count("\n") == 1 and "fonts-dejavu-core" in error,
                   "%s with fonts %r: %r" % (kind, fonts, error))
            if offered:
                expect(offered in error, "%s: does not name the font offered instead: %r" %
                       (kind, error))
            expect(not os.path.exists(output), "%s with fonts %r: a PDF was made" % (kind, fonts))
    environment = dict(os.environ, FONTCONFIG_FILE=fontconfig_file(folder, [sans, bold, mono]))
    result = tools.run([tools.handout, "review", "--output", output], env=environment)
    expect(result.returncode == 0 and result.stderr == b"",
           "with the font's files: %d %r" % (result.returncode, result.stderr))
    fonts = tools.poppler_tool("pdffonts", output)
    for name in ("DejaVuSans", "DejaVuSans-Bold"):
        expect(re.search(r"\+%s\s" % re.escape(name), fonts),
               "the review has no %s: %s" % (name, fonts))


def check_command_line(tools):
    folder = tempfile.mkdtemp(dir=tools.folder)
    bad_usage = [
        [],
        ["poster"],
        ["review", "extra"],
        ["review", "--bogus"],
        ["review", "--questions", "5"],
        ["review", "--seed", "5"],
        ["worksheet", "--questions"],
        ["worksheet", "--questions", "0"],
        ["worksheet", "--questions", "101"],
        ["worksheet", "--questions", "ten"],
        ["worksheet", "--seed", "-1"],
        ["worksheet", "--seed", "4294967296"],
        ["review", "--paper", "a3"],
        ["review", "--paper"],
        ["review", "--output", ""],
        ["review", "--ink=yes"],
        ["review", "--hide-forms"],
        ["forms", "--seed", "3"],
        ["worksheet", "--hide-forms=1"],
        ["review", "--paper", "a4\n\x1b[2J"],
        ["review", "--paper", b"\xc2\x9b2J\xff\xfe"],
        ["--help=x"],
    ]
    for arguments in bad_usage:
        result = tools.run([tools.handout, *arguments], cwd=folder)
        error = result.stderr.decode(errors="replace")
        expect(result.returncode == 2, "%r: status %d, not 2" % (arguments, result.returncode))
        expect(result.stdout == b"", "%r: wrote to standard output" % arguments)
        lines = error.split("\n")
        expect(len(lines) == 3 and lines[0].startswith("syllogrid-handout: ") and lines[2] == ""
               and lines[1] == "usage: syllogrid-handout HANDOUT [OPTION]... "
                               "(see syllogrid-handout --help)"
               and "\x1b" not in error and "\x9b" not in error,
               "%r: not the problem and the usage hint: %r" % (arguments, error))
        expect(os.listdir(folder) == [], "%r: left %r" % (arguments, os.listdir(folder)))

    plain_file = os.path.join(folder, "plain")
    open(plain_file, "w").write("not a folder")
    unwritable = [os.path.join(folder, "missing", "x.pdf"), folder, os.path.join(plain_file, "x.pdf")]
    for target in unwritable:
        result = tools.run([tools.handout, "review", "--output", target])
        error = result.stderr.decode(errors="replace")
        expect(result.returncode == 1, "%s: status %d, not 1" % (target, result.returncode))
        expect(error.count("\n") == 1, "%s: not one line: %r" % (target, error))
    expect(sorted(os.listdir(folder)) == ["plain"], "a failed write left %r" % os.listdir(folder))

    # The default names in the current folder; an old file is replaced whole.
    open(os.path.join(folder, "syllogrid-review.pdf"), "w").write("old")
    for arguments, name in ((["review"], "syllogrid-review.pdf"),
                            (["worksheet", "--questions", "2"], "syllogrid-worksheet.pdf")):
        result = tools.run([tools.handout, *arguments], cwd=folder)
        expect(result.returncode == 0, "%r: status %d" % (arguments, result.returncode))
        expect(open(os.path.join(folder, name), "rb").read(5) == b"%PDF-", "%s is no PDF" % name)
    expect(sorted(os.listdir(folder)) == ["plain", "syllogrid-review.pdf", "syllogrid-worksheet.pdf"],
           "left %r" % os.listdir(folder))
    # Without --seed the worksheet names the seed it chose, which gives the same questions.
    chosen = tools.text_lines(os.path.join(folder, "syllogrid-worksheet.pdf"))
    footer = next(line for line in chosen if line.startswith("Syllogrid worksheet, seed "))
    seed = footer.split()[3]
    again = tools.text_lines(tools.make("worksheet", "--questions", "2", "--seed", seed))
    expect([l for l in chosen if l.startswith("Question")] == [l for l in again if l.startswith("Question")],
           "seed %s does not give the same questions" % seed)

    version = tools.run([tools.handout, "--version"])
    expect(version.stdout == b"syllogrid-handout 2.1.0\n", "--version: %r" % version.stdout)
    usage = tools.run([tools.handout, "--help"])
    expect(usage.returncode == 0 and b"worksheet [--questions N]" in usage.stdout, "--help")
    # Help or version that cannot be written: status 1 and the one line that says so. Standard
    # output is a full device of the check's own, which only root can make.
    with own_devices.full_output() as full:
        for arguments in ([["--help"], ["--version"]] if full else []):
            result = subprocess.run([tools.handout, *arguments], stdin=subprocess.DEVNULL,
                                    stdout=full, stderr=subprocess.PIPE, timeout=120)
            expect(result.returncode == 1 and result.stderr ==
                   b"syllogrid-handout: cannot write to standard output: No space left on device\n",
                   "%r into a full device: status %d, %r" % (arguments, result.returncode,
                                                             result.stderr))


CHECKS = {
    "review": check_review,
    "worksheet": check_worksheet,
    "worksheet_ink_letter": check_worksheet_ink_letter,
    "hidden_forms": check_hidden_forms,
    "forms": check_forms,
    "margins": check_margins,
    "boolean_reading": check_boolean_reading,
    "font": check_font,
    "command_line": check_command_line,
}


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="handout-check-") as folder:
        tools = Tools(sys.argv[2], sys.argv[3], sys.argv[4], folder)
        try:
            CHECKS[sys.argv[1]](tools)
        except Failure as failure:
            print("FAILED: %s" % failure, file=sys.stderr)
            return 1
    print("passed: %s" % sys.argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
