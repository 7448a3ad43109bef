#!/usr/bin/env python3
"""End-to-end checks of `syllogrid --explain`: the analysis of every form under both readings,
as JSON and as text, against a table worked out here from models of sets.

- a form is valid when no way of making the seven regions of its diagram inhabited or empty
  (S, M and P all inhabited under the traditional reading) makes its premises true and its
  conclusion false;
- the rules it breaks follow from which terms each type distributes, which types are
  negative and which universal, each read off models of one proposition;
- the classical names are the list below;
- each counterexample's sentences are the form's own propositions, and the members it lists
  make both premises true and the conclusion false, set by set;
- the text is one line per form, its dash "--" where the locale is not UTF-8, while JSON is
  the same in every locale;
- a bad form name is bad usage, and so are the tutor's own options with --explain.

usage: explain_checks.py CHECK SYLLOGRID
"""

import itertools
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_runner  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from classical_forms import CLASSICAL_NAMES  # noqa: E402
import own_devices  # noqa: E402

Failure = check_runner.Failure

INVALID_FORMS = {"traditional": 232, "boolean": 241}


def expect(condition, message):
    if not condition:
        raise Failure(message)


def holds(kind, subject, predicate):
    if kind == "A":
        return subject <= predicate
    if kind == "E":
        return not subject & predicate
    if kind == "I":
        return bool(subject & predicate)
    return bool(subject - predicate)


# [SECTION] Facts of one proposition, from models on three elements

SETS = [frozenset(s) for n in range(4) for s in itertools.combinations(range(3), n)]


def distributes(kind, place):
    """Whether what the proposition says of its term in `place` (0 subject, 1 predicate)
    stays true of every part of that term."""
    for x, y in itertools.product(SETS, SETS):
        if not holds(kind, x, y):
            continue
        for part in SETS:
            if part <= (x, y)[place] and not holds(kind, *((part, y) if place == 0 else (x, part))):
                return False
    return True


def negative(kind):
    return all(not holds(kind, x, x) for x in SETS if x)


def universal(kind):
    return all(holds(kind, frozenset(), y) for y in SETS)


# [SECTION] Forms

def propositions(name):
    """Major premise, minor premise and conclusion as (type, subject, predicate)."""
    mood, figure = name[:3], int(name[4])
    major = ("M", "P") if figure in (1, 3) else ("P", "M")
    minor = ("S", "M") if figure in (1, 2) else ("M", "S")
    return [(mood[0],) + major, (mood[1],) + minor, (mood[2], "S", "P")]


def every_form():
    return ["%s%s%s-%d" % (a, b, c, f) for a in "AEIO" for b in "AEIO" for c in "AEIO"
            for f in range(1, 5)]


def valid_in_models(name, reading):
    stated = propositions(name)
    regions = [r for r in itertools.product((0, 1), repeat=3) if any(r)]  # (S, M, P)
    for inhabited in itertools.product((0, 1), repeat=7):
        occupied = [r for r, i in zip(regions, inhabited) if i]
        sets = {t: frozenset(k for k, r in enumerate(occupied) if r[i]) for i, t in enumerate("SMP")}
        if reading == "traditional" and not all(sets.values()):
            continue
        truth = [holds(k, sets[s], sets[p]) for k, s, p in stated]
        if truth[0] and truth[1] and not truth[2]:
            return False
    return True


def expected_rules(name, reading):
    major, minor, conclusion = propositions(name)

    def distributed(proposition, term):
        kind, subject, predicate = proposition
        return (subject == term and distributes(kind, 0)) or (predicate == term and distributes(kind, 1))

    negatives = sum(negative(p[0]) for p in (major, minor))
    rules = []
    if not distributed(major, "M") and not distributed(minor, "M"):
        rules.append("undistributed middle")
    if distributed(conclusion, "P") and not distributed(major, "P"):
        rules.append("illicit major")
    if distributed(conclusion, "S") and not distributed(minor, "S"):
        rules.append("illicit minor")
    if negatives == 2:
        rules.append("exclusive premises")
    if negatives > 0 and not negative(conclusion[0]):
        rules.append("affirmative conclusion from a negative premise")
    if negatives == 0 and negative(conclusion[0]):
        rules.append("negative conclusion from affirmative premises")
    if reading == "boolean" and universal(major[0]) and universal(minor[0]) \
            and not universal(conclusion[0]):
        rules.append("existential fallacy")
    return rules


def sentence(proposition, classes):
    kind, subject, predicate = proposition
    words = {"A": "All %s are %s", "E": "No %s are %s", "I": "Some %s are %s",
             "O": "Some %s are not %s"}[kind]
    return words % (classes[subject], classes[predicate])


# [SECTION] Running the program

# A UTF-8 locale, unless a check asks for another.
UTF8 = {"LC_ALL": "C.UTF-8"}


def run(syllogrid, *arguments, locale=UTF8):
    environment = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_CTYPE", "LANG")}
    environment.update(locale)
    return subprocess.run([syllogrid, *arguments], stdin=subprocess.DEVNULL, capture_output=True,
                          env=environment, timeout=60)


def explained(syllogrid, *arguments, locale=UTF8):
    result = run(syllogrid, "--explain", *arguments, locale=locale)
    expect(result.returncode == 0 and result.stderr == b"",
           "--explain %s: status %d, %r" % (" ".join(arguments), result.returncode, result.stderr))
    return result.stdout.decode("utf-8").split("\n")


# [SECTION] Checks

def check_json(syllogrid, reading):
    lines = explained(syllogrid, "all", "--json", "--reading", reading)
    expect(lines[-1] == "", "the output does not end with a line end")
    lines = lines[:-1]
    expect(len(lines) == 256, "%d lines, not 256" % len(lines))
    invalid = 0
    for name, line in zip(every_form(), lines):
        analysis = json.loads(line)
        what = "%s (%s)" % (name, reading)
        expect(list(analysis) == ["form", "reading", "valid", "name", "rules", "counterexample"],
               "%s: keys %r" % (what, list(analysis)))
        expect(analysis["form"] == name, "%s: form %r" % (what, analysis["form"]))
        expect(analysis["reading"] == reading, "%s: reading %r" % (what, analysis["reading"]))
        valid = valid_in_models(name, reading)
        expect(analysis["valid"] == valid, "%s: valid %r, the models say %r" % (what, analysis["valid"], valid))
        rules = expected_rules(name, reading)
        expect((rules == []) == valid, "%s: the rules and the models disagree" % what)
        expect(analysis["rules"] == rules, "%s: rules %r, not %r" % (what, analysis["rules"], rules))
        expect(analysis["name"] == CLASSICAL_NAMES.get(name),
               "%s: name %r" % (what, analysis["name"]))
        example = analysis["counterexample"]
        if valid:
            expect(example is None, "%s: a valid form with a counterexample" % what)
            continue
        invalid += 1
        expect(isinstance(example, dict), "%s: no counterexample" % what)
        expect(list(example) == ["S", "M", "P", "sentences", "members"], "%s: keys %r" % (what, list(example)))
        classes = {term: example[term] for term in "SMP"}
        expect(len(set(classes.values())) == 3, "%s: a class used twice: %r" % (what, classes))
        stated = propositions(name)
        expect(example["sentences"] == [sentence(p, classes) for p in stated],
               "%s: sentences %r" % (what, example["sentences"]))
        members = example["members"]
        expect(sorted(members) == sorted(classes.values()), "%s: members of %r" % (what, list(members)))
        sets = {term: frozenset(members[classes[term]]) for term in "SMP"}
        if reading == "traditional":
            expect(all(sets.values()), "%s: an empty class under the traditional reading" % what)
        truth = [holds(k, sets[s], sets[p]) for k, s, p in stated]
        expect(truth == [True, True, False], "%s: premises and conclusion are %r of %r" % (what, truth, members))
    expect(invalid == INVALID_FORMS[reading], "%d invalid forms, not %d" % (invalid, INVALID_FORMS[reading]))


def check_json_traditional(syllogrid):
    check_json(syllogrid, "traditional")
    # The traditional reading is the default.
    expect(explained(syllogrid, "all", "--json") == explained(syllogrid, "all", "--json", "--reading",
                                                              "traditional"),
           "the default reading is not the traditional one")


def check_json_boolean(syllogrid):
    check_json(syllogrid, "boolean")


def check_text(syllogrid):
    for reading in ("traditional", "boolean"):
        lines = explained(syllogrid, "all", "--reading", reading)[:-1]
        expect(len(lines) == 256, "%s: %d lines, not 256" % (reading, len(lines)))
        for name, line in zip(every_form(), lines):
            valid = valid_in_models(name, reading)
            title = name + (" (%s)" % CLASSICAL_NAMES[name] if name in CLASSICAL_NAMES else "")
            if valid:
                expect(line == title + " is valid.", "%s: %r" % (name, line))
                continue
            rules = ", ".join(expected_rules(name, reading))
            opening = "%s is invalid: %s. For example: " % (title, rules)
            expect(line.startswith(opening), "%s (%s): %r" % (name, reading, line))
            expect(re.fullmatch(r"[^.]+\. [^.]+\. So [^.]+ \u2014 but [^.]+\.", line[len(opening):]),
                   "%s (%s): the example reads %r" % (name, reading, line))
    # The example of the page's help and of the README, word for word.
    expect(explained(syllogrid, "aaa-2") == [
        "AAA-2 is invalid: undistributed middle. For example: All cats are animals. All dogs are "
        "animals. So all dogs are cats \u2014 but no dogs are cats.", ""], "AAA-2 reads otherwise")


def check_locale(syllogrid):
    """The text's dash as the locale shows it, chosen as the terminal's pictures are: the first
    of LC_ALL, LC_CTYPE and LANG that is set and not empty names the character set."""
    utf8 = explained(syllogrid, "AAA-2")[0]
    ascii_only = utf8.replace("\u2014", "--")
    expect(utf8 != ascii_only, "no dash in %r" % utf8)
    cases = [
        ({"LC_ALL": "C"}, ascii_only),
        ({"LANG": "C"}, ascii_only),
        ({}, ascii_only),
        ({"LC_ALL": "en_US.ISO-8859-1", "LANG": "C.UTF-8"}, ascii_only),
        ({"LC_ALL": "", "LC_CTYPE": "C.UTF-8", "LANG": "C"}, utf8),
        ({"LANG": "en_GB.utf8"}, utf8),
    ]
    for locale, line in cases:
        shown = explained(syllogrid, "AAA-2", locale=locale)
        expect(shown == [line, ""], "%r: %r" % (locale, shown))
    every = explained(syllogrid, "all", "--reading", "boolean", locale={"LC_ALL": "C"})
    expect(all(line.isascii() for line in every), "a character that is not ASCII under LC_ALL=C")
    # JSON is UTF-8 by definition, the same in every locale.
    expect(explained(syllogrid, "all", "--json", locale={"LC_ALL": "C"}) ==
           explained(syllogrid, "all", "--json"), "the JSON depends on the locale")


def check_usage(syllogrid):
    for arguments in (["--explain"], ["--explain", "AAA-0"], ["--explain", "AAA-1", "--json=1"],
                      ["--json"], ["--explain", "Barbara"], ["--explain", "AA\x1b[2JA-1"],
                      ["--explain", "all", "--reading", "modern"]):
        result = run(syllogrid, *arguments)
        error = result.stderr.decode(errors="replace")
        expect(result.returncode == 2, "%r: status %d, not 2" % (arguments, result.returncode))
        expect(result.stdout == b"", "%r: wrote %r" % (arguments, result.stdout))
        expect(error.startswith("syllogrid: ") and error.count("\n") <= 2 and "\x1b" not in error,
               "%r: %r" % (arguments, error))
    # The tutor's own options do nothing for the analysis, and say so as the handout's rule does.
    for arguments, first in ((["--explain", "AAA-1", "--seed", "3"], "--seed is for the tutor only"),
                             (["--explain", "AAA-1", "--display=window"],
                              "--display is for the tutor only"),
                             (["--graphics", "cells", "--explain", "all"],
                              "--graphics is for the tutor only"),
                             (["--json", "--seed", "3"], "--json needs --explain")):
        result = run(syllogrid, *arguments)
        lines = result.stderr.decode().splitlines()
        expect(result.returncode == 2 and result.stdout == b"" and len(lines) == 2,
               "%r: status %d, %r" % (arguments, result.returncode, result.stderr))
        expect(lines[0] == "syllogrid: " + first, "%r: %r" % (arguments, lines[0]))


def check_unwritable(syllogrid):
    """An output that cannot be written: status 1 and one line that says so. Standard output
    is a full device of the check's own, which only root can make."""
    with own_devices.full_output() as full:
        for arguments in ([["--explain", "all", "--json"], ["--explain", "AAA-2"], ["--help"],
                           ["--version"]] if full else []):
            result = subprocess.run([syllogrid, *arguments], stdin=subprocess.DEVNULL,
                                    stdout=full, stderr=subprocess.PIPE, timeout=60)
            expect(result.returncode == 1,
                   "%r: status %d, not 1" % (arguments, result.returncode))
            expect(result.stderr == b"syllogrid: cannot write to standard output: "
                                    b"No space left on device\n",
                   "%r: %r" % (arguments, result.stderr))


CHECKS = {
    "json_traditional": check_json_traditional,
    "json_boolean": check_json_boolean,
    "text": check_text,
    "usage": check_usage,
    "locale": check_locale,
    "unwritable": check_unwritable,
}


def main():
    return check_runner.run_checks_on_programs(__doc__, CHECKS)


if __name__ == "__main__":
    sys.exit(main())
